#pragma once
// The rules of the image-size dialog, which asks for a new pixel size of the page (or of the
// active layer) in pixels, centimetres, inches or percent of the size loaded, and for the
// page's resolution. Both sides always share one unit; with the aspect ticked each side follows
// the other in the proportions of the reference size (the page, or the active layer).
#include "app/widgets/number_field.h"
#include "core/base/unit_size_manager.h"

#include <string>

namespace kiln {

// The resolution text as the dialog converts with it: a whole number above 0, else 600.
int ConversionDpi(const std::wstring& text);

class CCanvasResoModel {
public:
    enum TMode { ModePage = 0, ModeLayer = 1 };

    explicit CCanvasResoModel(wchar_t separator = L'.');
    CCanvasResoModel(const CCanvasResoModel&) = delete;
    CCanvasResoModel& operator=(const CCanvasResoModel&) = delete;

    // The caller's load: both sides in pixels at width x height (their 100 %), the reference
    // the aspect follows, and the resolution shown. Units and the aspect tick persist otherwise.
    void Load(double width, double height, int dpi, TMode mode);

    void WidthKeyUp(const std::wstring& text);
    void HeightKeyUp(const std::wstring& text);
    void SelectUnitX(int unit);
    void SelectUnitY(int unit);
    // Sizes typed in centimetres or inches keep their physical size at the new resolution.
    void DpiKeyUp(const std::wstring& text);

    // The chosen size in pixels.
    double Width() const { return m_sizes.Width(); }
    double Height() const { return m_sizes.Height(); }
    int Dpi() const { return ConversionDpi(dpiText); }
    TMode Mode() const { return m_mode; }

    CNumberText widthEdit, heightEdit;
    CChoiceValue unitX, unitY;
    std::wstring dpiText = L"600";
    bool aspect = true;

private:
    // The other side in the reference's proportions, shown in the shared unit.
    void FollowAspect(bool fromWidth);

    CUnitSizeManager m_sizes;
    TMode m_mode = ModePage;
    double m_referenceWidth = 512, m_referenceHeight = 512;
};

} // namespace kiln
