#pragma once
// What a document window takes from the main window to be a window among others: the settings,
// the tool windows, where a new window goes, the pen reader and the drawing state's stroke taper.
namespace kiln {

class CMainConfig;
class CTablet;
struct TPanels;

// The main window's size and the tool bar window's width, from which new document windows take
// their default size, and the inside of the document area that their cascade stays within
// (0 while it is not known).
struct TDocPlacementArea {
    int mainWidth = 0;
    int mainHeight = 0;
    int toolbarWidth = 0;
    int areaWidth = 0;
    int areaHeight = 0;
};

class CWindowServices {
public:
    virtual ~CWindowServices() = default;

    virtual CMainConfig& Config() = 0;
    // The tool windows, to refresh after a change they show (the undo list after a transform).
    virtual TPanels& Panels() = 0;
    virtual TDocPlacementArea PlacementArea() const = 0;
    // The document windows of the main window, a window being created included.
    virtual int DocumentWindowCount() const = 0;
    // The pen reader; null when there is none.
    virtual CTablet* Tablet() = 0;
    // At a press on the canvas: the drawing state's stroke taper follows the tool and brush.
    virtual void UpdateIriNuki() = 0;
};

} // namespace kiln
