/*
 * Fills a brush's parameter table from its kind, keeps sizes and ratios in range and forwards tip
 * picks to the shared tip set. SetType copies the table of BrushKindParams into property, slot by
 * slot. The pick methods all guard against a brush without tips and otherwise leave the choice and
 * the scale to the set.
 */
#include "core/brush/brush_info.h"

#include "core/base/random.h"
#include "core/brush/brush_kind_params.h"
#include "core/brush/stroke_material_multi.h"

#include <cmath>

namespace kiln {

namespace {

// Clamps into lo..hi; a value that is not a number becomes lo.
double ClampOrLow(double v, double lo, double hi) {
    // The negated test catches NaN, for which every comparison is false; a plain v < lo would let
    // it through.
    return !(v >= lo) ? lo : v > hi ? hi : v;
}

} // namespace

void CBrushInfo::SetType(TBrushType kind) {
    if (!IsBrushKind(kind) || kind == type) return;
    type = kind;
    const std::vector<TBrushParamSpec> params = BrushKindParams(kind);
    // Slots from count upwards are not cleared and keep what the previous kind left there.
    property.count = int32_t(params.size());
    for (int i = 0; i < property.count; ++i) {
        const TBrushParamSpec& p = params[i];
        property.names[i] = p.name;
        property.Init(i, p.minimum, p.maximum, p.value);
        // Init resets the offset, enabler and tip flag, so these three must be written after it.
        property.offsets[i] = p.offset;
        property.enablers[i] = p.enabler;
        property.needsTips[i] = p.needsTips;
    }
    if (kind == BrushScatter || kind == BrushBitmapWC || kind == BrushScatterWC) pressTrans = true;
}

void CBrushInfo::SetStatus(double newSize, bool widthByPressure, bool opacityByPressure, double ratio) {
    size = registeredSize = newSize;
    pressWidth = widthByPressure;
    pressTrans = opacityByPressure;
    minRatio = ratio;
}

double CBrushInfo::Control(double p) const {
    // pow of a negative base with a fractional exponent would give NaN.
    if (p < 0) return 0.0;
    // The straight curve, every brush's default: pow costs more than the rest of a small dab's
    // placement, and p to the power 1 is p exactly.
    return control == 1.0 ? p : std::pow(p, control);
}

void CBrushInfo::SetR(double r) {
    // Only the current size moves; registeredSize stays, whereas SetStatus sets both.
    size = ClampOrLow(r, kBrushMinSize, kBrushMaxSize);
}

void CBrushInfo::ForceR() {
    size = ClampOrLow(size, kBrushMinSize, kBrushMaxSize);
    registeredSize = ClampOrLow(registeredSize, kBrushMinSize, kBrushMaxSize);
}

void CBrushInfo::SetRMin(double ratio) {
    minRatio = ClampOrLow(ratio, 0.0, 1.0);
}

bool CBrushInfo::SoftEdgeEnabled() const {
    return type == BrushWC || type == BrushErase || type == BrushPattern;
}

bool CBrushInfo::ExtendType() const {
    // softEdge can still be set on a kind that has no soft edge, so the flag counts only together
    // with the kind test.
    return type == BrushAir || type == BrushBlur || type == BrushFinger || (softEdge && SoftEdgeEnabled());
}

int CBrushInfo::MaterialNum() const {
    return tips ? tips->Num() : 0;
}

CStrokeMaterial* CBrushInfo::FirstMaterial() const {
    return tips ? tips->SM() : nullptr;
}

CStrokeMaterial* CBrushInfo::IndexMaterial(int i, double* scale) const {
    return tips ? tips->IndexSM(i, scale) : nullptr;
}

CStrokeMaterial* CBrushInfo::RandomIndexMaterial(int a, int b, double* scale) const {
    if (!tips) return nullptr;
    // Unsigned addition wraps instead of overflowing. Only the sum matters: 2 and 3 seed the same
    // as 3 and 2.
    NSrand(uint32_t(a) + uint32_t(b));
    return tips->RandomSM(scale);
}

CStrokeMaterial* CBrushInfo::RandomMaterial(double* scale) const {
    return tips ? tips->RandomSM(scale) : nullptr;
}

CStrokeMaterial* CBrushInfo::OrderMaterial(double* scale) const {
    return tips ? tips->OrderSM(scale) : nullptr;
}

} // namespace kiln
