#pragma once
// A width and a height that the user may type in pixels, centimetres, inches or percent. Each
// side couples a text field with a unit list, keeps its size in pixels and shows it in the
// chosen unit, at a resolution the dialog passes on every call.
#include "core/base/edit_fields.h"

#include <string>

namespace kiln {

class CUnitSizeManager {
public:
    // The unit list's item indices.
    enum TUnit { UnitPixel = 0, UnitCm = 1, UnitInch = 2, UnitPercent = 3 };

    // Binds the controls (not owned; any may be null) and selects the first unit in each list
    // given; the units themselves stay as they were.
    void Init(CTextField* widthEdit, CChoiceField* widthUnit, CTextField* heightEdit,
              CChoiceField* heightUnit);

    // A value in a unit as pixels; percent is of the side's base size.
    double PixelSize(double value, int dpi, int unit, bool isWidth) const;
    // Pixels shown in a unit: pixels rounded half away from zero, the others with up to two
    // decimals (1000 px at 300 dpi in centimetres: "8.47"); empty for an unknown unit.
    std::string SizeStr(double pixels, int dpi, int unit, bool isWidth) const;

    void SetUnitX(int unit, int dpi) { SetUnit(m_x, unit, dpi); }
    void SetUnitY(int unit, int dpi) { SetUnit(m_y, unit, dpi); }
    // The dialog's handlers for a changed unit list.
    void OnSelectUnitX(int dpi) { OnSelectUnit(m_x, dpi); }
    void OnSelectUnitY(int dpi) { OnSelectUnit(m_y, dpi); }
    // The dialog's handlers for a key released in a field: a text that is not a finite number
    // leaves the size unchanged; the field keeps what the user typed.
    void OnWidthKeyUp(int dpi) { OnKeyUp(m_x, dpi); }
    void OnHeightKeyUp(int dpi) { OnKeyUp(m_y, dpi); }

    // A side from a value in a unit; that size becomes the side's 100 percent. Nothing happens
    // while the side's field or unit list is not bound.
    void SetX(int unit, double value, int dpi) { SetValue(m_x, unit, value, dpi); }
    void SetY(int unit, double value, int dpi) { SetValue(m_y, unit, value, dpi); }
    void Set(int widthUnit, int heightUnit, double width, double height, int dpi);
    // A side in pixels, shown in its unit; the base stays.
    void SetX(double pixels, int dpi) { SetPixels(m_x, pixels, dpi); }
    void SetY(double pixels, int dpi) { SetPixels(m_y, pixels, dpi); }
    // Shows both sides again at another resolution, keeping the pixel sizes.
    void SetDpi(int dpi);
    // Keeps the sizes typed in centimetres or inches and recomputes their pixels for another
    // resolution; nothing changes unless both fields hold numbers.
    void UpdateDpi(int dpi);

    double Width() const { return m_x.size; }
    double Height() const { return m_y.size; }
    int UnitX() const { return m_x.unit; }
    int UnitY() const { return m_y.unit; }

private:
    struct TSide {
        CTextField* edit = nullptr;
        CChoiceField* unitBox = nullptr;
        double base = 512.0;
        int unit = UnitPixel;
        double size = 512.0;
    };

    bool IsWidth(const TSide& side) const { return &side == &m_x; }
    void SetUnit(TSide& side, int unit, int dpi);
    void OnSelectUnit(TSide& side, int dpi);
    void OnKeyUp(TSide& side, int dpi);
    void SetValue(TSide& side, int unit, double value, int dpi);
    void SetPixels(TSide& side, double pixels, int dpi);
    // Shows the size in the side's unit, pixels truncated rather than rounded.
    void Rewrite(TSide& side, int dpi);
    static bool ReadNumber(const TSide& side, double* value);

    TSide m_x, m_y;
};

} // namespace kiln
