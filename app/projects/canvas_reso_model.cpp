/*
 * Keeps two size fields, their units and the resolution text in step through one CUnitSizeManager.
 * Each edit is stored in its public field first, then the manager is called with the resolution
 * read afresh from dpiText. A typed side then pulls the other along through FollowAspect.
 */
#include "app/projects/canvas_reso_model.h"

namespace kiln {

namespace {

constexpr int kFallbackDpi = 600;

} // namespace

int ConversionDpi(const std::wstring& text) {
    int dpi = 0;
    // A resolution of 0 or less would turn every centimetre into no pixel at all.
    return ReadInteger(text, &dpi) && dpi > 0 ? dpi : kFallbackDpi;
}

CCanvasResoModel::CCanvasResoModel(wchar_t separator) : widthEdit(separator), heightEdit(separator) {
    m_sizes.Init(&widthEdit, &unitX, &heightEdit, &unitY);
    m_sizes.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitPixel, 512, 512, kFallbackDpi);
}

void CCanvasResoModel::Load(double width, double height, int dpi, TMode mode) {
    // Comes before the sizes because Dpi() reads this text; a dpi of 0 is shown as "0" but
    // converts at 600.
    dpiText = std::to_wstring(dpi);
    m_sizes.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitPixel, width, height, Dpi());
    m_mode = mode;
    m_referenceWidth = width;
    m_referenceHeight = height;
}

void CCanvasResoModel::WidthKeyUp(const std::wstring& text) {
    widthEdit.shown = text;
    m_sizes.OnWidthKeyUp(Dpi());
    FollowAspect(true);
}

void CCanvasResoModel::HeightKeyUp(const std::wstring& text) {
    heightEdit.shown = text;
    m_sizes.OnHeightKeyUp(Dpi());
    FollowAspect(false);
}

void CCanvasResoModel::FollowAspect(bool fromWidth) {
    // Either reference side can be the divisor below, so both must be above 0.
    if (!aspect || m_referenceWidth <= 0 || m_referenceHeight <= 0) return;
    // With a reference of 800 x 400, a width of 200 pixels gives a height of 400 / 800 * 200 =
    // 100.
    if (fromWidth)
        m_sizes.SetY(m_referenceHeight / m_referenceWidth * Width(), Dpi());
    else
        m_sizes.SetX(m_referenceWidth / m_referenceHeight * Height(), Dpi());
}

void CCanvasResoModel::SelectUnitX(int unit) {
    unitX.index = unit;
    m_sizes.OnSelectUnitX(Dpi());
    unitY.index = unit;
    m_sizes.OnSelectUnitY(Dpi());
}

void CCanvasResoModel::SelectUnitY(int unit) {
    unitY.index = unit;
    m_sizes.OnSelectUnitY(Dpi());
    unitX.index = unit;
    m_sizes.OnSelectUnitX(Dpi());
}

void CCanvasResoModel::DpiKeyUp(const std::wstring& text) {
    dpiText = text;
    m_sizes.UpdateDpi(Dpi());
}

} // namespace kiln
