#pragma once
// Keys typed while a long edit runs under the progress window. The window's event loop hands
// every key to the window itself, where Space would press its Cancel and the rest are lost: while
// a TKeptKeys lives, the program's key presses and releases are kept instead, all but Escape,
// which is the window's Cancel. Replay hands them, in the order they came, to the window that
// should have had them, once the edit is done.
#include <QObject>

#include <memory>
#include <vector>

class QKeyEvent;

class TKeptKeys : public QObject {
public:
    TKeptKeys();
    ~TKeptKeys() override;
    TKeptKeys(const TKeptKeys&) = delete;
    TKeptKeys& operator=(const TKeptKeys&) = delete;

    // Posts the kept keys to target and stops keeping.
    void Replay(QObject* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};
