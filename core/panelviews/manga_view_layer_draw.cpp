// Painting the layer list: one record per shown row, a picture composed only for records that
// changed, the drop marker over the rows, and only the changed bands presented.
#include "core/base/key_state.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/draw_line.h"
#include "core/image/fill_circle_aa.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/layer_row_text.h"
#include "core/panelviews/manga_view_layer.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/ui_scaled.h"
#include "core/view/manga_view.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kBackground = Bpp32(0xFF808080);
constexpr TBpp32 kLinkedTint = Bpp32(0xFF80E080);
constexpr TBpp32 kKeyColour = Bpp32(0xFF0000FF);
constexpr TBpp32 kShiftFrame = Bpp32(0xFFF05050);

// The icon with its pure blue pixels left out.
void BltKeyed(CImage32& dst, int x, int y, const CImage32* icon, uint8_t opacity = 255) {
    if (!icon) return;
    CBltInfo<TBpp32> info;
    info.op = BltColorKey;
    info.keyColor = kKeyColour;
    info.opacity = opacity;
    dst.Blt(&info, x, y, icon);
}

void BltWith(CImage32& dst, int x, int y, const CImage32* icon, TBltType op, uint8_t opacity = 255) {
    if (!icon) return;
    CBltInfo<TBpp32> info;
    info.op = op;
    info.opacity = opacity;
    dst.Blt(&info, x, y, icon);
}

// A rectangle's rows that lie in [y0, y1), filled at the opacity.
void FillRows(CImage32& image, int x, int y, int w, int h, int y0, int y1, TBpp32 colour, uint8_t opacity) {
    // The fills blend, so painting outside the band would lay the marker a second time over rows
    // that already show it. A 4-row bar at y 38 in the band [40, 80) fills rows 40 and 41.
    const int top = std::max(y, y0), bottom = std::min(y + h, y1);
    if (top < bottom) image.Fill(x, top, w, bottom - top, colour, opacity);
}

} // namespace

// UpdateView fills this once before it records a row, so all rows of a paint are judged against
// the same list, active layer and pointer.
struct CMangaViewLayer::TPaintState {
    TList list;
    int count = 0;
    int active = -1;
    int activeGroup = -1;
    // The list position under the pointer now, and the hover kind of the hover row: 1 on its eye
    // cell, 2 there with Shift held, 4 on its link cell, 3 on a folder's toggle, else 0.
    int pointerPos = -1;
    int hoverKind = 0;
    bool shift = false;
    bool markerShown = false;
};

// Takes the row's indentation off the pointer's x and tests the columns from left to right, so
// each test needs just its right edge. At magnification 1, x 45 on a row indented by 20 becomes
// 25, which lies in the link column from 20 to 35 and gives 4.
int CMangaViewLayer::HoverKind(const TList& list) const {
    const CMangaLayer* layer = list.Layer(m_hoverRow);
    if (!layer) return 0;
    const int x = m_pointer.x - IndentIn(list, m_hoverRow);
    if (x < 0) return 0;
    if (x < VISIBLE_W()) return IsKeydown(MK_Shift) ? 2 : 1;
    if (x < VISIBLE_W() + LINK_W()) return 4;
    if (layer->type == LayerFolder && x < VISIBLE_W() + LINK_W() + FOLDER_W()) return 3;
    return 0;
}

// Besides finding the marker, this sets m_dropAllowed, which UpdateView clears at the start of
// each paint. Returning early therefore means both no marker and no allowed drop.
CMangaViewLayer::TDropMarker CMangaViewLayer::DropMarker(const TList& list) {
    TDropMarker marker;
    bool into = false;
    const int position = InsertPosIn(list, &into);
    if (position == -1) return marker;
    const int target = list.Index(position);
    // Starts as true, so a marker appears only if CanInsertIn clears it.
    bool forbidden = true;
    const bool allowed = CanInsertIn(list.page, target, m_dragSource, &forbidden);
    // A drop into a folder may go ahead where a place between rows is refused, but forbidden
    // overrules both.
    if (!(allowed || into) || forbidden) return marker;
    m_dropAllowed = true;
    const CMangaLayer* layer = list.page->LayerAt(target);
    marker.kind = into && layer && layer->type == LayerFolder ? 1 : 2;
    // The lower edge of the target's row in surface coordinates. With five rows of height 40,
    // position 2 and the bar at 30, the row is the third from the top and the edge is (5 - 2) x 40
    // - 30 = 90.
    marker.boundary = (list.Count() - position) * H() - BarPos();
    return marker;
}

// Gathers what the row's picture depends on, because ComposeRow sees the record and not the page.
// A new property that affects the drawing must be added here, or a kept picture will not follow
// its changes. Icons are not recorded; their setters call Invalidate instead.
TLayerRowRecord CMangaViewLayer::RowRecord(const TPaintState& state, int row) const {
    TLayerRowRecord r;
    // Rows count from the top and positions from the bottom: of five rows, row 0 is position 4.
    const int position = state.count - 1 - row;
    const int index = state.list.indexes[size_t(position)];
    const CMangaLayer& layer = *state.list.layers[size_t(position)];
    CMangaEngine& page = *state.list.page;
    const bool hasGear = m_gearIcon != nullptr;

    r.mag = UIMag();
    r.width = m_surface.width;
    r.depth = page.LayerIndent(index, &r.clipped);
    r.ofs = r.depth * INDENT_X() + (r.clipped ? CLIP_W() : 0);
    // The row draws its top line from the indentation of the row above, so a change up there must
    // change this record too.
    if (row > 0) r.aboveOfs = IndentOfIndex(page, state.list.indexes[size_t(position + 1)]);
    r.bottom = row == state.count - 1;
    r.detailView = detailView;
    r.thumbSetting = page.LayerThumb();

    r.type = layer.type;
    r.visible = layer.prop.visible;
    r.folderOpen = layer.OpenFolder();
    r.masking = layer.prop.masking;
    r.stencil = layer.prop.maskingType == 1;
    r.color = layer.prop.color;
    r.draft = layer.prop.draft;
    r.locked = layer.prop.locked;
    r.name = LayerRowName(page, index, detailView);
    if (detailView) r.detail = LayerRowDetail(layer);
    // A thumbnail left for later may be being drawn in the background: until it is built the row
    // shows a blank of its size.
    const bool drawn = !layer.LevelsDeferred();
    // The same split by type decides which picture DrawThumbnail reads. Folders and Layer64bpp
    // layers take neither.
    if (layer.type == Layer1bpp || layer.type == Layer8bpp) {
        if (drawn)
            r.thumb8.Take(layer.thumb8);
        else
            r.thumb8.TakeBlank(layer.thumb8);
    } else if (layer.type != LayerFolder && layer.type != Layer64bpp) {
        if (drawn)
            r.thumb.Take(layer.thumb);
        else
            r.thumb.TakeBlank(layer.thumb);
    }

    // The active layer is painted as selected even when it is missing from the selection.
    r.selected = page.layers.selected(index) || index == state.active;
    r.linked = layer.group != -1;
    // A group of -1 means unlinked, so it is ruled out first; otherwise every unlinked layer would
    // match an unlinked active one and show the first pin.
    r.pin = index == state.active || (state.activeGroup != -1 && layer.group == state.activeGroup) ? 0 : 1;

    const bool hoverRow = position == m_hoverRow;
    const bool pointerRow = position == state.pointerPos;
    r.rowHover = !r.selected && hoverRow && m_dragSource == -1 && state.hoverKind == 0;
    // With Shift held on one row's eye cell, the tint goes to all the other shown rows instead of
    // that one.
    r.eyeHover = (state.hoverKind == 1 && pointerRow) || (state.hoverKind == 2 && !pointerRow);
    r.linkHover = state.hoverKind == 4 && pointerRow && index != state.active && page.CanSetGroup(index);
    r.folderOpacity = hoverRow && state.hoverKind == 3 ? 196 : 255;
    r.thumbHover = m_thumbRow != -1 && hoverRow;
    r.thumbHoverShift = r.thumbHover && state.shift;
    r.veiled = m_dragging && state.markerShown && r.selected;
    const bool pointerAtGear = hasGear && m_pointer.x >= GearLeft();
    r.gearHover = hoverRow && pointerAtGear ? 96 : 0;
    // The active row keeps its gear visible at 210 and raises it to 255 while the pointer's x is
    // in the gear column. The fainter 96 of gearHover also needs the pointer's row to match.
    r.gearActive = hasGear && index == state.active ? (pointerAtGear ? 255 : 210) : 0;
    return r;
}

// The order matters: the marker is settled before the rows, because a row's veil depends on it,
// and the rows are handed over before End presents them. DropAllowed thus answers for the latest
// paint.
void CMangaViewLayer::UpdateView(CViewWindow* window, CMangaView* view) {
    m_dropAllowed = false;
    TPaintState state;
    state.list = Snapshot(view);
    state.count = state.list.Count();
    // An empty list may come with a null page, so nothing below may touch the page then; the
    // defaults say no active row, no hover and no marker.
    if (state.count > 0) {
        const CMangaEngine& page = *state.list.page;
        state.active = page.ActiveIndex();
        const CMangaLayer* active = page.ActiveLayer();
        state.activeGroup = active ? active->group : -1;
        state.pointerPos = PosIn(state.list, nullptr);
        state.hoverKind = HoverKind(state.list);
        state.shift = IsKeydown(MK_Shift);
    }
    const TDropMarker marker = state.count > 0 ? DropMarker(state.list) : TDropMarker{};
    state.markerShown = marker.kind != 0;

    m_rows.Begin(m_surface.width, m_surface.height, H(), state.count, BarPos());
    m_work.Resize(m_surface.width, H());
    const TShownRows shown = m_rows.Shown();
    for (int row = shown.first; row < shown.end; ++row) {
        m_rows.Row(row, RowRecord(state, row),
                   [this](const TLayerRowRecord& r, CImage32& picture) { ComposeRow(r, picture); });
    }
    // Both places are marked, the old one to uncover the rows beneath and the new one to show the
    // marker. m_marker must be stored before End, whose callback draws from it.
    if (!(marker == m_marker)) {
        MarkMarker(m_marker);
        MarkMarker(marker);
        m_marker = marker;
    }
    m_rows.End(
        m_surface, kBackground, [this](int y0, int y1) { DrawMarker(y0, y1); }, window, 0, m_top);
}

void CMangaViewLayer::MarkMarker(const TDropMarker& marker) {
    if (marker.kind == 1) m_rows.MarkRows(marker.boundary - H(), marker.boundary);
    // Covers exactly the ten rows of the bar in DrawMarker, from boundary - 5 to boundary + 4. A
    // wider bar there needs a wider range here.
    if (marker.kind == 2) m_rows.MarkRows(marker.boundary - 5, marker.boundary + 5);
}

void CMangaViewLayer::DrawMarker(int y0, int y1) {
    const int w = m_surface.width, m = m_marker.boundary;
    const TBpp32 c = UIColorHighlight3();
    if (m_marker.kind == 2) {
        // A soft bar across the boundary, strongest on its four middle rows.
        FillRows(m_surface, 0, m - 2, w, 4, y0, y1, c, 192);
        // Each pass adds one row on either side. For a boundary at 90 the middle is rows 88 to 91,
        // followed by 87 and 92, 86 and 93, then 85 and 94.
        for (const auto& [offset, opacity] : {std::pair{3, 128}, std::pair{4, 64}, std::pair{5, 48}}) {
            FillRows(m_surface, 0, m - offset, w, 1, y0, y1, c, uint8_t(opacity));
            FillRows(m_surface, 0, m + offset - 1, w, 1, y0, y1, c, uint8_t(opacity));
        }
    } else if (m_marker.kind == 1) {
        // Five outlines around the folder's row, each one pixel further in and fainter.
        const int top = m - H();
        const uint8_t opacities[] = {162, 162, 128, 64, 48};
        for (int i = 0; i < 5; ++i) {
            const int l = i, r = w - 1 - i, t = top + i, b = top + H() - 1 - i;
            if (l > r || t > b) break;
            FillRows(m_surface, l, t, r - l + 1, 1, y0, y1, c, opacities[i]);
            // The sides run between the top and bottom lines without touching the corners, since a
            // pixel filled twice would come out stronger. The tests keep an outline one pixel high
            // or wide from being filled twice.
            if (b > t) FillRows(m_surface, l, b, r - l + 1, 1, y0, y1, c, opacities[i]);
            if (b - t > 1) {
                FillRows(m_surface, l, t + 1, 1, b - t - 1, y0, y1, c, opacities[i]);
                if (r > l) FillRows(m_surface, r, t + 1, 1, b - t - 1, y0, y1, c, opacities[i]);
            }
        }
    }
}

// Draws the row without indentation into the shared m_work, then lays it onto the picture at its
// offset. Positions up to that point are relative to the row's own left edge, those afterwards to
// the surface's.
void CMangaViewLayer::ComposeRow(const TLayerRowRecord& r, CImage32& picture) {
    CImage32& row = m_work;
    const int w = row.width, h = row.height;
    const int vw = VISIBLE_W(), lw = LINK_W();
    // Rows above the last are closed by the line that the next row draws along its own top; the
    // last has no such neighbour, so its frames are one pixel shorter.
    const int b = r.bottom ? h - 1 : h;
    // On a 300 pixel surface a row offset by 50 has 250 visible pixels. Marks on the right are
    // placed from here, as anything further would be pushed off the picture.
    const int right = w - r.ofs; // the row's visible width once laid at its indentation

    row.Fill(kWhite);
    if (r.selected)
        row.Fill(vw, 0, w - vw, h, r.linked ? kLinkedTint : UIColorHighlight(), 128);
    else if (r.rowHover)
        row.Fill(vw, 0, w - vw, h, UIColorHighlight(), 24);

    if (r.visible) {
        CCircleInfo<TBpp32> disc;
        disc.color = kBlack;
        disc.opacity = 64;
        FillCircleAA(&row, vw / 2, h / 2, 5.0 * UIMag(), &disc);
        disc.color = kWhite;
        disc.opacity = 96;
        FillCircleAA(&row, vw / 2, h / 2, 2.5 * UIMag(), &disc);
    }
    DrawFrame(&row, 0, 0, vw, b, kRowFrameLine);
    BltKeyed(row, vw, 0, m_pinIcons[size_t(r.pin)]);
    DrawFrame(&row, vw - 1, 0, lw + 2, b, kRowFrameLine);
    if (r.eyeHover) row.Fill(0, 0, vw, h, UIColorHighlight(), 24);
    if (r.linkHover) row.Fill(vw, 0, lw, h, UIColorHighlight(), 24);

    DrawThumbnail(r);
    DrawRowText(r);
    DrawFrame(&row, 0, 0, right, b, kRowFrameLine);

    // Keeps the colour swatch and draft mark clear of the gear. The active row counts as selected,
    // so its permanent gear has room; on other rows the faint hover gear is laid over them.
    const int gearSpace = r.selected && m_gearIcon ? m_gearIcon->width + UIScaled(4) : 0;
    // Opaque black gets no swatch, and neither does a masking layer, whose thumbnail ignores the
    // colour.
    if ((r.type == Layer1bpp || r.type == Layer8bpp) && !r.masking && r.color.Word() != 0xFF000000) {
        const int x = right - gearSpace - UIScaled(10) - UIScaled(5), y = h - UIScaled(16);
        row.Fill(x, y, UIScaled(12), UIScaled(12), kBackground);
        row.Fill(x + UIScaled(1), y + UIScaled(1), UIScaled(10), UIScaled(10), r.color);
    }
    if (r.draft && m_draftIcon.set)
        BltWith(row, right - gearSpace - UIScaled(15), UIScaled(6), &m_draftIcon.image, BltCopy);
    if (r.locked && m_lockIcon.set) BltKeyed(row, UIScaled(33), UIScaled(14), &m_lockIcon.image);
    // Fades the row before it is laid onto the picture, so the clip mark and gear drawn afterwards
    // keep their full strength.
    if (r.veiled) row.Fill(kWhite, 128);

    // The row at its indentation on the background, then what lies outside it: the top line
    // closing the outline where the indentation changes, the clip mark and the gear.
    picture.Fill(kBackground);
    picture.Blt(r.ofs, 0, &row);
    // Starts at the indentation of the row above, so that row's lower edge is closed even where
    // this one begins further right.
    DrawLine(&picture, r.aboveOfs, 0, w - 1, 0, kRowFrameLine, 255);
    // Puts the mark in the extra strip left of a clipped row. At magnification 1 and depth 1 it
    // starts at 20 - 5 + 5 = 20, while the row itself starts at 30.
    if (r.clipped && m_clipIcon.set)
        BltWith(picture, r.depth * INDENT_X() - CLIP_W() / 2 + UIScaled(5), UIScaled(18), &m_clipIcon.image,
                BltMul);
    if (r.gearHover) BltWith(picture, GearLeft(), GearOfsY(), m_gearIcon, BltNormal, r.gearHover);
    if (r.gearActive) BltWith(picture, GearLeft(), GearOfsY(), m_gearIcon, BltNormal, r.gearActive);
}

void CMangaViewLayer::DrawThumbnail(const TLayerRowRecord& r) {
    CImage32& row = m_work;
    // The centre of a square of side H just right of the link column: 20 + 16 + 2 + 20 = 58 at
    // magnification 1. Thumbnails, folder icons and the hover frame all centre on it, whatever
    // their size.
    const int centreX = VISIBLE_W() + LINK_W() + UIScaled(2) + H() / 2, centreY = H() / 2;
    if (r.type == LayerFolder) {
        const TOwnedIcon& icon = m_folderIcons[r.folderOpen ? 0 : 1];
        if (icon.set)
            BltKeyed(row, centreX - icon.image.width / 2, centreY - icon.image.height / 2, &icon.image,
                     r.folderOpacity);
    } else {
        const bool coverage = r.type == Layer1bpp || r.type == Layer8bpp;
        const int tw = coverage ? r.thumb8.image.width : r.thumb.image.width;
        const int th = coverage ? r.thumb8.image.height : r.thumb.image.height;
        const int x = centreX - tw / 2, y = centreY - th / 2;
        CBltInfo<TBpp32> info;
        info.op = BltNormal;
        // An ordinary layer lies on a checkerboard, so its transparent parts can be told from
        // white, and is painted in its own colour. A masking layer is shown in two tones: white on
        // black for a stencil, black on white otherwise.
        if (!r.masking) {
            row.FillChecker(x, y, tw, th, kWhite, Bpp32(0xFFE0E0E0), 8, x, y);
            info.paintColor = r.color;
        } else {
            row.Fill(x, y, tw, th, r.stencil ? kBlack : kWhite);
            info.paintColor = r.stencil ? kWhite : kBlack;
        }
        if (coverage) {
            // The rectangle blit asks for the source's row protocol, which reads only.
            BltRect(&info, row, x, y, const_cast<CImage8&>(r.thumb8.image), 0, 0, tw, th);
        } else if (r.type != Layer64bpp) {
            if (r.masking) info.op = BltPaintAlpha;
            row.Blt(&info, x, y, &r.thumb.image);
        }
        DrawFrame(&row, x - 1, y - 1, tw + 2, th + 1, kBlack, 128);
    }
    // The frame takes the size of the open folder icon on every kind of row, or a FOLDER_W square
    // without that icon, so it does not vary with the thumbnail.
    if (r.thumbHover) {
        const TOwnedIcon& icon = m_folderIcons[0];
        const int fw = icon.set ? icon.image.width : FOLDER_W(),
                  fh = icon.set ? icon.image.height : FOLDER_W();
        const int x = centreX - fw / 2, y = centreY - fh / 2;
        row.Fill(x, y, fw, fh, kWhite, 128);
        DrawSelectionFrame(&row, x, y, fw, fh - 1, r.thumbHoverShift ? kShiftFrame : UIColorHighlight3());
    }
}

void CMangaViewLayer::DrawRowText(const TLayerRowRecord& r) {
    CImage32& row = m_work;
    // Uses the page's thumbnail setting rather than the width of this row's picture, so names line
    // up across rows whose thumbnails differ in shape.
    const int textX = VISIBLE_W() + r.thumbSetting + LINK_W() + UIScaled(14);
    m_text.SetColor(kBlack);
    m_text.SetCharSize(H() / 3);
    m_text.SetBold(r.selected);
    NRECT box;
    m_text.DrawString(&row, r.name.c_str(), textX, r.detailView ? UIScaled(6) : UIScaled(13), &box, true);
    if (!r.detailView) return;
    const int y2 = UIScaled(18) + UIScaled(6);
    const bool folder = r.type == LayerFolder;
    // Folders and types without a case stay at -1 and get no type icon. The numbers are slots of
    // m_layerIcons, in the order given at kLayerIcons.
    int icon = -1;
    switch (r.type) {
    case Layer32bpp:
        icon = 0;
        break;
    case Layer8bpp:
        icon = 1;
        break;
    case Layer1bpp:
        icon = 2;
        break;
    case LayerVector:
        icon = 3;
        break;
    case LayerText:
        icon = 6;
        break;
    default:
        break;
    }
    if (icon >= 0) BltKeyed(row, textX, y2, m_layerIcons[size_t(icon)]);
    // Drawn after the type icon and at the same spot, so the mask or stencil icon lies on top of
    // it.
    if (r.masking) BltKeyed(row, textX, y2, m_layerIcons[r.stencil ? 5 : 4]);
    // Integer division comes first: a height of 40 gives 13 for the name, and 13 x 0.9 truncates
    // to 11 for the detail line.
    m_text.SetCharSize(int(H() / 3 * 0.9));
    m_text.SetBold(false);
    // The 18 pixels make room for the type icon, which is drawn unscaled, so this step is not
    // scaled either. A folder has no type icon and starts at textX.
    m_text.DrawString(&row, r.detail.c_str(), folder ? textX : textX + 18, y2 + UIScaled(1), &box, true);
}

} // namespace kiln
