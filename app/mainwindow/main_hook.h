#pragma once
// The application event hook: one event filter over every event of the program, installed by
// the main window. It decodes each pen event once and hands it to the pen reader, takes pen input
// over any window to the active document at its canvas position (touches reach only widgets that
// take them: the canvas handles its own), and hands the pen's pressure and end and the keys the
// menu bar must not take (Alt with Space, an Alt release long after the document's last key) to
// the input router. Only those key events are consumed.
#include "app/mainwindow/main_hook_rules.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <string>

class QKeyEvent;
class QTabletEvent;
namespace kiln {
class CQtTablet;
}
class TMainForm;
class TMDIChild;

class CMainHook : public QObject {
public:
    explicit CMainHook(TMainForm& form);
    ~CMainHook() override;

    // The program lost the focus (a floating move is committed) or came back from minimised (the
    // pen reader reopens): the active document forgets held buttons, keys and strokes.
    void AppDeactivate();
    void AppRestore();
    // Reopens the pen reader with its settings; false without one or while a stroke is drawn.
    bool ResetTablet();
    // The developer trace of pen, touch and button input to the debug log; off at start.
    bool MessageLog() const { return m_messageLog; }
    void SetMessageLog(bool on) { m_messageLog = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A Space press while the 3D scene editor is shown reaches no window: the editor's view reads
    // Space from the key state, and the focused button must not be pressed by it.
    bool IgnoreKeyMessage(QKeyEvent* event);
    bool KeyPress(QKeyEvent* event);
    bool KeyRelease(QKeyEvent* event);
    void PenNear(const QTabletEvent& event);
    void Tablet(QObject* watched, QTabletEvent* event);
    // The program's pen reader, null without one.
    kiln::CQtTablet* Reader() const;
    void Trace(uint32_t message, const std::wstring& line);
    void TraceInput(QEvent* event);
    // The active document window, and whether the event's target lies on its canvas (which then
    // takes the event itself).
    TMDIChild* Active() const;
    static bool OnCanvas(QObject* watched, const TMDIChild* child);

    TMainForm& m_form;
    bool m_messageLog = false;
    kiln::CMessageTrace m_trace;
    // Qt offers an event that a widget ignores to its parents too; each is taken once, at the
    // widget it was sent to.
    bool Propagated(QObject* watched, const QEvent* event);
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastTarget;
};
