#pragma once
// The common life of a tool window: a stay-on-top window above the main window, restored from its
// folder of the settings file or placed by the default layout, hidden and restored with its group
// by Tab, laid out again by Window > Init, its folder written only at the main window's close.
// Keys and (for the panels that want it) the wheel go on to the active document, so held-key
// tools and zooming work while a panel has the focus; but a field keeps the keys typed into it,
// and a list or field keeps the wheel turned over it.
#include "app/toolpanels/panel_host.h"
#include "app/toolpanels/panel_layout.h"
#include "app/toolpanels/panel_tab.h"

#include <QWidget>

#include <string>

class QScrollBar;

namespace kiln {
class CConfigFile;
}

namespace kiln {
// The outer rectangle of a window where it stands now, with the frame the window manager puts (or
// will put) around it.
TPanelRect WindowOuterRect(const QWidget& window, const TFrameExtents& frame);
} // namespace kiln

class TToolWindow : public QWidget, public kiln::CTabPanel {
public:
    // storesSize: "Width" and "Height" are read and written beside "Left", "Top" and "Visible".
    TToolWindow(kiln::CPanelHost& host, std::string folder, bool storesSize);

    // The window's default place (and size, for windows whose size the layout sets): its outer
    // rectangle, the window manager's frame included.
    virtual kiln::TPanelRect LayoutRect() const = 0;
    // The window's outer rectangle where it stands now, with the frame the window manager puts
    // around it (known before the window manager has framed it).
    kiln::TPanelRect OuterRect() const;
    // Applies the default place, and shows the window as belonging on the screen.
    void InitWindowPos();
    // Reads the window keys of the folder; false when "Left" is missing, and the default layout
    // was taken instead without reading any other key.
    bool RestoreWindow();
    // Writes "Left", "Top", the size keys and "Visible".
    void SaveWindowKeys();

    bool IsVisible() const override { return isVisible(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    // True until the first showing or activation, which puts the window's captions in the
    // interface language.
    bool FirstActivate = true;

protected:
    kiln::CConfigFile& Config();
    const std::string& Folder() const { return m_folder; }
    // A wheel over the bare panel turns the active document.
    void ForwardWheel(bool forward) { m_forwardWheel = forward; }
    // The scroll bar of the list the window draws itself at `at` (window coordinates), which a
    // wheel there scrolls; null where it draws none.
    virtual QScrollBar* ListAt(const QPoint& at) const;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    kiln::CPanelHost& m_host;

private:
    // Moves the frame to the rectangle's corner and, for windows whose size is stored, gives the
    // client the rectangle's size.
    void Place(const kiln::TPanelRect& rect);
    // The key was typed into a field of this window, which left it unhandled.
    bool FieldKey(const QKeyEvent& event) const;

    std::string m_folder;
    bool m_storesSize;
    bool m_forwardWheel = false;
};
