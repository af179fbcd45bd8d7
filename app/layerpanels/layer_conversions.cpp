/*
 * Carries out the layer panel's commands that rework a whole layer, each on the active layer of
 * the event's page. A conversion asks first, then either runs an EventLayerConvert function or
 * lets the page rework the pixels and call back when it is time to record them. Stretching uses
 * the same callback, while rasterising draws its picture before it touches the layer stack. The
 * mask switch changes properties only, so it records the old ones before writing the new.
 */
#include "app/layerpanels/layer_conversions.h"

#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"
#include "core/commands/layer_property_commands.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/force_resolution.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/text/message_catalogue.h"
#include "core/text/message_parameters.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The ids don't follow the order of the enum, and id 2 is absent because ConvertActiveLayer uses
// it for its second question. A kind without a case here would fall through to 0 and ask the 1-bit
// question.
int QuestionId(TLayerConversion kind) {
    switch (kind) {
    case TLayerConversion::To1bpp:
        return 0;
    case TLayerConversion::To8bpp:
        return 1;
    case TLayerConversion::To32bpp:
        return 3;
    case TLayerConversion::FixHalftone:
        return 6;
    case TLayerConversion::Opaque:
        return 4;
    case TLayerConversion::Lineart:
        return 5;
    }
    return 0;
}

bool Confirmed(int id, const std::wstring& layerName) {
    // The name has to be in slot 0 before SReplace fills the text in.
    SParam(0, layerName);
    std::wstring text = LayerStr(id);
    SReplace(text);
    return ShowDialog(text, DT_Information, DB_OKCancel) == DA_OK;
}

// The conversions build the new pixels aside and record only finished ones, so their window may
// cancel: the layer and the history then stay as they were.
struct TCancellableProgress {
    // Tied to a scope so that AfterProgress runs on every way out, early returns included. A copy
    // would run it a second time, hence the deleted copying.
    TCancellableProgress() { BeforeProgress(true); }
    ~TCancellableProgress() { AfterProgress(); }
    TCancellableProgress(const TCancellableProgress&) = delete;
    TCancellableProgress& operator=(const TCancellableProgress&) = delete;
};

// A reworking of the engine's own under a whole-layer record, made once its pixels are whole (it
// can no longer stop from there); a record that cannot be kept leaves the layer alone.
template <typename Rework>
bool ConvertRecorded(CMangaEvent& event, CMangaEngine& page, const char* label, Rework rework) {
    // Starts false and is set only by the callback, so a rework that succeeds without calling
    // record still counts as failed.
    bool recorded = false;
    const auto record = [&] {
        // Cancelling ends before the push: a cancel after it would leave an undo step for a change
        // that never finished.
        DisableCancelProgress();
        return recorded = event.Undo()->PushUndoLayer(page.ActiveLayer(), page.ActiveIndex(), label);
    };
    const TCancellableProgress window;
    // The rework must stand first, since recorded gets its value while it runs; the other way
    // round the rework would never start.
    return rework(record) && recorded;
}

} // namespace

bool ConvertActiveLayer(CMangaEvent& event, TLayerConversion kind, TBpp32 foreground,
                        TProgressCallback progress) {
    CMangaEngine* page = event.Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer || !Confirmed(QuestionId(kind), layer->prop.name)) return false;
    // The three bit-depth conversions give no result here, so success is read from the undo
    // revision: if it hasn't moved by the end, nothing was recorded and the answer is false.
    const uint64_t revision = event.Undo()->m_revision;
    switch (kind) {
    case TLayerConversion::To1bpp: {
        const TCancellableProgress window;
        EventLayerConvert1(&event, progress);
        break;
    }
    case TLayerConversion::To8bpp: {
        bool applyColour = false;
        // Asked only of a 1-bit layer, and the whole colour word is compared: 0xFF000000 skips the
        // question, 0xFFFF0000 asks it. Any answer but DA_No applies the colour.
        if (layer->type == Layer1bpp && layer->prop.color.Word() != 0xFF000000)
            applyColour = ShowDialog(LayerStr(2), DT_Information, DB_YesNo) != DA_No;
        // Opened after the second question, so that dialog is not shown inside a progress run.
        const TCancellableProgress window;
        EventLayerConvert8(&event, applyColour, progress);
        break;
    }
    case TLayerConversion::To32bpp: {
        const TCancellableProgress window;
        EventLayerConvert32(&event, progress);
        break;
    }
    case TLayerConversion::FixHalftone:
        return ConvertRecorded(event, *page, "Layer (fix)", [&](const auto& record) {
            return page->ConvertFixHalftone(progress, record);
        });
    case TLayerConversion::Opaque:
        return ConvertRecorded(event, *page, "Layer (Opaque)", [&](const auto& record) {
            return page->ConvertLayerDisableAlpha(progress, record);
        });
    case TLayerConversion::Lineart:
        // The lines take the colour at full opacity whatever alpha came in; foreground is a copy,
        // so the caller's colour stays as it is.
        foreground.a = 255;
        return ConvertRecorded(event, *page, "Layer (Lineart)", [&](const auto& record) {
            return page->ConvertLayerBright(foreground, progress, record);
        });
    }
    return event.Undo()->m_revision != revision;
}

bool RasterizeActiveLayer(CMangaEvent& event) {
    CMangaEngine* page = event.Page();
    CMangaLayer* source = page ? page->ActiveLayer() : nullptr;
    // Room in the stack is checked before drawing, so a full page costs no rendering.
    if (!source || (source->type != LayerVector && source->type != LayerFolder) || !page->CanAddLayer())
        return false;
    const CWaitCursor wait;
    // The objects are drawn into an image of the page; a folder's composite sizes its own.
    CImageTile32 image;
    const bool drawn = source->type == LayerVector
                           ? image.Resize(page->width, page->height) && source->RenderObjects(image, nullptr)
                           : page->rasterPart->RasterizeFolder(&image, source);
    if (!drawn) return false;
    // Taken before AddLayer32 because adding moves the active index; the way back below needs the
    // old one.
    const int previous = page->ActiveIndex();
    const int parent = source->parentId;
    const bool folder = source->type == LayerFolder;
    int index = -1;
    CMangaLayer* added = page->AddLayer32(&index, !folder, false);
    if (!added) return false;
    // The folder's picture sits beside it, not among the members it was made from.
    if (folder) added->parentId = parent;
    const bool recorded = event.Undo()->PushUndoLayerAdd(page->ActiveIndex(), "Layer (Rasterize)");
    // The record comes before the pixels, so a failed copy has a step to drop while a failed
    // record has none. The undoing then runs backwards: record, layer, active index.
    if (!recorded || !added->img32.Copy(image)) {
        if (recorded) event.Undo()->DropNewest();
        page->RemoveLayer(index);
        page->SetActive(previous);
        return false;
    }
    CMangaAfter::LayerEdit(event.View(), added);
    return true;
}

TStretchSize StretchSize(double width, double height) {
    // Far outside the page limits a number only needs to stay outside them.
    const auto round = [](double v) { return int(std::lround(std::clamp(v, -1e6, 1e6))); };
    // The clamp also keeps lround within the range of int: 100.5 gives 101, and 1e9 gives 1000000,
    // which ForceResolution then brings within the limits in place.
    TStretchSize size{round(width), round(height)};
    ForceResolution(size.width, size.height);
    return size;
}

std::optional<std::wstring> StretchQuestion(TStretchSize before, TStretchSize after) {
    // Multiplied in 64 bits, as 50000 x 50000 is 2500000000 and overflows an int. Only the area
    // counts: 1000 x 1000 to 2000 x 500 asks nothing, though the width doubles.
    if (int64_t(after.width) * after.height <= int64_t(before.width) * before.height) return std::nullopt;
    return S(MsgExpandQuestion) + L"\n\n" + std::to_wstring(after.width) + L" px * " +
           std::to_wstring(after.height) + L" px";
}

bool StretchActiveLayer(CMangaEvent& event, TStretchSize size, TProgressCallback progress) {
    CMangaEngine* page = event.Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return false;
    const TStretchSize before{layer->Width(), layer->Height()};
    // Both sides are divisors in the scale factors below.
    if (before.width <= 0 || before.height <= 0) return false;
    if (const std::optional<std::wstring> question = StretchQuestion(before, size))
        if (ShowDialog(*question, DT_Information, DB_OKCancel) != DA_OK) return false;
    if (size.width == before.width && size.height == before.height) return false;
    // The stretched pixels are built aside and recorded once whole, like the conversions'.
    bool scaled = false;
    {
        const TCancellableProgress window;
        // The factors are per axis and computed as doubles: 200 to 300 pixels gives 1.5, where
        // integer division would give 1.
        scaled = layer->Resample(
            double(size.width) / before.width, double(size.height) / before.height, false, progress, [&] {
                DisableCancelProgress();
                return event.Undo()->PushUndoLayer(layer, page->ActiveIndex(), "Layer (Resize)");
            });
    }
    if (!scaled) return false;
    CMangaAfter::LayerEdit(event.View(), layer);
    return true;
}

bool SwitchLayerMask(CMangaEvent& event, bool stencil) {
    CMangaEngine* page = event.Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    // Pushed while prop still holds the old values; if the push fails, nothing is changed.
    if (!layer || !event.Undo()->PushUndoLayerProp(page->ActiveIndex(), layer->prop, "Mask")) return false;
    TMangaLayerProp& prop = layer->prop;
    // With a mask on (type 0), a stencil call makes it type 1 and leaves masking on; a second
    // stencil call turns masking off.
    const int kind = stencil ? 1 : 0;
    if (!prop.masking) {
        prop.masking = true;
        prop.maskingType = kind;
    } else if (prop.maskingType == kind) {
        prop.masking = false;
    } else {
        prop.maskingType = kind;
    }
    if (event.View()) event.View()->AddDirty();
    page->Edit();
    return true;
}

} // namespace kiln
