// The workspace's layer stack: adds, deletes, moves and merges through the layer panel's
// commands, and the layer properties with their records.
#include "core/panelviews/developer_facade.h"

#include "core/commands/layer_add_command.h"
#include "core/commands/layer_insert_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "core/engine/manga_layer.h"

#include <algorithm>

namespace kiln {

void VOroveDuriro::AddLayer(int code) {
    PutBackTransform();
    EventLayerAdd(event.get(), code);
}

void VOroveDuriro::AddLayer32() {
    AddLayer(32);
}
void VOroveDuriro::AddLayer1() {
    AddLayer(1);
}
void VOroveDuriro::AddLayer8() {
    AddLayer(8);
}
void VOroveDuriro::AddLayerMask() {
    AddLayer(-4);
}
void VOroveDuriro::AddLayerStencil() {
    AddLayer(-5);
}
void VOroveDuriro::AddLayerFolder() {
    AddLayer(0);
}
void VOroveDuriro::AddLayerText() {
    AddLayer(-2);
}

void VOroveDuriro::DeleteLayer() {
    PutBackTransform();
    EventLayerRemove(event.get());
}
void VOroveDuriro::LayerDuplicate() {
    PutBackTransform();
    EventLayerDuplicate(event.get());
}
void VOroveDuriro::LayerUpper() {
    PutBackTransform();
    EventLayerInsertUpper(view.get(), undo.get());
}
void VOroveDuriro::LayerLower() {
    PutBackTransform();
    EventLayerInsertLower(view.get(), undo.get());
}

void VOroveDuriro::LayerMergeDown() {
    PutBackTransform();
    const int active = engine->ActiveIndex();
    if (active <= 0 || !engine->LayerAt(active) || !engine->LayerAt(active - 1)) return;
    // A pair the page refuses to merge would leave a record that restores nothing.
    if (!engine->CanMergeDownLayer()) return;
    if (!undo->PushUndoLayerMerge(engine->LayerAt(active), active, engine->LayerAt(active - 1), active - 1,
                                  false, ""))
        return;
    if (!engine->MergeDownLayer(active)) {
        undo->DropNewest();
        return;
    }
    view->AddDirty();
}

void VOroveDuriro::LayerMergeFolder() {
    PutBackTransform();
    // Another layer would leave a record of a merge that never happened.
    if (!engine->CanMergeFolder()) return;
    const CMangaLayer* folder = engine->ActiveLayer();
    if (!undo->PushUndoCore(*engine, "")) return;
    engine->MergeFolder();
    // The folder is still there when its composite could not be made.
    if (engine->ActiveLayer() == folder) undo->DropNewest();
}

int VOroveDuriro::GetLayerBpp(int index) const {
    switch (engine->LayerAt(index)->type) {
    case Layer1bpp:
        return 1;
    case Layer8bpp:
        return 8;
    case Layer32bpp:
        return 32;
    case LayerFolder:
        return 0;
    default:
        return -1;
    }
}

namespace {

// The setters' three ways: the record first when it takes one, the whole page dirty after
// when it shows.
enum TPropStep : int { PropRecorded = 1, PropShown = 2 };

// No effect, then the two watercolour edges.
constexpr int kNoEffect = 0;
constexpr int kLastEffect = 2;

} // namespace

bool VOroveDuriro::PushLayerProp(int index) {
    // The record names the layer it restores, which need not be the active one.
    return undo->PushUndoLayerProp(index, engine->LayerAt(index)->prop, "");
}

template <class Change> void VOroveDuriro::ChangeLayer(int index, int steps, Change change) {
    if ((steps & PropRecorded) && !PushLayerProp(index)) return;
    change(*engine->LayerAt(index));
    if (steps & PropShown) view->AddDirty();
}

void VOroveDuriro::SetLayerVisible(int index, bool visible) {
    ChangeLayer(index, PropShown, [&](CMangaLayer& l) { l.prop.visible = visible; });
}
bool VOroveDuriro::GetLayerVisible(int index) const {
    return engine->LayerAt(index)->prop.visible;
}

void VOroveDuriro::SetLayerAlpha(int index, int alpha) {
    ChangeLayer(index, PropRecorded | PropShown,
                [&](CMangaLayer& l) { l.prop.alpha = uint8_t(std::clamp(alpha, 0, 255)); });
}
int VOroveDuriro::GetLayerAlpha(int index) const {
    return engine->LayerAt(index)->prop.alpha;
}

void VOroveDuriro::SetLayerBlend(int index, int mode) {
    // The compositor picks its blend by this number: one it does not know is refused.
    if (mode < ModeThrough || mode > ModeLuminosity) return;
    ChangeLayer(index, PropRecorded | PropShown, [&](CMangaLayer& l) { l.prop.mode = TLayerMode(mode); });
}
int VOroveDuriro::GetLayerBlend(int index) const {
    return engine->LayerAt(index)->prop.mode;
}

void VOroveDuriro::SetLayerColor(int index, TBpp32 color) {
    ChangeLayer(index, PropRecorded, [&](CMangaLayer& l) { l.prop.color = color; });
}
TBpp32 VOroveDuriro::GetLayerColor(int index) const {
    return engine->LayerAt(index)->prop.color;
}

void VOroveDuriro::SetLayerName(int index, const std::wstring& name) {
    ChangeLayer(index, PropRecorded, [&](CMangaLayer& l) { l.prop.name = name; });
}
std::wstring VOroveDuriro::GetLayerName(int index) const {
    return engine->LayerAt(index)->prop.name;
}

void VOroveDuriro::SetLayerClipping(int index, bool clipping) {
    ChangeLayer(index, PropRecorded | PropShown, [&](CMangaLayer& l) { l.prop.clipping = clipping; });
}
bool VOroveDuriro::GetLayerClipping(int index) const {
    return engine->LayerAt(index)->prop.clipping;
}

void VOroveDuriro::SetLayerLockAlpha(int index, bool lock) {
    ChangeLayer(index, PropRecorded, [&](CMangaLayer& l) { l.prop.protectAlpha = lock; });
}
bool VOroveDuriro::GetLayerLockAlpha(int index) const {
    return engine->LayerAt(index)->prop.protectAlpha;
}

void VOroveDuriro::SetLayerEffect(int index, int type, int pixels) {
    if (type < kNoEffect || type > kLastEffect) return;
    ChangeLayer(index, PropRecorded | PropShown, [&](CMangaLayer& l) {
        l.SetEffectType(type);
        l.SetEffectWcPixel(pixels);
        l.OnUpdate();
    });
}
int VOroveDuriro::GetLayerEffectType(int index) const {
    return engine->LayerAt(index)->prop.effect;
}
int VOroveDuriro::GetLayerEffectPx(int index) const {
    return engine->LayerAt(index)->prop.wcEdgePx;
}

void VOroveDuriro::SetFolderOpen(int index, bool open) {
    engine->LayerAt(index)->SetOpenFolder(open);
}
bool VOroveDuriro::GetFolderOpen(int index) const {
    return engine->LayerAt(index)->OpenFolder();
}

bool VOroveDuriro::GetLayerMasking(int index) const {
    return engine->LayerAt(index)->prop.masking;
}
int VOroveDuriro::GetLayerMaskingType(int index) const {
    return engine->LayerAt(index)->prop.maskingType;
}

} // namespace kiln
