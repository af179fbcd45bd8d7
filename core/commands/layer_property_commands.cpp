/*
 * Writes single layer properties and runs depth conversions on the active layer, each under an
 * undo record. The switches and the opacity go through SetProperty, which takes a pointer to the
 * property's field and chooses between a record for one layer and one for several. The conversions
 * go through Convert, which hands the page a callback that pushes the record when the page calls
 * it.
 */
#include "core/commands/layer_property_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_view_base.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

#include <string>

namespace kiln {

namespace {

// One property of TMangaLayerProp written to the active layer, or to every selected layer
// that may take it, under one record; false when nothing was written.
template <class Value, class Takes>
bool SetProperty(const TCommandTarget& t, Value TMangaLayerProp::*field, Value value, const char* one,
                 const char* many, Takes takes) {
    CMangaEngine& page = *t.page;
    // With one layer selected the active layer is written directly and takes is not asked. Any
    // other count goes through the list, where an empty one writes nothing and answers false.
    if (page.layers.selected_count() == 1) {
        if (!t.undo->PushUndoLayerProp(t.index, t.layer->prop, one)) return false;
        t.layer->prop.*field = value;
        return true;
    }
    const std::vector<int> indexes = SelectedLayers(page);
    if (indexes.empty() || !t.undo->PushUndoLayerProps(page, indexes, many)) return false;
    // The record covers all the listed layers, while takes may pass over some of them; those keep
    // their value, and the answer is true all the same.
    for (int index : indexes)
        if (takes(index)) page.LayerAt(index)->prop.*field = value;
    return true;
}

// The form for properties that every selected layer accepts.
template <class Value>
bool SetProperty(const TCommandTarget& t, Value TMangaLayerProp::*field, Value value, const char* one,
                 const char* many) {
    return SetProperty(t, field, value, one, many, [](int) { return true; });
}

// The layer's record is pushed only once the new pixels are whole: a conversion stopped on the
// way leaves the history as it was, redo steps and all. From the record on it can no longer stop.
template <class Conversion> void Convert(CMangaEvent* event, const char* label, Conversion convert) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    CWaitCursor wait;
    const auto record = [&] {
        // Cancelling is switched off before the push, because a stop after it would leave a record
        // for a conversion that did not happen.
        DisableCancelProgress();
        return t.undo->PushUndoLayer(t.layer, t.index, label);
    };
    // The page counts as edited only when the conversion went through. The callback refers to
    // locals of this function, so it must not be kept beyond this call.
    if (convert(*t.page, t.layer, record)) t.page->Edit();
}

} // namespace

void EventLayerClipping(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    CWaitCursor wait;
    const CMangaEngine& page = *t.page;
    // The new value is worked out once from the active layer: if that one is clipped and two other
    // selected layers are not, all three end up unclipped, provided their rows show. Repaint and
    // edit mark are skipped when no record was kept.
    if (!SetProperty(t, &TMangaLayerProp::clipping, !t.layer->prop.clipping, "Clipping", "Clipping2",
                     [&](int index) { return page.LayerVisibleUI(index); }))
        return;
    t.view->AddDirty();
    t.page->Edit();
}

void EventLayerProtectAlpha(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    // The negation reads the property of the active layer, so the null test has to come first.
    if (t.layer)
        SetProperty(t, &TMangaLayerProp::protectAlpha, !t.layer->prop.protectAlpha, "ProtectAlpha",
                    "ProtectAlpha2");
}

void EventLayerLocked(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (t.layer) SetProperty(t, &TMangaLayerProp::locked, !t.layer->prop.locked, "Locked", "Locked2");
}

void EventLayerAlpha(CMangaEvent* event, uint8_t opacity) {
    const TCommandTarget t = CommandTarget(event);
    if (t.layer) SetProperty(t, &TMangaLayerProp::alpha, opacity, "Opacity", "Opacity2");
}

void EventLayerConvert1(CMangaEvent* event, TProgressCallback progress) {
    // The callback's type is a lambda's and has no name, hence the auto parameter; the same holds
    // for the other two depths.
    Convert(event, "Layer (to 1bpp)", [&](CMangaEngine& page, CMangaLayer* layer, const auto& record) {
        return page.ConvertLayerTo1bpp(layer, progress, record);
    });
}

void EventLayerConvert8(CMangaEvent* event, bool keepColour, TProgressCallback progress) {
    Convert(event, "Layer (to 8bpp)", [&](CMangaEngine& page, CMangaLayer* layer, const auto& record) {
        return page.ConvertLayerTo8bpp(layer, keepColour, progress, record);
    });
}

void EventLayerConvert32(CMangaEvent* event, TProgressCallback progress) {
    Convert(event, "Layer (to 32bpp)", [&](CMangaEngine& page, CMangaLayer* layer, const auto& record) {
        return page.ConvertLayerTo32bpp(layer, progress, record);
    });
}

} // namespace kiln
