#pragma once
// The layer list of the layer panel, drawn by the engine into a 32-bit surface: the page's layers
// newest first, one row each, with the visibility eye, the link pin, a thumbnail or folder icon,
// the name with its tags, an optional detail line, the draft, lock and clipping marks, the colour
// of 1- and 8-bit layers, selection and hover tints, the gear of the property button and, while
// a row is dragged, the drop marker. Presses, drags and double clicks show and hide layers, open
// folders, change the active layer, report selection, link and property requests in a
// CMangaViewLayerEvent and move layers by drag and drop (through EventLayerInsert); each
// handler answers TMangaUpdate bits.
//
// The panel owns the view, binds its scroll bar and the y of the list in its window, hands over
// the icons, and forwards resizes, paints and pointer events (y already in list coordinates, a
// move before every press). The view reaches the page only through the canvas view given with
// each call (null when no document is open) and keeps no document pointer. It keeps each shown
// row's picture with the record it was drawn from, so a repaint composes and presents only the
// rows that changed. Sizes scale with the user-interface magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/engine/text_render.h"
#include "core/image/image32.h"
#include "core/panelviews/layer_row_record.h"
#include "core/panelviews/panel_pointer.h"
#include "core/panelviews/row_pictures.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayer;
class CMangaUndo;
class CMangaView;

// What a press or release asks of the panel. kind: -1 nothing, 2 link request, 3 property
// request, 4 range selection, 5 selection toggle, 6 selection from a layer's pixels, 7 the same
// added to the selection. index: the pressed row's stack index (2 to 5); importIndex: the stack
// index of the layer whose thumbnail was pressed (6, 7).
struct CMangaViewLayerEvent {
    int32_t kind = -1;
    int32_t index = -1;
    int32_t importIndex = -1;
};

// Where in a row the pointer is (CurrentRegion).
enum TLayerRowRegion : int32_t {
    LayerRegionNone = -1,
    LayerRegionEye = 0,
    LayerRegionLink = 1,
    LayerRegionFolder = 2,
    LayerRegionBody = 3,
    LayerRegionIndent = 4,
};

class CMangaViewLayer {
public:
    // Icon slots the panel hands over.
    static constexpr int kLayerIcons = 7;  // 32-bit, 8-bit, 1-bit, vector, mask, stencil, text
    static constexpr int kPinIcons = 2;    // the active layer's link group, every other layer
    static constexpr int kFolderIcons = 2; // open, closed

    CMangaViewLayer();
    CMangaViewLayer(const CMangaViewLayer&) = delete;
    CMangaViewLayer& operator=(const CMangaViewLayer&) = delete;

    // Binding --------------------------------------------------------------------------------
    // The panel's scroll bar (not owned) and the y of the list area in the panel's window.
    void Initialize(CScrollBarField* scrollBar, int top);
    void Initialize(int top) { m_top = top; }

    // Icons: the layer-type, pin and gear icons are the panel's (kept as pointers, not scaled);
    // the draft, lock, clip and folder icons are copied and scaled by the magnification. Pure
    // blue (0xFF0000FF) pixels of the pins, type, lock and folder icons are transparent; the gear
    // is an alpha picture. A slot outside its range is ignored; a null icon is not drawn.
    void SetLayerIcon(const CImage32* icon, int slot);
    void SetPinIcon(const CImage32* icon, int slot);
    void SetGearIcon(const CImage32* icon);
    void SetDraftIcon(const CImage32* icon) { SetOwnedIcon(m_draftIcon, icon); }
    void SetLockIcon(const CImage32* icon) { SetOwnedIcon(m_lockIcon, icon); }
    void SetClipIcon(const CImage32* icon) { SetOwnedIcon(m_clipIcon, icon); }
    void SetFolderIcon(const CImage32* icon, int slot);
    // Scales the image in place by the magnification (nothing at exactly 1.0), averaging.
    static void ResizeIcon(CImage32& image);

    // Sizes and painting -----------------------------------------------------------------------
    // The list surface takes width x height; the scroll bar is fitted to the listed rows.
    void OnResize(CViewWindow* window, CMangaView* view, int width, int height);
    // Brings the surface up to date and presents what changed at (0, top) of the window.
    void UpdateView(CViewWindow* window, CMangaView* view);
    // Forgets the kept row pictures: the next UpdateView composes and presents everything. For
    // a window that lost what it showed, or icons their owner changed.
    void Invalidate() { m_rows.Clear(); }
    const CImage32& Surface() const { return m_surface; }

    // The UI list: the page's layers bottom to top, without those inside closed folders, with
    // their stack indexes; empty without a view.
    static void LayerList(CMangaView* view, std::vector<CMangaLayer*>& layers, std::vector<int>& indexes);
    // The position of a stack index in the list: -1 for an empty list or a negative index, the
    // list's size when it is not listed.
    static int UIIndex(const std::vector<int>& indexes, int index);
    // The stack index at a list position: 0 without a view or for a negative position, the
    // layer count past the end.
    static int AbsIndex(CMangaView* view, int position);
    // The indentation of the row at a list position: folder depth x INDENT_X, plus CLIP_W for a
    // clipped or masked layer.
    int IndentOfs(CMangaView* view, int position) const;

    int H() const;         // row height, and the side of the thumbnail square
    int INDENT_X() const;  // indentation per folder level
    int CLIP_W() const;    // extra indentation of clipped and masked layers
    int VISIBLE_W() const; // eye column
    int LINK_W() const;    // link column
    int FOLDER_W() const;  // folder toggle
    int GearLeft() const;  // x of the gear (0 without a gear icon)
    int GearOfsY() const;  // y of the gear within a row (0 without a gear icon)
    int BarPos() const;

    // Input ---------------------------------------------------------------------------------
    // The list position of the row under the pointer, or -1; offset receives the pointer's
    // offset within the row.
    int CurrentPos(CMangaView* view, int* offset) const;
    int CurrentPos(CMangaView* view) const { return CurrentPos(view, nullptr); }
    TLayerRowRegion CurrentRegion(CMangaView* view) const;
    int OnMouseDown(CViewWindow* window, CMangaView* view, int x, int y, TButtonType button,
                    CMangaViewLayerEvent* event);
    // (-1, -1) when the pointer has left the list.
    int OnMouseMove(CMangaView* view, int x, int y);
    int OnMouseUp(CViewWindow* window, CMangaView* view, CMangaUndo* undo, int x, int y, TButtonType button,
                  CMangaViewLayerEvent* event);
    // The stack index of a double-clicked row body, whose following press is then swallowed;
    // -1 elsewhere.
    int OnDoubleClick(CViewWindow* window, CMangaView* view);
    // Ctrl pressed or released over the list.
    void OnKeyDown(CMangaView* view);
    void OnKeyUp() { m_thumbRow = -1; }
    void UpdateThumbIndex(CMangaView* view, int position, int x);
    // The list position a drop would go to (the empty space below the last row gives 0), or -1;
    // into is set when it goes into the folder at that position.
    int InsertPos(CMangaView* view, bool* into) const;
    // Whether the source may go to the target stack index; forbidden is set when no drop, not
    // even into a folder, may happen there.
    bool CanInsert(CMangaView* view, int target, int source, bool* forbidden) const;
    // Modifier rules: no modifier; Shift alone; Ctrl alone.
    static bool KeyActiving();
    static bool KeyMultiSelecting();
    static bool KeyInvertSelecting();

    // What the panel reads during a drag.
    bool Pressed() const { return m_pointer.pressed; }
    int DragSource() const { return m_dragSource; }
    bool DropAllowed() const { return m_dropAllowed; }
    int HoverRow() const { return m_hoverRow; }
    int ThumbHoverRow() const { return m_thumbRow; }

    // Two-line rows with opacity, screen tone, blend mode and memory size.
    bool detailView = true;

private:
    struct TDropMarker {
        int kind = 0; // 0 none, 1 into a folder, 2 between rows
        int boundary = 0;
        bool operator==(const TDropMarker&) const = default;
    };
    // The UI list of the page as one call found it: every handler takes it once.
    struct TList {
        CMangaEngine* page = nullptr;
        std::vector<CMangaLayer*> layers;
        std::vector<int> indexes;
        int Count() const { return int(indexes.size()); }
        // As AbsIndex.
        int Index(int position) const;
        const CMangaLayer* Layer(int position) const {
            return position >= 0 && position < Count() ? layers[size_t(position)] : nullptr;
        }
    };
    // The state a paint draws every row from.
    struct TPaintState;
    // A scaled copy of an icon the panel handed over.
    struct TOwnedIcon {
        CImage32 image;
        bool set = false;
    };

    void SetOwnedIcon(TOwnedIcon& owned, const CImage32* icon);
    int IndentOfIndex(const CMangaEngine& page, int index) const;
    // The UI list, built again only when the stack's order, ids, parents or open folders changed
    // since the last call.
    TList Snapshot(CMangaView* view) const;
    int PosIn(const TList& list, int* offset) const;
    int IndentIn(const TList& list, int position) const;
    TLayerRowRegion RegionIn(const TList& list) const;
    void UpdateThumbIn(const TList& list, int position, int x);
    int InsertPosIn(const TList& list, bool* into) const;
    bool CanInsertIn(const CMangaEngine* page, int target, int source, bool* forbidden) const;
    int HoverKind(const TList& list) const;
    TDropMarker DropMarker(const TList& list);
    TLayerRowRecord RowRecord(const TPaintState& state, int row) const;
    void ComposeRow(const TLayerRowRecord& record, CImage32& picture);
    void DrawRowText(const TLayerRowRecord& record);
    void DrawThumbnail(const TLayerRowRecord& record);
    void DrawMarker(int y0, int y1);
    void MarkMarker(const TDropMarker& marker);
    // The layer at the drag source is still the one pressed.
    bool DragSourceHolds(const CMangaEngine& page) const;

    // What the UI list depends on, per layer, at the last Snapshot.
    struct TListKey {
        const CMangaLayer* layer;
        int32_t id;
        int32_t parentId;
        bool open;
        bool operator==(const TListKey&) const = default;
    };
    mutable TList m_list;
    mutable std::vector<TListKey> m_listKeys;

    CScrollBarField* m_scrollBar = nullptr;
    int m_top = 0;
    CImage32 m_surface;
    // The row being composed, before it is laid onto its picture at its indentation.
    CImage32 m_work;
    CTextRender m_text;
    CRowPictures<TLayerRowRecord> m_rows;
    TDropMarker m_marker;

    TPanelPointer m_pointer;
    bool m_dragging = false;
    int m_dragSource = -1;
    int m_dragSourceId = -1;
    int m_deferredActive = -1;
    int m_hoverRow = -1;
    bool m_dropAllowed = false;
    int m_thumbRow = -1;
    bool m_eyeDrag = false;
    std::vector<bool> m_visibleBefore;
    std::vector<bool> m_eyeVisited;

    std::array<const CImage32*, kLayerIcons> m_layerIcons{};
    std::array<const CImage32*, kPinIcons> m_pinIcons{};
    const CImage32* m_gearIcon = nullptr;
    TOwnedIcon m_draftIcon, m_lockIcon, m_clipIcon;
    std::array<TOwnedIcon, kFolderIcons> m_folderIcons;
};

} // namespace kiln
