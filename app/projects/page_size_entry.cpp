/*
 * Keeps a page size in step with its texts, units and resolution. Each edit stores the raw input
 * in a public field and then lets the CUnitSizeManager recompute, but only while the resolution
 * text is a whole number; otherwise the last pixel size stands.
 */
#include "app/projects/page_size_entry.h"

#include "app/dialogs/paper_formats.h"
#include "core/base/numeric.h"
#include "core/project/manga_project_view.h"

namespace kiln {

// m_size is given the addresses of this object's own fields, so Init must come before Reset, and
// the entry must stay where it was built.
CPageSizeEntry::CPageSizeEntry(int formats, wchar_t separator)
    : widthEdit(separator), heightEdit(separator), m_formats(formats) {
    m_size.Init(&widthEdit, &unitX, &heightEdit, &unitY);
    Reset();
}

// The resolution text, format and layer keep their values.
void CPageSizeEntry::Reset() {
    unitX.index = unitY.index = CUnitSizeManager::UnitPixel;
    m_size.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitPixel, 512.0, 512.0, 600);
}

bool CPageSizeEntry::Dpi(int* dpi) const {
    return ReadInteger(dpiText, dpi);
}

void CPageSizeEntry::GetSetting(const CMangaProjectView& project) {
    unitX.index = project.unitx;
    unitY.index = project.unity;
    dpiText = std::to_wstring(project.dpi);
    typeIndex = project.type;
    layerIndex = project.layerKind;
    m_size.Set(project.unitx, project.unity, project.width, project.height, project.dpi);
}

// The format is cleared even when the resolution can't be read, since the typed text no longer
// matches it.
void CPageSizeEntry::EditWidthChanged(const std::wstring& text) {
    widthEdit.shown = text;
    if (int dpi = 0; Dpi(&dpi)) m_size.OnWidthKeyUp(dpi);
    typeIndex = -1;
}

void CPageSizeEntry::EditHeightChanged(const std::wstring& text) {
    heightEdit.shown = text;
    if (int dpi = 0; Dpi(&dpi)) m_size.OnHeightKeyUp(dpi);
    typeIndex = -1;
}

void CPageSizeEntry::SelectUnitX(int unit) {
    unitX.index = unit;
    if (int dpi = 0; Dpi(&dpi)) m_size.OnSelectUnitX(dpi);
    // Read back from the manager, which has the last word: with an unreadable resolution the
    // choice falls back to the unit in force.
    unitX.index = m_size.UnitX();
}

void CPageSizeEntry::SelectUnitY(int unit) {
    unitY.index = unit;
    if (int dpi = 0; Dpi(&dpi)) m_size.OnSelectUnitY(dpi);
    unitY.index = m_size.UnitY();
}

void CPageSizeEntry::SelectType(int index) {
    if (index < 0 || index >= m_formats) return;
    typeIndex = index;
    const TPaperFormat format = PaperFormat(index);
    unitX.index = unitY.index = CUnitSizeManager::UnitCm;
    if (int dpi = 0; Dpi(&dpi))
        m_size.Set(CUnitSizeManager::UnitCm, CUnitSizeManager::UnitCm, format.width, format.height, dpi);
    // Written after Set so that the format's own texts are the ones left showing. At 600 dpi a
    // width of 21.0 cm is about 4961 pixels.
    widthEdit.SetText(PaperFormatText(format.width));
    heightEdit.SetText(PaperFormatText(format.height));
}

// Applied at each keystroke. With 10 cm, going from 300 to 600 dpi doubles the pixels, while
// DpiChosenKeepPixels would leave them and show 5 cm.
void CPageSizeEntry::DpiTyped(const std::wstring& text) {
    dpiText = text;
    int dpi = 0;
    if (!Dpi(&dpi)) return;
    m_size.UpdateDpi(dpi);
    typeIndex = -1;
}

void CPageSizeEntry::DpiChosenKeepPixels(const std::wstring& text) {
    dpiText = text;
    int dpi = 0;
    if (!Dpi(&dpi)) return;
    m_size.SetDpi(dpi);
    typeIndex = -1;
}

std::wstring CPageSizeEntry::StatusText() const {
    return std::to_wstring(RoundToInt(m_size.Width())) + L" * " +
           std::to_wstring(RoundToInt(m_size.Height())) + L" pixel";
}

} // namespace kiln
