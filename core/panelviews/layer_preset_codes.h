#pragma once
// The layer panel's eight custom layer presets as data: what one records of a layer (its kind
// and blend mode by codes of their own, opacity, display colour, draft flag, screen tone and
// mask, under a name), their keys in the "LayerWindow" settings folder, their labels, and the
// layer a preset adds. No Qt: the menus and the save dialog are layer_presets.h.
#include "core/image/pixel_types.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiln {

class CConfigFile;
class CMangaEngine;
class CMangaLayer;
class CMangaUndo;

// A slot is defined when its name is not empty.
struct TLayerPreset {
    // 0 1-bit, 1 8-bit, 2 32-bit, 3 vector, 4 folder.
    uint8_t kind = 0;
    // Blend code; 0 keeps the mode a new layer starts with.
    uint8_t mode = 0;
    uint8_t alpha = 255;
    TBpp32 color = Bpp32(0xFF000000);
    bool draft = false;
    bool halftoneEnabled = false;
    int32_t halftoneLine = 60;
    // 0 none, 1 mask, 2 stencil.
    int32_t mask = 0;
    std::wstring name;

    bool Defined() const { return !name.empty(); }
};

constexpr int kLayerPresetCount = 8;
using TLayerPresets = std::array<TLayerPreset, kLayerPresetCount>;

// The settings folder the presets share with the layer panel's window keys.
inline constexpr const char* kLayerWindowFolder = "LayerWindow";

// Every key found replaces its field (byte fields keep the low 8 bits); the colour is opaque.
void ReadLayerPresets(CConfigFile& file, TLayerPresets& presets);
// The keys of the defined slots only.
void WriteLayerPresets(CConfigFile& file, const TLayerPresets& presets);

// "&3 Ink" with the accelerator, "Ink" without; "Undefined2" for an undefined slot 2 either way.
std::wstring LayerPresetLabel(const TLayerPresets& presets, int slot, bool accelerator);
// The slot a save offers first: the first undefined one, slot 0 when all are defined.
int FirstFreeLayerPreset(const TLayerPresets& presets);
// The layer's kind, opacity and blend mode as the save dialog's status line shows them:
// "32bpp 100% [Normal] ...".
std::wstring LayerPresetSummary(const CMangaLayer& layer);

// A fresh preset holding the layer's settings under the name.
TLayerPreset LayerPresetFrom(const CMangaLayer& layer, const std::wstring& name);
// Adds a layer of the preset's kind above the active layer (into the active open folder), with
// one record "Layer Add", and gives it the preset's settings; false, nothing changed, when the
// kind is unknown, the stack is full or the record cannot be kept.
bool AddPresetLayer(CMangaEngine& page, CMangaUndo& undo, const TLayerPreset& preset);

} // namespace kiln
