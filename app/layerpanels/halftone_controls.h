#pragma once
// The three screen-tone controls that the layer property and halftone dialogs share: on or off,
// the lines per inch as typed, and the kind (dots, row lines, column lines), with the layer
// values they stand for.
#include "core/engine/manga_layer_prop.h"

#include <string>

namespace kiln {

struct THalftoneControls {
    bool checked = false;
    std::wstring lines = L"60";
    int typeIndex = 0; // 0 dots, 1 row lines, 2 column lines
};

// What the controls show for a layer's screen tone.
THalftoneControls HalftoneControlsOf(const TMangaLayerProp& prop);
// The screen tone the controls ask for; false when the line count is not a positive whole number.
bool HalftoneFromControls(const THalftoneControls& controls, THalftoneType* type, int* lines);

} // namespace kiln
