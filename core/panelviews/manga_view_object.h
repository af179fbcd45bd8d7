#pragma once
// The content of the object panel, drawn by the engine into a 32-bit surface. On a vector layer
// it lists the objects newest first, one 40-pixel row each: the visibility disc, a thumbnail,
// the type icon and text, the name and the colour chips. Presses select (plain, Ctrl, Shift),
// show and hide objects in the visibility column (click, Shift-click, drag across rows) and
// grab a row that a release elsewhere moves with one undo record; a double click names the
// object whose properties the panel opens. On a raster layer it shows the layer information.
//
// The panel owns the view, binds its scroll bar and forwards resizes, paints and pointer events
// (a move before every press). The view reaches the page only through the canvas view given with
// each call (null when no document is open) and keeps no document pointer. Sizes are surface
// pixels, not scaled with the user-interface magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/engine/class_array.h"
#include "core/image/image32.h"
#include "core/panelviews/panel_pointer.h"
#include "core/panelviews/text_stamps.h"

#include <array>
#include <string>
#include <vector>

namespace kiln {

class CDither;
class CMangaLayer;
class CMangaUndo;
class CMangaVector;
class CMangaView;

using TObjectList = class_array_sel<CMangaVector>;

// Shift-click range selection: every index between the active one and k becomes selected,
// others stay as they are, and k becomes active.
void SelectToActive(TObjectList& list, int k);

class CMangaViewObject {
public:
    static constexpr int kRowHeight = 40;
    // Pointer x up to this belongs to the visibility column.
    static constexpr int kVisibleRight = 19;
    static constexpr int kIconSlots = 11;

    CMangaViewObject();
    CMangaViewObject(const CMangaViewObject&) = delete;
    CMangaViewObject& operator=(const CMangaViewObject&) = delete;

    void Initialize(CScrollBarField* scrollBar) { m_scrollBar = scrollBar; }
    // 12 x 12 type icons owned by the panel; slots: 0 text, 1 rect, 2 polygon, 3 ellipse,
    // 4 image, 5 stroke, 6 frame, 7 line, 8 comic guide, 9 3D, 10 frame rect. Others are ignored.
    void SetLayerIcon(const CImage32* icon, int slot);
    int BarPos() const;

    // Draws the face the active layer calls for and presents it at (0, 0) of the window.
    void UpdateView(CViewWindow* window, CMangaView* view);
    // Sizes the surface, fits the bar to the object rows and brings back the active layer's
    // list position, then draws.
    void OnResize(CViewWindow* window, CMangaView* view, int width, int height);

    // Each answers TMangaUpdate bits. Press and release hit-test the last move's position.
    int OnMouseDown(CViewWindow* window, CMangaView* view, int x, int y);
    // (-1, -1) when the pointer has left the surface.
    int OnMouseMove(CViewWindow* window, CMangaView* view, int x, int y);
    // Ends any drag; a reorder whose source and target still fit the list moves the object with
    // one "Vector (Insert)" record.
    int OnMouseUp(CViewWindow* window, CMangaView* view, CMangaUndo* undo);
    // The double-clicked object's index, -1 in the visibility column (the click then counts
    // twice) or on no row. The press that follows a double click on a row is swallowed.
    int OnDoubleClick(CViewWindow* window, CMangaView* view);

    // The object under the pointer, or -1 (a null list counts as empty).
    int CurrentPos(const TObjectList* list) const;
    // The index the grabbed object would move to, or -1.
    int DragPos(const TObjectList* list) const;

    // The type line and the name line of an object's row, in the current language.
    static std::wstring TypeText(const CMangaVector& object);
    static std::wstring NameText(const CMangaVector& object);

    // The face of a raster layer (the surface already grey): the output rule of a 1-bit layer,
    // the histograms of 8- and 32-bit layers with an 8-bit layer's screen tone, and a thumbnail.
    void UpdateViewBitmap(const CMangaLayer& layer, const CDither& rule);
    // A white-to-black ramp from (x, y) towards (x + w, h) over the rectangle, screened with the
    // layer's tone when it has one; the cells lie on the image's own pixel grid.
    static void DrawHalftonePreview(CImage32& image, int x, int y, int w, int h, const CMangaLayer& layer);
    // The mipmap level a layer of width x height is thumbnailed from in a view viewWidth wide:
    // the first at most twice the wanted size; -1 when none is.
    static int ThumbLevel(int viewWidth, int width, int height);
    // "Binarization Setting", with the ruling under screen tone; "Halftone / Circle (60L)" and kin.
    static std::wstring OutputRuleLabel(const CDither& rule);
    static std::wstring HalftoneLabel(const CMangaLayer& layer);

    const CImage32& Surface() const { return m_surface; }
    bool Pressed() const { return m_pointer.pressed; }
    int PointerX() const { return m_pointer.x; }
    int PointerY() const { return m_pointer.y; }
    // -1 nothing drawn (no document), 0 layer information, 1 object list.
    int ViewMode() const { return m_viewMode; }
    int DragSource() const { return m_dragSource; }
    int HoverIndex() const { return m_hoverIndex; }
    // The section of the layer information under the pointer for 32-, 8- and 1-bit layers.
    int HoverSection32() const { return m_hover32; }
    int HoverSection8() const { return m_hover8; }
    int HoverSection1() const { return m_hover1; }

private:
    // The active layer's objects; null without a document or on a raster layer.
    static TObjectList* Objects(CMangaView* view);
    void DrawObjects(TObjectList& list);
    void ComposeRow(TObjectList& list, int index, int column, int hovered);
    void DrawThumbnail(CMangaVector& object);
    void DrawChips(const CMangaVector& object);
    void DrawLevelThumb(const CMangaLayer& layer, int y);
    int PressVisibility(CMangaView& view, TObjectList& list, int index);
    void PressSelect(TObjectList& list, int index, bool& arm);
    void HoverSections(CMangaView& view, int y);
    void EndDrag();

    CScrollBarField* m_scrollBar = nullptr;
    CImage32 m_surface;
    CImage32 m_row;
    CImage32 m_floating;
    CTextStamps m_text;
    std::array<const CImage32*, kIconSlots> m_icons{};

    TPanelPointer m_pointer;
    int m_viewMode = -1;
    int m_dragSource = -1;
    // The object grabbed, so that a release after the list changed under the drag moves nothing.
    const CMangaVector* m_dragObject = nullptr;
    int m_hoverIndex = -1;
    int m_hover32 = -1, m_hover8 = -1, m_hover1 = -1;
    bool m_visibilityDrag = false;
    std::vector<bool> m_visibleAtPress;
    std::vector<bool> m_toggled;
};

} // namespace kiln
