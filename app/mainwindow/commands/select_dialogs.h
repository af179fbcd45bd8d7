#pragma once
// The dialogs of the Select menu as its commands use them: the amount dialog shared by expand,
// contract and blur, the border dialog, and the colours the selection and the quick mask are
// shown in. Each answers the values chosen on OK and nothing otherwise; the widgets fill these in
// and tests give fakes.
#include "core/image/pixel_types.h"

#include <optional>
#include <string>

namespace kiln {

struct TSelectAmount {
    int pixels = 1;
    bool round = false;
};

class CSelectAmountDialog {
public:
    virtual ~CSelectAmountDialog() = default;
    // Modal under the caption; the round-corners box is greyed when roundEnabled is false. The
    // page's resolution lets the dialog show the amount in millimetres.
    virtual std::optional<TSelectAmount> Execute(const std::wstring& caption, bool roundEnabled, int dpi) = 0;
};

struct TSelectBorder {
    int pixels = 2;
    // 0 inside, 1 outside, 2 across the boundary line.
    int side = 2;
    bool round = true;
};

class CSelectBorderDialog {
public:
    virtual ~CSelectBorderDialog() = default;
    virtual std::optional<TSelectBorder> Execute(const std::wstring& caption, int dpi) = 0;
};

// Slider positions as the dialog has them; the command clamps them into the stored range.
struct TSelectColors {
    TBpp32 selectColor;
    int selectAlpha = 0;
    TBpp32 quickMaskColor;
    int quickMaskAlpha = 0;
};

class CSelectColorDialog {
public:
    virtual ~CSelectColorDialog() = default;
    virtual std::optional<TSelectColors> Execute(const TSelectColors& shown) = 0;
};

} // namespace kiln
