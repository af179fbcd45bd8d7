#pragma once
// What start-up leaves until the main window has painted once (the tool windows, the timers, the
// first activation's work): run in a later turn of the event loop after that paint, or at once
// when something needs it sooner (the artist's first key, click, wheel turn or drop, a command,
// a hand-over, the close). Work that needs a finished start asks for it through Then.
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace kiln {

class CRestOfStart : public QObject {
public:
    // Nothing waits: a start that never deferred its rest has finished.
    CRestOfStart() = default;
    // The rest waits for window's first paint.
    void Defer(const QWidget& window, std::function<void()> rest);

    // Runs the rest now unless it has run or is running.
    void Finish();
    bool Finished() const { return m_state == TState::Finished; }
    // Runs the work now when the start has finished, else right after it does.
    void Then(std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TState { Waiting, Running, Finished };

    const QWidget* m_window = nullptr;
    std::function<void()> m_rest;
    std::vector<std::function<void()>> m_then;
    TState m_state = TState::Finished;
    bool m_painted = false;
};

} // namespace kiln
