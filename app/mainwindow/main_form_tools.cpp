// TMainForm: the tool windows of the tool bar, brush, brush size, colour and snap panels. The panels reach
// the main window only as CPanelHost (its services); the main window and its commands call them directly.
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object_text.h"
#include "app/mainwindow/main_form.h"
#include "core/base/path_text.h"

#include "app/document/doc_placement.h"
#include "app/docwindow/mdi_child.h"
#include "app/toolpanels/tool_panel_set.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>

namespace {

// While a menu or an opened list is up, a plain letter picks its entry; while a dialog or a text
// field (a number box of a tool window, say) has the keyboard, plain keys (a letter or digit, Tab,
// Enter, the arrows) are its own: Tab moves on and Enter takes the value, and neither hides the tool
// windows or ends a shape. The single-key tool, snap and colour shortcuts wait until the menu
// closes or the keyboard is back on the canvas.
class CMenuKeysFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            (QApplication::activePopupWidget() || InDialog(watched) || IsTextField(watched))) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool InDialog(QObject* watched) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget && qobject_cast<QDialog*>(widget->window());
    }
    static bool IsTextField(QObject* watched) {
        if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched) ||
            qobject_cast<QTextEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched))
            return true;
        const auto* list = qobject_cast<QComboBox*>(watched);
        return list && list->isEditable();
    }
};

} // namespace

void TMainForm::CreateToolWindows() {
    m_tools.panels = std::make_unique<kiln::CToolPanelSet>(m_services, m_drawing);
    kiln::CToolPanelSet& tools = *m_tools.panels;
    m_panels.FormNavi = &tools.Navi();
    m_toolConfigs.FormNavi = &tools.Navi();
    m_panels.FormBrush = &tools.Brush();
    // A ".bs" opened, dropped or handed over becomes a brush through the brush panel.
    m_openRoad.SetBrushScriptInstaller(
        [&brush = tools.Brush()](const std::wstring& path) { brush.DropBrushScript(kiln::WidePath(path)); });
    m_panels.FormBrushControl = &tools.BrushControl();
    m_panels.FormColor = &tools.Colour();
    m_panels.FormPalette = &tools.Palette();
    m_panels.FormUndo = &tools.Undo();
    m_panels.FormAlign = &tools.Align();
    m_panels.FormToolbar = &tools.Toolbar();
    m_panels.FormControl = &tools.Control();
    m_toolConfigs.FormBrush = &tools.Brush();
    m_toolConfigs.FormBrushControl = &tools.BrushControl();
    m_toolConfigs.FormAlign = &tools.Align();
    m_toolConfigs.FormColor = &tools.Colour();
    m_toolConfigs.FormPalette = &tools.Palette();
    m_toolConfigs.FormUndo = &tools.Undo();
    m_toolConfigs.FormToolbar = &tools.Toolbar();
    m_toolConfigs.FormControl = &tools.Control();
    m_tools.layer = std::make_unique<TFormLayer>(m_services, tools.Pictures(), m_drawing);
    m_tools.layer->FormCreate();
    m_panels.FormLayer = m_tools.layer.get();
    m_toolConfigs.FormLayer = m_tools.layer.get();
    tools.SetLayerWindow(m_tools.layer.get());
    m_tools.object = std::make_unique<TFormObject>(m_services, m_drawing);
    m_tools.object->FormCreate();
    m_panels.FormObject = m_tools.object.get();
    m_toolConfigs.FormObject = m_tools.object.get();
    tools.SetObjectWindow(m_tools.object.get());
    m_tools.textDialog = std::make_unique<TFormObjectText>(m_services, m_fontList, this);
    m_toolConfigs.FormObjectText = m_tools.textDialog.get();
    m_tools.layer->SetTextDialog(m_tools.textDialog.get());
    m_tools.object->SetTextDialog(m_tools.textDialog.get());
    m_tools.object->SetLevelsOpener([this](int histogram) {
        if (kiln::CDocument* document = AC())
            kiln::FilterLevelExecute(*document, DocHost().status, this, histogram);
    });
    if (QAction* tab = findChild<QAction*>(QStringLiteral("WindowTabItem"))) {
        tab->setShortcut(QKeySequence(Qt::Key_Tab));
        tab->setShortcutContext(Qt::ApplicationShortcut);
    }
    qApp->installEventFilter(new CMenuKeysFirst(this));
}
