/*
 * Carries the drawing properties of a shape between an object and the dialog's controls, both
 * ways. GetStyle must run first, because it also decides which controls are enabled, and SetStyle
 * later relies on its roundEnabled to know whether rounding may be written. The line width travels
 * apart from the controls, as pixels handed to SetStyle.
 */
#include "app/layerpanels/object_property_form.h"

#include "app/widgets/number_field.h"
#include "core/base/opacity_percent.h"
#include "core/engine/manga_vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

void CObjectPropertyForm::GetStyle(const CMangaVector& object) {
    const TMangaVectorProp& prop = object.m_prop;
    TObjectPropertyControls& c = controls;
    c.name = prop.m_name;
    c.alpha = prop.m_alpha;
    c.aaEnabled = prop.m_type != VectorRect;
    c.aaChecked = prop.m_aa;
    c.color = prop.m_color;
    c.lineWidthEnabled = prop.LineWidthEnabled();
    const bool roundable = prop.Roundable();
    c.roundEnabled = roundable;
    c.roundChecked = roundable && prop.m_round;
    // A rectangle's anti-alias box, disabled above, comes back once its corners are rounded.
    if (c.roundChecked) c.aaEnabled = true;
    c.roundRateEnabled = roundable;
    c.roundRate = int(std::lround(prop.m_roundRate * 100.0));
}

void CObjectPropertyForm::SetStyle(TMangaVectorProp& prop, double lineWidthPixels) const {
    prop.m_alpha = uint8_t(std::clamp(controls.alpha, 0, 255));
    prop.m_aa = controls.aaChecked;
    prop.m_color = controls.color;
    if (prop.LineWidthEnabled()) prop.m_lineWidth = int32_t(std::lround(lineWidthPixels));
    if (controls.roundEnabled) {
        prop.m_round = controls.roundChecked;
        prop.m_roundRate = controls.roundRate / 100.0;
    }
}

void CObjectPropertyForm::RoundClicked(bool checked) {
    controls.roundChecked = checked;
    controls.aaEnabled = checked;
}

std::wstring CObjectPropertyForm::AlphaLabel() const {
    return std::to_wstring(OpacityPercent(controls.alpha)) + L"%";
}

std::optional<int> CObjectPropertyForm::StepLineWidth(const std::wstring& text, bool up, int unit) {
    int value = 0;
    if (unit != 0 || !ReadInteger(text, &value)) return std::nullopt;
    // The sum is taken in 64 bits so that 2147483647 stepped up clamps instead of overflowing; 1
    // stepped down gives 0 and comes back as 1.
    const int64_t next = int64_t(value) + (up ? 1 : -1);
    return int(std::clamp<int64_t>(next, 1, INT32_MAX));
}

} // namespace kiln
