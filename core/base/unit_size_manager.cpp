/*
 * Keeps a width and a height in pixels and shows each as text in the unit chosen for it. Each side
 * holds its size, its unit and a base, the pixel count that stands for 100 percent. Typed text
 * goes through ReadNumber and PixelSize into the size; a change of unit goes the other way, from
 * the size through SizeStr into the text.
 */
#include "core/base/unit_size_manager.h"

#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/base/text_convert.h"
#include "core/base/units.h"

#include <cmath>

namespace kiln {

namespace {

// Widens byte by byte, which is right only for ASCII such as the number texts made here.
std::wstring Widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

// The pointers are kept and used by later calls, so the fields must outlive their use here; a null
// one is allowed.
void CUnitSizeManager::Init(CTextField* widthEdit, CChoiceField* widthUnit, CTextField* heightEdit,
                            CChoiceField* heightUnit) {
    m_x.edit = widthEdit;
    m_x.unitBox = widthUnit;
    m_y.edit = heightEdit;
    m_y.unitBox = heightUnit;
    if (widthUnit) widthUnit->SetItemIndex(0);
    if (heightUnit) heightUnit->SetItemIndex(0);
}

double CUnitSizeManager::PixelSize(double value, int dpi, int unit, bool isWidth) const {
    switch (unit) {
    case UnitPercent:
        // With a base of 800, 50 percent is 400 pixels, and SizeStr turns 400 back into 50.
        return value / 100.0 * (isWidth ? m_x.base : m_y.base);
    case UnitInch:
        return Inch2Pixel(value, dpi);
    case UnitCm:
        return Cm2Pixel(value, dpi);
    default:
        return value;
    }
}

std::string CUnitSizeManager::SizeStr(double pixels, int dpi, int unit, bool isWidth) const {
    switch (unit) {
    case UnitPixel:
        return IntToString(RoundToInt(pixels));
    case UnitCm:
        return DoubleToString(Pixel2Cm(pixels, dpi), 2);
    case UnitInch:
        return DoubleToString(Pixel2Inch(pixels, dpi), 2);
    case UnitPercent:
        return DoubleToString(pixels / (isWidth ? m_x.base : m_y.base) * 100.0, 2);
    default:
        return std::string();
    }
}

// Pixels are cut here but rounded in SizeStr: a size of 10.7 shows as 10. A unit outside the known
// ones leaves the text alone.
void CUnitSizeManager::Rewrite(TSide& side, int dpi) {
    if (!side.edit) return;
    if (side.unit == UnitPixel)
        side.edit->SetText(Widen(IntToString(TruncToInt(side.size))));
    else if (side.unit >= UnitCm && side.unit <= UnitPercent)
        side.edit->SetText(Widen(SizeStr(side.size, dpi, side.unit, IsWidth(side))));
}

void CUnitSizeManager::SetUnit(TSide& side, int unit, int dpi) {
    side.unit = unit;
    if (side.unitBox) side.unitBox->SetItemIndex(unit);
    Rewrite(side, dpi);
}

// The new text comes from the stored size, not from the old text, so switching units back and
// forth adds up no rounding errors.
void CUnitSizeManager::OnSelectUnit(TSide& side, int dpi) {
    if (!side.unitBox || side.unitBox->ItemIndex() == side.unit) return;
    side.unit = side.unitBox->ItemIndex();
    Rewrite(side, dpi);
}

// On false, value is left untouched.
bool CUnitSizeManager::ReadNumber(const TSide& side, double* value) {
    if (!side.edit) return false;
    std::string text = unicode_to_utf8(side.edit->Text());
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    double number = 0.0;
    // "inf" and "nan" parse, but no size can be infinite.
    if (!ParseDouble(text, number) || !std::isfinite(number)) return false;
    *value = number;
    return true;
}

// Unreadable text, such as a field just emptied, keeps the last size. The base stays too, so
// percentages still refer to the last SetValue.
void CUnitSizeManager::OnKeyUp(TSide& side, int dpi) {
    double number = 0.0;
    if (ReadNumber(side, &number)) side.size = PixelSize(number, dpi, side.unit, IsWidth(side));
}

void CUnitSizeManager::SetValue(TSide& side, int unit, double value, int dpi) {
    if (!side.unitBox || !side.edit) return;
    side.unit = unit;
    side.unitBox->SetItemIndex(unit);
    const double pixels = PixelSize(value, dpi, unit, IsWidth(side));
    side.size = pixels;
    side.base = pixels;
    side.edit->SetText(Widen(SizeStr(pixels, dpi, unit, IsWidth(side))));
}

void CUnitSizeManager::Set(int widthUnit, int heightUnit, double width, double height, int dpi) {
    SetX(widthUnit, width, dpi);
    SetY(heightUnit, height, dpi);
}

// Unlike SetValue, this leaves the base and the unit as they are.
void CUnitSizeManager::SetPixels(TSide& side, double pixels, int dpi) {
    side.size = pixels;
    if (side.edit) side.edit->SetText(Widen(SizeStr(pixels, dpi, side.unit, IsWidth(side))));
}

void CUnitSizeManager::SetDpi(int dpi) {
    SetX(m_x.size, dpi);
    SetY(m_y.size, dpi);
}

void CUnitSizeManager::UpdateDpi(int dpi) {
    double width = 0.0, height = 0.0;
    // Both numbers are read before anything changes, so one unreadable field leaves both sides as
    // they were.
    if (!ReadNumber(m_x, &width) || !ReadNumber(m_y, &height)) return;
    // A length in cm or inches keeps its number and gets a new pixel size; sides in pixels or
    // percent keep their size. SetDpi must come after this, as it passes on the stored sizes.
    for (auto [side, number] : {std::pair{&m_x, width}, std::pair{&m_y, height}}) {
        if (side->unit == UnitCm) side->size = Cm2Pixel(number, dpi);
        if (side->unit == UnitInch) side->size = Inch2Pixel(number, dpi);
    }
    SetDpi(dpi);
}

} // namespace kiln
