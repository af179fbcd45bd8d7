/*
 * Moves an image object's display settings between its properties and the dialog's controls.
 * GetStyle fills the controls, the artist edits them, and SetStyle clamps or converts them back;
 * only a resolution text that reads as a positive whole number replaces the stored one.
 */
#include "app/layerpanels/object_image_form.h"

#include "app/widgets/number_field.h"
#include "core/base/opacity_percent.h"
#include "core/engine/manga_vector.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void CObjectImageForm::GetStyle(const CMangaVector& object) {
    const TMangaVectorProp& prop = object.m_prop;
    controls.name = prop.m_name;
    controls.alpha = prop.m_alpha;
    controls.dpi = std::to_wstring(prop.m_dpi);
    // Only the horizontal factor is read, since the form has a single zoom: 1.5 shows as 150, and
    // SetStyle writes 1.5 back to both axes.
    controls.zoom = int(std::lround(prop.m_zoomX * 100.0));
    controls.repeatX = prop.m_repeatX;
    controls.repeatY = prop.m_repeatY;
}

void CObjectImageForm::SetStyle(TMangaVectorProp& prop) const {
    prop.m_alpha = uint8_t(std::clamp(controls.alpha, 0, 255));
    prop.m_zoomX = prop.m_zoomY = controls.zoom / 100.0;
    prop.m_repeatX = controls.repeatX;
    prop.m_repeatY = controls.repeatY;
    // A resolution of 0 or below would show the picture at no size or divide by nothing.
    int dpi = 0;
    if (ReadInteger(controls.dpi, &dpi) && dpi > 0) prop.m_dpi = dpi;
}

std::wstring CObjectImageForm::AlphaLabel() const {
    return std::to_wstring(OpacityPercent(controls.alpha)) + L"%";
}

std::wstring CObjectImageForm::StatusText(int width, int height, int bpp) {
    return std::to_wstring(width) + L" * " + std::to_wstring(height) + L" (" + std::to_wstring(bpp) + L"bpp)";
}

} // namespace kiln
