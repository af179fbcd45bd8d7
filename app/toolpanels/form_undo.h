#pragma once
// The undo bar: a small borderless window with undo, redo and a menu whose one item clears the
// active layer, for pen and touch users without a keyboard. It keeps no history: the buttons run
// the main window's Edit commands on the press (any button) and mirror whether the active
// document can undo or redo. The bare area at its left is the grip that drags it.
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/toolpanels/tool_window.h"

#include <QPoint>

#include <optional>

class QAction;
class QMenu;
class QToolButton;

class TFormUndo : public TToolWindow, public kiln::CUndoPanel, public kiln::CToolWindowConfig {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 96;
    static constexpr int kClientHeight = 24;
    static constexpr int kGripWidth = 24;

    explicit TFormUndo(kiln::CPanelHost& host);

    void FormCreate();
    void UpdateControl() override;
    // Enables the clear item for the menu about to show and gives it its caption.
    void PrepareMenu();
    void ToolButtonMenuClick();
    void ItemClearLayerClick();

    QToolButton* ToolButtonUndo() const { return m_undo; }
    QToolButton* ToolButtonRedo() const { return m_redo; }
    QToolButton* ToolButtonMenu() const { return m_menuButton; }
    QAction* ItemClearLayer() const { return m_clear; }
    // True while the bar follows the pointer itself (the window system would not move it).
    bool Following() const { return m_grab.has_value(); }

    // CToolWindowConfig.
    void SaveConfig() override { SaveWindowKeys(); }
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The bar takes no keys and passes none on.
    void keyPressEvent(QKeyEvent* event) override { QWidget::keyPressEvent(event); }
    void keyReleaseEvent(QKeyEvent* event) override { QWidget::keyReleaseEvent(event); }

private:
    QToolButton* m_undo = nullptr;
    QToolButton* m_redo = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_clear = nullptr;
    // The pointer's offset in the window while the bar follows it.
    std::optional<QPoint> m_grab;
};
