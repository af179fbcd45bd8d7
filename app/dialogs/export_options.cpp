/*
 * Carries the choices of one export: Prepare loads them from the save, the controls change them,
 * and Accept writes them back.
 */
#include "app/dialogs/export_options.h"

#include <algorithm>

namespace kiln {

bool CExportOptions::Prepare(bool alphaAllowed, bool alpha, int jpegQuality) {
    alphaChecked = alpha;
    alphaEnabled = alphaAllowed;
    // For a quality of 0 the slider keeps its earlier position, since Accept will not read it.
    qualityEnabled = jpegQuality != 0;
    if (qualityEnabled) SetQuality(jpegQuality);
    return alphaEnabled || qualityEnabled;
}

void CExportOptions::SetQuality(int position) {
    // 100 is held at 95 and 3 is raised to 5.
    quality = std::clamp(position, kMinQuality, kMaxQuality);
}

void CExportOptions::Accept(bool* alpha, int* jpegQuality) const {
    *alpha = alphaChecked;
    // A save that asked no quality keeps its 0: nothing was chosen for it.
    if (qualityEnabled) *jpegQuality = quality;
}

std::wstring CExportOptions::QualityText() const {
    return std::to_wstring(quality) + L"%";
}

std::wstring CExportOptions::StatusText(int pageWidth, int pageHeight) {
    return std::to_wstring(pageWidth) + L" * " + std::to_wstring(pageHeight) + L" (32bpp)";
}

} // namespace kiln
