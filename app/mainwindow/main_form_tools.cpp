// TMainForm: the tool windows of the tool bar, brush, colour and snap panels, and the Tool, Window
// and Color menus that drive them. The panels reach the main window only as CPanelHost; the main
// window calls them directly.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_placement.h"
#include "app/docwindow/mdi_child.h"
#include "app/toolpanels/tool_panel_set.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace {

// Below the main window's menu bar, as far as a default place may go up.
constexpr int kBelowMenuBar = 8;

// While a menu is open, a plain letter picks its entry: the single-key tool and colour shortcuts
// wait until it closes.
class CMenuKeysFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TMainForm::CreateToolWindows() {
    m_toolWindows = std::make_unique<kiln::CToolPanelSet>(*this);
    kiln::CToolPanelSet& tools = *m_toolWindows;
    m_panels.FormBrush = &tools.Brush();
    m_panels.FormColor = &tools.Colour();
    m_panels.FormAlign = &tools.Align();
    m_panels.FormToolbar = &tools.Toolbar();
    m_toolConfigs.FormBrush = &tools.Brush();
    m_toolConfigs.FormAlign = &tools.Align();
    m_toolConfigs.FormColor = &tools.Colour();
    m_toolConfigs.FormToolbar = &tools.Toolbar();
    if (QAction* tab = findChild<QAction*>(QStringLiteral("WindowTabItem"))) {
        tab->setShortcut(QKeySequence(Qt::Key_Tab));
        tab->setShortcutContext(Qt::ApplicationShortcut);
    }
    qApp->installEventFilter(new CMenuKeysFirst(this));
    if (QAction* window = findChild<QAction*>(QStringLiteral("WindowItem")); window && window->menu())
        connect(window->menu(), &QMenu::aboutToShow, this, [this] { WindowItemClick(); });
}

void TMainForm::StartToolWindows() {
    if (m_toolWindows) m_toolWindows->StartUp();
}

TMDIChild* TMainForm::ActiveChild() const {
    const QMdiSubWindow* sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<TMDIChild*>(sub->widget()) : nullptr;
}

kiln::TLayoutFrame TMainForm::LayoutFrame() const {
    const QRect frame = frameGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {{frame.x(), frame.y(), frame.width(), frame.height()},
            statusBar() ? statusBar()->height() : 0,
            geometry().top() + menuBar()->height() + kBelowMenuBar,
            screen ? screen->virtualGeometry().height() : frame.height()};
}

void TMainForm::SelectTool(int index) {
    if (m_toolWindows) m_toolWindows->Toolbar().SetActiveTool(index, false);
}

void TMainForm::ActionToolBrushExecute() {
    SelectTool(0);
}
void TMainForm::ActionToolEraserExecute() {
    SelectTool(1);
}
void TMainForm::ActionToolDotExecute() {
    SelectTool(2);
}
void TMainForm::ActionToolStampExecute() {
    SelectTool(3);
}
void TMainForm::ActionToolFillRectExecute() {
    SelectTool(4);
}
void TMainForm::ActionToolFillEllipseExecute() {
    SelectTool(5);
}
void TMainForm::ActionToolFillPolygonExecute() {
    SelectTool(6);
}
void TMainForm::ActionToolLineExecute() {
    SelectTool(7);
}
void TMainForm::ActionToolFrameExecute() {
    SelectTool(8);
}
void TMainForm::ActionToolFrameRectExecute() {
    SelectTool(9);
}
void TMainForm::ActionToolObjectExecute() {
    SelectTool(10);
}
void TMainForm::ActionToolDivideExecute() {
    SelectTool(11);
}
void TMainForm::ActionToolBucketExecute() {
    SelectTool(12);
}
void TMainForm::ActionToolGradExecute() {
    SelectTool(13);
}
void TMainForm::ActionToolTextExecute() {
    SelectTool(14);
}
void TMainForm::ActionToolMoveExecute() {
    SelectTool(15);
}
void TMainForm::ActionToolSelectRectExecute() {
    SelectTool(16);
}
void TMainForm::ActionToolSelectEllipseExecute() {
    SelectTool(17);
}
void TMainForm::ActionToolSelectPolygonExecute() {
    SelectTool(18);
}
void TMainForm::ActionToolSelectLassoExecute() {
    SelectTool(19);
}
void TMainForm::ActionToolSelectMagicExecute() {
    SelectTool(20);
}
void TMainForm::ActionToolSelectPenExecute() {
    SelectTool(21);
}
void TMainForm::ActionToolSpoitExecute() {
    SelectTool(22);
}
void TMainForm::ActionToolRulerExecute() {
    SelectTool(23);
}
void TMainForm::ActionToolHandMoveExecute() {
    SelectTool(24);
}
void TMainForm::ActionToolHandRotExecute() {
    SelectTool(25);
}

void TMainForm::TogglePanel(TToolWindow* panel) {
    if (!panel) return;
    kiln::TogglePanel(*panel);
    AfterSelectMenu();
}

void TMainForm::ActionWindowBrushExecute() {
    TogglePanel(m_toolWindows ? &m_toolWindows->Brush() : nullptr);
}

void TMainForm::ActionWindowColorExecute() {
    TogglePanel(m_toolWindows ? &m_toolWindows->Colour() : nullptr);
}

void TMainForm::ActionWindowTabExecute() {
    if (m_toolWindows) m_panelsShown = m_toolWindows->ChangeTabState(m_panelsShown, m_config);
    AfterSelectMenu();
}

void TMainForm::ActionWindowTabSettingsExecute() {
    if (m_toolWindows) m_toolWindows->EditTabSettings(m_config);
}

void TMainForm::WindowItemClick() {
    const auto tick = [this](const char* name, const TToolWindow* panel) {
        QAction* item = findChild<QAction*>(QLatin1String(name));
        if (!item || !panel) return;
        item->setCheckable(true);
        item->setChecked(panel->isVisible());
    };
    if (m_toolWindows) {
        tick("WindowBrushItem", &m_toolWindows->Brush());
        tick("WindowColorItem", &m_toolWindows->Colour());
    }
    if (QAction* tab = findChild<QAction*>(QStringLiteral("WindowTabItem")))
        tab->setText(QString::fromStdWString(Str(m_panelsShown ? 4 : 5)));
    for (const char* name : {"WindowTabSettingItem", "WindowInitItem"})
        if (QAction* item = findChild<QAction*>(QLatin1String(name))) item->setEnabled(m_panelsShown);
}

void TMainForm::ColorOperation(int op) {
    if (m_toolWindows) m_toolWindows->Colour().ColorOperation(op);
}

void TMainForm::ActionColorInitExecute() {
    ColorOperation(0);
}
void TMainForm::ActionColorSwapExecute() {
    ColorOperation(1);
}
void TMainForm::ActionColorForeBgExecute() {
    ColorOperation(2);
}
void TMainForm::ActionColorTransExecute() {
    ColorOperation(3);
}
void TMainForm::ActionColorToggleExecute() {
    ColorOperation(4);
}

void TMainForm::ColorPickerType(int type) {
    if (m_toolWindows) m_toolWindows->Colour().SetPickerType(type);
}

void TMainForm::ActionColorBarExecute() {
    ColorPickerType(0);
}
void TMainForm::ActionColorWheelExecute() {
    ColorPickerType(1);
}
