#pragma once
// The named integer parameters of a brush (up to ten) that its kind or its script defines:
// the brush parameter panel shows them as sliders, or as check boxes when the range is 0..1,
// greyed while their enabler is not ticked or while they need several tip images and the
// brush has one.
#include <cstdint>
#include <string>

namespace kiln {

class CBrushProperty {
public:
    static constexpr int kMax = 10;

    int32_t count = 0;
    std::wstring names[kMax];
    int32_t values[kMax];
    int32_t minimums[kMax];
    int32_t maximums[kMax];
    int32_t offsets[kMax];  // added to the value when it is shown
    int32_t enablers[kMax]; // index of the check box that switches the parameter on; -1 always on
    bool needsTips[kMax];   // takes effect only when the brush has more than one tip image

    CBrushProperty() { Clear(); }

    // Count 0 and every parameter at its defaults: "name", value 50, range 0..100.
    void Clear();
    // Parameter i (0..9, else nothing) at its defaults.
    void Clear(int i);
    // Range and value of parameter i (0..9, else nothing), offset 0, always on, no tips
    // needed; the name stays.
    void Init(int i, int minimum, int maximum, int value);
    // Brings every value into its range: first up to the minimum, then down to the maximum.
    void ForceValue();
    // Parameter i is a check box: range 0..1.
    bool TypeCheck(int i) const;
    bool IsChecked(int i) const { return TypeCheck(i) && values[i] == 1; }
};

// Values of the four tip-image kinds from the older file layout, which had no rotation angle,
// kept random rotation as a check box and gave the scatter kinds no rotate-along switch. The
// angle is inserted at its centre, random rotation becomes 0 or 100 and rotate-along is off.
// Only values change; a null property is ignored.
void ConvertBrushPropBitmap(CBrushProperty* p);
void ConvertBrushPropBitmapWc(CBrushProperty* p);
void ConvertBrushPropScatter(CBrushProperty* p);
void ConvertBrushPropScatterWc(CBrushProperty* p);

} // namespace kiln
