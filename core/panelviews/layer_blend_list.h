#pragma once
// The blend-mode list of the layer panel and of the layer property dialog: the modes in their
// own order, pass-through only for a folder, so the list index and the mode differ by one for
// every other layer. Also the percentage text of an opacity.
#include "core/engine/layer_types.h"

#include <string>
#include <vector>

namespace kiln {

// The list's texts in the current language: twenty for a folder, nineteen without
// pass-through for any other layer.
std::vector<std::wstring> BlendListTexts(bool folder);
// The list index of a layer's mode: -1 (nothing shown) for a pass-through that is not a folder.
int LayerMode2Index(TLayerType type, TLayerMode mode);
// The mode at a list index; an index outside the list gives ModeNormal.
TLayerMode Index2LayerMode(int index, bool folder);
// An opacity 0..255 as whole percent, truncated: 254 reads "99%".
std::string Per(int value);

} // namespace kiln
