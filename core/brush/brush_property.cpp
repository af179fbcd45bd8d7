/*
 * Maintains the fixed table of brush parameters, stored as parallel arrays with one slot per
 * parameter, and converts value lists of an older layout. Setters ignore an index outside the
 * table. Each converter describes the new order as a list of TNewValue, which Relayout carries
 * out; the result matches the order BrushKindParams gives that kind.
 */
#include "core/brush/brush_property.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace kiln {

namespace {

bool InRange(int i) {
    return i >= 0 && i < CBrushProperty::kMax;
}

// One value of the new layout: old value `from` times `factor`, or `constant` when from is -1.
struct TNewValue {
    int from;
    int factor;
    int constant;
};

constexpr TNewValue Old(int i) {
    return {i, 1, 0};
}
constexpr TNewValue Percent(int i) {
    return {i, 100, 0};
}
constexpr TNewValue Fixed(int v) {
    return {-1, 0, v};
}

// Only values change, not ranges or names, and slots beyond the layout keep their value. A layout
// must not hold more than kMax entries.
void Relayout(CBrushProperty* p, std::initializer_list<TNewValue> layout) {
    if (!p) return;
    // The copy is needed because the layouts shift values upwards. For the bitmap kind slot 2
    // becomes 50 before slot 3 is made from old value 2; read in place, that would give 5000
    // instead of 0 or 100 for an old 0 or 1.
    int32_t old[CBrushProperty::kMax];
    for (int i = 0; i < CBrushProperty::kMax; ++i) old[i] = p->values[i];
    int i = 0;
    // Values come from files: a huge one saturates instead of overflowing.
    for (const TNewValue& v : layout)
        p->values[i++] =
            v.from < 0 ? v.constant
                       : int32_t(std::clamp<int64_t>(int64_t(old[v.from]) * v.factor, INT32_MIN, INT32_MAX));
}

} // namespace

void CBrushProperty::Clear() {
    count = 0;
    for (int i = 0; i < kMax; ++i) Clear(i);
}

void CBrushProperty::Clear(int i) {
    if (!InRange(i)) return;
    names[i] = L"name";
    values[i] = 50;
    minimums[i] = 0;
    maximums[i] = 100;
    offsets[i] = 0;
    enablers[i] = -1;
    needsTips[i] = false;
}

void CBrushProperty::Init(int i, int minimum, int maximum, int value) {
    // The name and count are left alone; the caller sets them.
    if (!InRange(i)) return;
    minimums[i] = minimum;
    maximums[i] = maximum;
    values[i] = value;
    offsets[i] = 0;
    enablers[i] = -1;
    needsTips[i] = false;
}

void CBrushProperty::ForceValue() {
    // Covers all kMax slots, not just the first count. Should a minimum exceed its maximum, the
    // second test wins and the maximum stays.
    for (int i = 0; i < kMax; ++i) {
        if (values[i] < minimums[i]) values[i] = minimums[i];
        if (values[i] > maximums[i]) values[i] = maximums[i];
    }
}

bool CBrushProperty::TypeCheck(int i) const {
    return InRange(i) && minimums[i] == 0 && maximums[i] == 1;
}

void ConvertBrushPropBitmap(CBrushProperty* p) {
    // The angle is inserted at 2 with its neutral 50, and the old value there moves to 3 as a
    // percentage. Run it once per brush: a second pass would shift and scale again.
    Relayout(p, {Old(0), Old(1), Fixed(50), Percent(2), Old(3), Old(4), Old(5)});
}

void ConvertBrushPropBitmapWc(CBrushProperty* p) {
    Relayout(p, {Old(0), Old(1), Fixed(50), Percent(2), Old(3), Old(4)});
}

void ConvertBrushPropScatter(CBrushProperty* p) {
    // Two entries are inserted after the three particle values, so old value 3 lands at 5, where 1
    // becomes 100, and the rest move up by two.
    Relayout(p, {Old(0), Old(1), Old(2), Fixed(0), Fixed(50), Percent(3), Old(4), Old(5), Old(6)});
}

void ConvertBrushPropScatterWc(CBrushProperty* p) {
    Relayout(p, {Old(0), Old(1), Old(2), Fixed(0), Fixed(50), Percent(3), Old(4), Old(5)});
}

} // namespace kiln
