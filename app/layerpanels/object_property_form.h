#pragma once
// The plain half of the object property dialog: what its controls show for a rectangle,
// polygon, ellipse, frame, line or stroke object, and the properties they stand for. The dialog
// writes the controls into the active object as the artist changes them; its caller keeps the
// properties from before, to record them on OK or put them back on Cancel.
#include "core/engine/manga_vector_prop.h"

#include <optional>
#include <string>

namespace kiln {

class CMangaVector;

struct TObjectPropertyControls {
    std::wstring name;
    // The opacity slider, 0..255.
    int alpha = 255;
    TBpp32 color = Bpp32(0xFFFFFFFF);
    bool aaEnabled = true;
    bool aaChecked = true;
    bool lineWidthEnabled = false;
    bool roundEnabled = false;
    bool roundChecked = false;
    bool roundRateEnabled = false;
    // The round rate's up-down, per cent.
    int roundRate = 100;
};

class CObjectPropertyForm {
public:
    // The controls from the object; a rectangle anti-aliases only with round corners.
    void GetStyle(const CMangaVector& object);
    // The controls into the properties; the line width (pixels) only for kinds that have one,
    // the rounding only while its box is enabled. The name is the caller's.
    void SetStyle(TMangaVectorProp& prop, double lineWidthPixels) const;
    // The Round box clicked: anti-alias follows it.
    void RoundClicked(bool checked);
    // "51%" for 130: the slider in per cent, rounded.
    std::wstring AlphaLabel() const;
    // The line width's arrows: the edit's whole number one up or down, at least 1; nothing
    // unless the unit is pixels (0) and the edit holds a whole number.
    static std::optional<int> StepLineWidth(const std::wstring& text, bool up, int unit);

    TObjectPropertyControls controls;
};

} // namespace kiln
