/*
 * Keeps a typed value and a track bar in step, with the text as the source both are read from.
 */
#include "app/layerpanels/homo_form.h"

#include "app/widgets/number_field.h"
#include "core/base/opacity_percent.h"
#include "core/image/color_helpers.h"

#include <algorithm>

namespace kiln {

void CHomoForm::Init(TBpp32 foreground) {
    m_text = std::to_wstring(255 - ARGB2Y2(foreground));
    SetBar(Value());
}

void CHomoForm::EditValueKeyUp(const std::wstring& typed) {
    m_text = typed;
    SetBar(Value());
}

void CHomoForm::SetBar(int position) {
    position = std::clamp(position, kBarMin, kBarMax);
    if (position == m_bar) return;
    m_bar = position;
    TrackBarChange();
}

void CHomoForm::TrackBarChange() {
    // Text that already reads as the bar's position stays as typed, so "007" does not turn into
    // "7".
    if (Value() != m_bar) m_text = std::to_wstring(m_bar);
}

int CHomoForm::Value() const {
    int v = 0;
    // Unreadable text counts as 255, and so does "300".
    return ReadInteger(m_text, &v) ? std::clamp(v, 0, 255) : 255;
}

int CHomoForm::Per() const {
    return OpacityPercent(Value());
}

} // namespace kiln
