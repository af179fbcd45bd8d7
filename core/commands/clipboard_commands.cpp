#include "core/commands/clipboard_commands.h"

#include "core/base/clipboard_services.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_frame.h"
#include "core/commands/image_add_commands.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/select_limits.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_rect.h"
#include "core/text/message_catalogue.h"

#include <optional>
#include <type_traits>

namespace kiln {

namespace {

constexpr int kCutBits = 0x121;
constexpr int kPasteBits = 0x9A0;

template <class Tile> using PixelOf = typename std::remove_reference_t<Tile>::PixelType;

// True when the picture was placed.
template <class Tile> bool Place(const Tile& picture) {
    CClipboardServices* clipboard = ClipboardServices();
    return clipboard && clipboard->SetClipboard(picture);
}

// The copy record: the page, its resolution and, when the copy had one, the corner it came from.
void RecordCopySource(const TCommandTarget& t, const CMangaEngine& page, std::optional<NRECT> from) {
    CMangaSystem* system = t.system;
    if (!system) return;
    if (from) {
        system->copyX = from->x;
        system->copyY = from->y;
    }
    system->SetCopySource(&page);
    system->SetCopyDpi(page.Dpi());
}

// The rectangle r (page pixels) of an image whose pixel (0, 0) lies at page (ox, oy), masked by
// the selection mask: maskOp keeps only what the mask selects. False when out of memory.
template <class Tile>
bool SelectedPart(Tile& source, int ox, int oy, CImageTile8& mask, const NRECT& r, TBltType maskOp,
                  Tile* part) {
    if (!part->Resize(r.width, r.height)) return false;
    CBltInfo<PixelOf<Tile>> copy;
    copy.op = BltCopy;
    BltRect(&copy, *part, ox - r.x, oy - r.y, source, 0, 0, source.Width(), source.Height());
    CBltInfo<PixelOf<Tile>> masking;
    masking.op = maskOp;
    BltRect(&masking, *part, 0, 0, mask, r.x, r.y, r.width, r.height);
    return true;
}

// The mask operation that keeps the selected part of an image of the store's depth.
template <class Tile> TBltType KeepSelected() {
    return std::is_same_v<PixelOf<Tile>, TBpp32> ? BltEraseOutside : BltSubInverse;
}

// Copies a raster layer's store; answers the corner of the copy on the page.
template <class Tile> NRECT CopyStore(Tile& store, const CMangaLayer& layer, CMangaSelect* select) {
    if (!SelectionRect(select).IsNull()) {
        const NRECT r = select->m_image.AllocatedRectDetail();
        Tile part;
        if (SelectedPart(store, layer.OfsX(), layer.OfsY(), select->m_image, r, KeepSelected<Tile>(), &part))
            Place(part);
        return r;
    }
    if (layer.OfsX() >= 0 && layer.OfsY() >= 0) {
        Place(store);
        return NRECT();
    }
    // A layer moved up or left: from its first painted column and row to the end of its store.
    const NRECT a = store.AllocatedRectDetail();
    Tile part;
    if (!part.Resize(store.Width() - a.x, store.Height() - a.y)) return NRECT();
    CBltInfo<PixelOf<Tile>> info;
    info.op = BltOr;
    BltRect(&info, part, -a.x, -a.y, store, 0, 0, store.Width(), store.Height());
    Place(part);
    return NRECT();
}

// A page-sized composite: its selected part, or the whole of it.
NRECT CopyComposite(CImageTile32& composite, CMangaSelect* select) {
    if (SelectionRect(select).IsNull()) {
        Place(composite);
        return NRECT();
    }
    const NRECT r = select->m_image.AllocatedRectDetail();
    CImageTile32 part;
    if (SelectedPart(composite, 0, 0, select->m_image, r, BltEraseOutside, &part)) Place(part);
    return r;
}

// Places the selected part c (page pixels) of the layer's store and erases it there, under one
// record. False, nothing changed, when the record cannot be kept or the part not placed.
template <class Tile> bool CutStore(const TCommandTarget& t, Tile& store, const NRECT& c) {
    CMangaLayer& layer = *t.layer;
    const NRECT r = PageToLayer(c, layer);
    if (!t.undo->PushUndoRect(store, &r, t.index, "Cut")) return false;
    CImageTile8& mask = t.select->m_image;
    Tile part;
    // Pixels that did not reach the clipboard stay where they are.
    if (!SelectedPart(store, layer.OfsX(), layer.OfsY(), mask, c, KeepSelected<Tile>(), &part) ||
        !Place(part)) {
        t.undo->DropNewest();
        return false;
    }
    CBltInfo<PixelOf<Tile>> erase;
    erase.op = std::is_same_v<PixelOf<Tile>, TBpp32> ? BltErase : BltSub;
    BltRect(&erase, store, r.x, r.y, mask, c.x, c.y, c.width, c.height);
    store.Optimize(&r);
    layer.Edit();
    return true;
}

} // namespace

void EventCopy(CMangaEvent* event) {
    CWaitCursor wait;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return;
    std::optional<NRECT> from;
    if (t.layer) {
        CMangaLayer& layer = *t.layer;
        switch (layer.type) {
        case LayerText:
            Place(layer.img32);
            from = NRECT();
            break;
        case LayerFolder: {
            CImageTile32 composite;
            if (t.page->rasterPart->RasterizeFolder(&composite, &layer))
                from = CopyComposite(composite, t.select);
            break;
        }
        case Layer32bpp:
            from = CopyStore(layer.img32, layer, t.select);
            break;
        case Layer8bpp:
            from = CopyStore(layer.img8, layer, t.select);
            break;
        case Layer1bpp:
            from = CopyStore(layer.img1, layer, t.select);
            break;
        default: // vector and 64-bit layers have nothing to place; the position stays
            break;
        }
    }
    RecordCopySource(t, *t.page, from);
}

void EventCopyCombined(CMangaEvent* event) {
    CWaitCursor wait;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return;
    CMangaEngine& page = *t.page;
    CRasterizeOption option;
    option.background = TBpp32{};
    CImageTile32 composite;
    if (!composite.Resize(page.width, page.height)) return;
    const NRECT s = SelectionRect(t.select);
    bool made;
    if (s.IsNull()) {
        made = page.rasterPart->Rasterize(&composite, &option);
    } else {
        const NRECT r = t.select->m_image.AllocatedRectDetail();
        made = page.rasterPart->Rasterize(&composite, &option, r.y, r.height, nullptr);
    }
    RecordCopySource(t, page, made ? std::optional(CopyComposite(composite, t.select)) : std::nullopt);
}

int EventCut(CMangaEvent* event) {
    CWaitCursor wait;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return 0;
    if (!t.select || !SelectHasContent(t.select->m_image)) {
        RecordCopySource(t, *t.page, std::nullopt);
        return 0;
    }
    const NRECT c = t.select->m_image.AllocatedRectDetail();
    // A locked layer keeps its pixels, however the cut was asked for.
    if (t.layer && t.page->LayerLocked(t.index)) return 0;
    int bits = 0;
    if (t.layer && !t.layer->TypeVector()) {
        CMangaLayer& layer = *t.layer;
        bool cut = true;
        switch (layer.type) {
        case Layer32bpp:
            cut = CutStore(t, layer.img32, c);
            break;
        case Layer8bpp:
            cut = CutStore(t, layer.img8, c);
            break;
        case Layer1bpp:
            cut = CutStore(t, layer.img1, c);
            break;
        default: // text, folder and 64-bit layers only take the notifications
            break;
        }
        if (!cut) return 0;
        const NRECT r = PageToLayer(c, layer);
        CMangaAfter::LayerEdit(t.view, &layer, r.x, r.y, r.width, r.height);
        bits = kCutBits;
    }
    RecordCopySource(t, *t.page, c);
    return bits;
}

int EventPaste(CMangaEvent* event) {
    CClipboardServices* clipboard = ClipboardServices();
    const TCommandTarget t = CommandTarget(event);
    const CMangaEngine* page = t.page;
    if (!clipboard || !page) return 0;
    CImage32 picture32;
    CImage8 picture8;
    CImage1 picture1;
    int depth = 0;
    if (!clipboard->GetClipImage(&picture32, &picture8, &picture1, &depth)) return 0;
    // Our own picture goes back where it was copied from; another program's has no place on
    // our pages, whatever the last copy was.
    const bool ours = clipboard->IsLocalClippedBitmap();
    int x = 0, y = 0;
    if (ours && t.system) t.system->GetCopyPos(&x, &y, page);
    switch (depth) {
    case 32:
        // Other programs often leave the alpha unset: the artist says whether it means anything.
        // A picture that came without alpha is opaque already, whatever the answer.
        if (!ours && ShowDialog(S(MsgKeepOpacity), DT_Information, DB_YesNo) != DA_Yes)
            picture32.Filter(FilterOr, Bpp32(0xFF000000));
        EventAddImage(event, &picture32, x, y, "Paste (32bpp)");
        break;
    case 8:
        EventAddImage(event, &picture8, x, y, "Paste (8bpp)");
        break;
    case 1:
        EventAddImage(event, &picture1, x, y, "Paste (1bpp)");
        break;
    default:
        return 0;
    }
    return kPasteBits;
}

namespace {

template <class Picture>
int AddAtCopyPosition(CMangaEvent* event, Picture* picture, const std::string& label) {
    const TCommandTarget t = CommandTarget(event);
    int x = 0, y = 0;
    if (t.system) t.system->GetCopyPos(&x, &y, t.page);
    return EventAddImage(event, picture, x, y, label);
}

} // namespace

int EventAddImage(CMangaEvent* event, CImage32* picture, const std::string& label) {
    return AddAtCopyPosition(event, picture, label);
}

int EventAddImage(CMangaEvent* event, CImage8* picture, const std::string& label) {
    return AddAtCopyPosition(event, picture, label);
}

int EventAddImage(CMangaEvent* event, CImage1* picture, const std::string& label) {
    return AddAtCopyPosition(event, picture, label);
}

} // namespace kiln
