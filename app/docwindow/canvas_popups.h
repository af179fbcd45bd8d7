#pragma once
// The document window's canvas popup menus: the brush rulers with their centre, direction and
// curve settings, the shape snaps, and comic-panel division, each with the division items. A
// right click (or a short middle click) opens the one the current tool wants at the release
// point; the snap choices are the program-wide ruler state's, so they apply to every document.
// The positions the items act on are the ones of the click that opened the menu.
#include "app/document/canvas_popup_rules.h"

#include <QObject>

class QMenu;
class QPoint;
class TMDIChild;

namespace kiln {
class CDocDialogs;
class CWindowServices;
class CMangaAlign;
} // namespace kiln

class TCanvasPopups : public QObject {
    Q_OBJECT
public:
    // The menus belong to the window.
    TCanvasPopups(TMDIChild& window, kiln::CDocDialogs& dialogs, kiln::CWindowServices& services);

    // Prepares the menu the current tool wants and opens it at the screen point, without waiting
    // for it to close; the menu opened, or none.
    QMenu* Popup(const QPoint& global);
    // Prepares the menu and answers which it is, without opening it.
    kiln::TCanvasPopupMenu Prepare();

    QMenu* PopupMenuBrush = nullptr;
    QMenu* PopupMenuShape = nullptr;
    QMenu* PopupMenuDiv = nullptr;

    // The items' actions; mode is a brush or shape snap mode.
    void ItemSnapBrushClick(int mode);
    void ItemShapeClick(int mode);
    void ItemSnapCenterClick(int);
    void ItemSnapWayClick(int);
    void ItemCurveSnapCenterClick(int);
    void ItemCurveSnapCenterEndClick(int);
    void ItemCurveSnapFixedClick(int);
    // Two rows, else two columns.
    void DivItemClick(int row);
    void KomaDivItemClick(int);

private:
    // The snap state the document shares with the others.
    kiln::CMangaAlign& Align() const;
    QMenu* Menu(kiln::TCanvasPopupMenu menu) const;
    void Build();
    // The captions in the current language, the checks and the enabled items of one menu.
    void Fill(kiln::TCanvasPopupMenu menu, const kiln::TCanvasPopupState& state);
    // The canvas repainted with its caption, unless the page is busy.
    void Repaint();
    // After a division the window and the panels that list or show the page lay out again.
    void AfterDivision();

    TMDIChild& m_window;
    kiln::CDocDialogs& m_dialogs;
    kiln::CWindowServices& m_services;
    // The click's press point and its snapped pointer, in page pixels.
    double m_pressX = 0;
    double m_pressY = 0;
    double m_snapX = 0;
    double m_snapY = 0;
};
