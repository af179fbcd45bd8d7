/*
 * Holds a two-axis offset by passing the typed text and chosen units to a CUnitSizeManager, with X
 * as its width and Y as its height.
 */
#include "app/projects/move_amount_model.h"

namespace kiln {

// m_sizes works on these fields through their addresses, so Init must run before Load sets a
// value.
CMoveAmountModel::CMoveAmountModel() {
    m_sizes.Init(&xEdit, &unitX, &yEdit, &unitY);
    Load(m_dpi);
}

void CMoveAmountModel::Load(int dpi) {
    m_dpi = dpi > 0 ? dpi : 600;
    m_sizes.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitPixel, 0, 0, m_dpi);
}

// The text goes into the field first, because the handler gets only the resolution and reads the
// rest from there.
void CMoveAmountModel::XKeyUp(const std::wstring& text) {
    xEdit.shown = text;
    m_sizes.OnWidthKeyUp(m_dpi);
}

void CMoveAmountModel::YKeyUp(const std::wstring& text) {
    yEdit.shown = text;
    m_sizes.OnHeightKeyUp(m_dpi);
}

void CMoveAmountModel::SelectUnitX(int unit) {
    unitX.index = unit;
    m_sizes.OnSelectUnitX(m_dpi);
}

void CMoveAmountModel::SelectUnitY(int unit) {
    unitY.index = unit;
    m_sizes.OnSelectUnitY(m_dpi);
}

} // namespace kiln
