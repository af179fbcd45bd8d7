#pragma once
// The common life of a tool window: a stay-on-top window above the main window, restored from its
// folder of the settings file or placed by the default layout, hidden and restored with its group
// by Tab, laid out again by Window > Init, its folder written only at the main window's close.
// Keys and (for the panels that want it) the wheel go on to the active document, so held-key
// tools and zooming work while a panel has the focus.
#include "app/toolpanels/panel_host.h"
#include "app/toolpanels/panel_layout.h"
#include "app/toolpanels/panel_tab.h"

#include <QWidget>

#include <string>

namespace kiln {
class CConfigFile;
}

class TToolWindow : public QWidget, public kiln::CTabPanel {
public:
    // storesSize: "Width" and "Height" are read and written beside "Left", "Top" and "Visible".
    TToolWindow(kiln::CPanelHost& host, std::string folder, bool storesSize);

    // The window's default place (and size, for windows whose size the layout sets).
    virtual kiln::TPanelRect LayoutRect() const = 0;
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
    // The wheel turns the active document instead of anything in the panel.
    void ForwardWheel(bool forward) { m_forwardWheel = forward; }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    kiln::CPanelHost& m_host;

private:
    void Place(const kiln::TPanelRect& rect);

    std::string m_folder;
    bool m_storesSize;
    bool m_forwardWheel = false;
};
