/*
 * Translates between a layer's screen-tone values and the state of the dialog controls, in both
 * directions.
 */
#include "app/layerpanels/halftone_controls.h"

#include "app/widgets/number_field.h"

namespace kiln {

THalftoneControls HalftoneControlsOf(const TMangaLayerProp& prop) {
    THalftoneControls c;
    c.checked = prop.halftoneType != HalftoneNone;
    c.lines = std::to_wstring(prop.halftoneLine);
    // A layer without screen tone shows row 0, the same as dots.
    c.typeIndex = prop.halftoneType == HalftoneYLine ? 2 : prop.halftoneType == HalftoneXLine ? 1 : 0;
    return c;
}

// On false neither output is written. With the tone off the count must still be valid and is
// stored; "0" and "100001" both fail.
bool HalftoneFromControls(const THalftoneControls& controls, THalftoneType* type, int* lines) {
    int v = 0;
    // The layer raises small counts to its minimum; zero and below are typing slips.
    if (!ReadInteger(controls.lines, &v) || v <= 0 || v > 100000) return false;
    *lines = v;
    if (!controls.checked) {
        *type = HalftoneNone;
        return true;
    }
    static constexpr THalftoneType kTypes[] = {HalftoneCircle, HalftoneXLine, HalftoneYLine};
    const int i = controls.typeIndex;
    *type = i >= 0 && i < 3 ? kTypes[i] : HalftoneCircle;
    return true;
}

} // namespace kiln
