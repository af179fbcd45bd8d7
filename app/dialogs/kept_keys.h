#pragma once
// The program's input while a long operation runs under the progress window. Input meant for the
// windows under it would re-enter the operation, yet keys typed meanwhile are the artist's next
// commands: while a TKeptKeys lives, pointer input for those windows is dropped, keys are kept
// (shortcuts included: none fires), and Escape goes to the progress window's Cancel while the
// work can stop (else it is kept too: an auto-save's Escape was meant for the artist's own work).
// The progress window itself, and any modal window or popup opened over the work, take their
// input as usual. Replay hands the kept keys on once the operation is done, in the order they
// came, as if typed then.
//
// The progress window is not modal to the toolkit for this: the toolkit drops the keys of a
// window under a modal one before any filter sees them.
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

class TKeptKeys : public QObject {
public:
    // over: the progress window; cancellable: whether its Cancel may be pressed now.
    TKeptKeys(QWidget& over, std::function<bool()> cancellable);
    ~TKeptKeys() override;
    TKeptKeys(const TKeptKeys&) = delete;
    TKeptKeys& operator=(const TKeptKeys&) = delete;

    // Stops keeping and hands the kept keys on in a later turn of the event loop, when whoever
    // ran the operation has settled the windows (closed its dialog, given the canvas the focus):
    // to the keyboard's owner then, shortcuts first. When no window has the keyboard (the
    // display has not handed it back yet), home's window takes it.
    void Replay(QWidget* home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TPlace { Progress, OverTheWork, Under };
    TPlace PlaceOf(QObject* receiver) const;

    QPointer<QWidget> m_over;
    std::function<bool()> m_cancellable;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};
