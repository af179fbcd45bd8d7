/*
 * Carries layer presets between three forms: the config file, the preset table and a page's
 * layers. Saving a layer turns its type, mode and masking into the small codes the file keeps, and
 * adding a layer from a preset turns them back, so each pair of conversions must stay in step.
 * Modes share one table for both directions, while kinds are matched by hand in two switches.
 * Reading and writing likewise rely on the same numbered keys for a slot.
 */
#include "core/panelviews/layer_preset_codes.h"

#include "core/panelviews/layer_blend_list.h"
#include "core/base/config_file.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/text/message_catalogue.h"

#include <algorithm>
#include <iterator>

namespace kiln {

namespace {

// The blend codes of the presets: an order of their own, kept by the stored files.
constexpr TLayerMode kPresetModes[] = {
    ModeNormal, ModeMul,        ModeAdd,   ModeInverse,    ModeOverlay, ModeScreen,    ModeThrough,
    ModeLight,  ModeDark,       ModeDiff,  ModeDodge,      ModeBurn,    ModeSoftLight, ModeHardLight,
    ModeHue,    ModeSaturation, ModeColor, ModeLuminosity, ModeDiv,     ModeExclusion,
};
constexpr int kPresetModeCount = int(std::size(kPresetModes));

// The code is the mode's place in the table, so ModeScreen gives 5. A mode missing from the table
// gives 0, the code of ModeNormal.
uint8_t PresetMode(TLayerMode mode) {
    const auto* found = std::find(std::begin(kPresetModes), std::end(kPresetModes), mode);
    return found == std::end(kPresetModes) ? 0 : uint8_t(found - std::begin(kPresetModes));
}

// These numbers must match the cases of AddByKind, which turns them back into layers.
uint8_t PresetKind(TLayerType type) {
    switch (type) {
    case Layer8bpp:
        return 1;
    case Layer32bpp:
        return 2;
    case LayerVector:
        return 3;
    case LayerFolder:
        return 4;
    default: // 1-bit, and the kinds a preset cannot add: 64-bit and text
        return 0;
    }
}

// The add call is handed index for the new layer's place, which the caller needs to take it out
// again. A kind outside 0 to 4 adds nothing and gives null.
CMangaLayer* AddByKind(CMangaEngine& page, int kind, int* index) {
    switch (kind) {
    case 0:
        return page.AddLayer1(index, true);
    case 1:
        return page.AddLayer8(index, true, 0);
    case 2:
        return page.AddLayer32(index, true, false);
    case 3:
        return page.AddLayerVector(index, true);
    case 4:
        return page.AddLayerFolder(index, true);
    default:
        return nullptr;
    }
}

// The word CustomLayerType with slot 3 becomes CustomLayerType3.
std::string Key(const char* word, int slot) {
    return word + std::to_string(slot);
}

// The number is read into an int that starts from the current value, and a failed read leaves the
// field alone, so the preset keeps what it held.
void ReadByte(CConfigFile& file, const std::string& key, uint8_t& field) {
    int value = field;
    if (ConfigGetNum(file, kLayerWindowFolder, key, value)) field = uint8_t(value);
}

} // namespace

void ReadLayerPresets(CConfigFile& file, TLayerPresets& presets) {
    for (int i = 0; i < kLayerPresetCount; ++i) {
        TLayerPreset& p = presets[size_t(i)];
        ReadByte(file, Key("CustomLayerType", i), p.kind);
        ReadByte(file, Key("CustomLayerMode", i), p.mode);
        ReadByte(file, Key("CustomLayerAlpha", i), p.alpha);
        ReadByte(file, Key("CustomLayerColorR", i), p.color.r);
        ReadByte(file, Key("CustomLayerColorG", i), p.color.g);
        ReadByte(file, Key("CustomLayerColorB", i), p.color.b);
        // The colour's alpha is not stored, so it is made opaque here; the layer's opacity has its
        // own key.
        p.color.a = 255;
        ConfigGetBool(file, kLayerWindowFolder, Key("CustomLayerDraft", i), p.draft);
        ConfigGetBool(file, kLayerWindowFolder, Key("CustomLayerHalftoneEnabled", i), p.halftoneEnabled);
        ConfigGetNum(file, kLayerWindowFolder, Key("CustomLayerHalftoneLine", i), p.halftoneLine);
        ConfigGetNum(file, kLayerWindowFolder, Key("CustomLayerMask", i), p.mask);
        ConfigGetStrW(file, kLayerWindowFolder, Key("CustomLayerName", i), p.name);
    }
}

void WriteLayerPresets(CConfigFile& file, const TLayerPresets& presets) {
    for (int i = 0; i < kLayerPresetCount; ++i) {
        const TLayerPreset& p = presets[size_t(i)];
        if (!p.Defined()) continue;
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerType", i), p.kind);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerMode", i), p.mode);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerAlpha", i), p.alpha);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerColorR", i), p.color.r);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerColorG", i), p.color.g);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerColorB", i), p.color.b);
        ConfigSetBool(file, kLayerWindowFolder, Key("CustomLayerDraft", i), p.draft);
        ConfigSetBool(file, kLayerWindowFolder, Key("CustomLayerHalftoneEnabled", i), p.halftoneEnabled);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerHalftoneLine", i), p.halftoneLine);
        ConfigSetNum(file, kLayerWindowFolder, Key("CustomLayerMask", i), p.mask);
        ConfigSetStrW(file, kLayerWindowFolder, Key("CustomLayerName", i), p.name);
    }
}

std::wstring LayerPresetLabel(const TLayerPresets& presets, int slot, bool accelerator) {
    const TLayerPreset& p = presets[size_t(slot)];
    // The placeholder shows the slot from 0 and the accelerator counts from 1: slot 0 reads
    // Undefined0 when empty, and &1 followed by the name when filled.
    if (!p.Defined()) return L"Undefined" + std::to_wstring(slot);
    return accelerator ? L"&" + std::to_wstring(slot + 1) + L" " + p.name : p.name;
}

int FirstFreeLayerPreset(const TLayerPresets& presets) {
    const auto free =
        std::find_if(presets.begin(), presets.end(), [](const TLayerPreset& p) { return !p.Defined(); });
    // With every slot taken the answer is also 0, so it does not by itself show that slot 0 is
    // free.
    return free == presets.end() ? 0 : int(free - presets.begin());
}

std::wstring LayerPresetSummary(const CMangaLayer& layer) {
    std::wstring kind;
    switch (layer.type) {
    case Layer1bpp:
        kind = L"1bpp ";
        break;
    case Layer8bpp:
        kind = L"8bpp ";
        break;
    case Layer32bpp:
        kind = L"32bpp ";
        break;
    case LayerVector:
        kind = L"Vector ";
        break;
    case LayerFolder:
        kind = L"Folder ";
        break;
    default:
        break;
    }
    const std::string percent = Per(layer.prop.alpha);
    // A 32bpp layer with alpha 254 starts the text with 32bpp 99%. Widening char by char works
    // because Per gives only digits and a percent sign.
    return kind + std::wstring(percent.begin(), percent.end()) + L" [" +
           S(TMangaString(int(MsgModeThrough) + int(layer.prop.mode))) + L"] ...";
}

TLayerPreset LayerPresetFrom(const CMangaLayer& layer, const std::wstring& name) {
    TLayerPreset p;
    p.name = name;
    p.kind = PresetKind(layer.type);
    p.mode = PresetMode(layer.prop.mode);
    p.alpha = layer.prop.alpha;
    p.draft = layer.prop.draft;
    p.color = layer.prop.color;
    // The masking type is stored one higher so that 0 can mean no mask: type 0 becomes 1 and type
    // 1 becomes 2.
    if (layer.prop.masking) p.mask = layer.prop.maskingType == 0 ? 1 : layer.prop.maskingType == 1 ? 2 : 0;
    if (layer.type == Layer8bpp) {
        p.halftoneEnabled = layer.prop.halftoneType != HalftoneNone;
        p.halftoneLine = layer.prop.halftoneLine;
    }
    return p;
}

// The order is add, record, then properties, so a failed record has only the bare layer to take
// out.
bool AddPresetLayer(CMangaEngine& page, CMangaUndo& undo, const TLayerPreset& preset) {
    const int previous = page.ActiveIndex();
    int index = -1;
    CMangaLayer* layer = AddByKind(page, preset.kind, &index);
    if (!layer) return false;
    // A record that cannot be kept takes the layer back out: no change without its record.
    if (!undo.PushUndoLayerAdd(page.ActiveIndex(), "Layer Add")) {
        page.RemoveLayer(index);
        // The earlier active index is set again, unless removing the layer left the page with
        // none.
        if (page.LayerCount() > 0) page.SetActive(previous);
        return false;
    }
    TMangaLayerProp& prop = layer->prop;
    // Code 0 and codes past the table leave the mode the new layer came with.
    if (preset.mode > 0 && preset.mode < kPresetModeCount) prop.mode = kPresetModes[preset.mode];
    prop.name = preset.name;
    prop.alpha = preset.alpha;
    prop.draft = preset.draft;
    if (preset.mask != 0) {
        prop.masking = true;
        // Reverses the shift made in LayerPresetFrom: 2 sets type 1, while 1 keeps the type the
        // new layer has.
        if (preset.mask == 2) prop.maskingType = 1;
    }
    // LayerPresetFrom stores a colour for every type, but only the 1bpp and 8bpp kinds take it
    // back.
    if (preset.kind == 0 || preset.kind == 1) prop.color = preset.color;
    if (preset.kind == 1 && preset.halftoneEnabled)
        layer->SetHalftone(HalftoneCircle, preset.halftoneLine, true);
    page.Edit();
    return true;
}

} // namespace kiln
