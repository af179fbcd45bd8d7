#pragma once
// Keys typed while a long operation runs under the progress window. The window's event loop would
// hand every key to the window itself, where Space would press its Cancel and the rest would be
// lost: while a TKeptKeys lives, the program's key presses and releases are kept instead, all but
// Escape, which is the window's Cancel. Replay hands them on once the operation is done, in the
// order they came, as if typed then: to the keyboard's owner of that moment, shortcuts first.
#include <QObject>

#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

class TKeptKeys : public QObject {
public:
    TKeptKeys();
    ~TKeptKeys() override;
    TKeptKeys(const TKeptKeys&) = delete;
    TKeptKeys& operator=(const TKeptKeys&) = delete;

    // Stops keeping and hands the kept keys on in a later turn of the event loop, when whoever
    // ran the operation has settled the windows (closed its dialog, given the canvas the focus).
    // When no window has the keyboard then (the progress window has just gone, and the display
    // has not handed it back yet), home's window takes it.
    void Replay(QWidget* home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};
