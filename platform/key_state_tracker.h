#pragma once
// Keeps the core's table of held keys (core/base/key_state.h) up to date from the application's
// key events, and empties it when the program loses focus: keys released in another program
// never reach us, and would otherwise stay down. A modal window swallows the key events of the
// windows it blocks, so the release of a modifier that opened it (Ctrl of Ctrl+N) is lost too;
// every pointer event carries the modifiers really held, and lifts those it lacks. No event tells
// whether Space is still held, so when the modal window goes, a Space it may have swallowed is
// lifted and its release handed to the window it blocked: else the hand tool would stay on.
// A key that hides the window it went down in (Return or Esc in a dialog) sends its release to
// that hidden window, where Qt drops it when it comes late; such keys are lifted with the window.
#include <QObject>

#include <cstdint>
#include <unordered_map>

namespace kiln {

class CKeyStateTracker : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application from construction to destruction.
    CKeyStateTracker();
    ~CKeyStateTracker() override;

signals:
    // The held keys were forgotten; owners of key histories clear theirs too.
    void Cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Clear();
    void LiftModifiersNotIn(Qt::KeyboardModifiers held);
    void LiftSpaceAfterModal(QObject* unblocked);
    void Lift(uint16_t key);
    void LiftKeysPressedIn(const QObject* window);
    // The code each physical key went down with, so that its release lifts the same code even
    // when a modifier changed the symbol in between.
    std::unordered_map<quint32, uint16_t> m_downByScanCode;
    // The top-level widget each held key other than a modifier went down in; compared, never
    // dereferenced, so a window deleted since does no harm.
    std::unordered_map<uint16_t, const QObject*> m_pressedIn;
};

} // namespace kiln
