#pragma once
// The rules of the move dialog: an offset in pixels, centimetres or inches for each axis, kept
// in pixels and converted at the page's resolution.
#include "app/widgets/number_field.h"
#include "core/base/unit_size_manager.h"

namespace kiln {

class CMoveAmountModel {
public:
    CMoveAmountModel();
    CMoveAmountModel(const CMoveAmountModel&) = delete;
    CMoveAmountModel& operator=(const CMoveAmountModel&) = delete;

    // Each use: both offsets 0 pixels, converted at dpi (600 until a caller says otherwise).
    void Load(int dpi);
    void XKeyUp(const std::wstring& text);
    void YKeyUp(const std::wstring& text);
    void SelectUnitX(int unit);
    void SelectUnitY(int unit);

    // The offsets in pixels.
    double X() const { return m_sizes.Width(); }
    double Y() const { return m_sizes.Height(); }

    CNumberText xEdit, yEdit;
    CChoiceValue unitX, unitY;

private:
    CUnitSizeManager m_sizes;
    int m_dpi = 600;
};

} // namespace kiln
