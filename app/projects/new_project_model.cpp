/*
 * Carries the new-project dialog's values into a project and back. The size part lives in a
 * CPageSizeEntry, and page count and first page stay as text until SetSetting reads them.
 */
#include "app/projects/new_project_model.h"

#include "core/project/manga_project_view.h"

#include <algorithm>

namespace kiln {

void CNewProjectModel::InitTemplate() {
    size.SelectType(0);
}

void CNewProjectModel::SetSetting(bool isNew, CMangaProjectView& project) const {
    // The lambda limits each early return to its own group of values, so a bad page count still
    // lets side, numbering and size through.
    [&] {
        int count = 0;
        if (isNew) {
            if (!ReadInteger(pageNumText, &count)) return;
            // 0 pages would save a project that is none; 10^8 would allocate 10^8 pages.
            project.SetPageNum(std::clamp(count, 1, kMaxPageCount));
        }
        int first = 0;
        if (!ReadInteger(pageBeginText, &first)) return;
        project.SetPageBegin(std::clamp(first, 1, kMaxFirstPage));
    }();
    project.SetPageDir(feedIndex);
    project.SetNombre(nombre);
    // Width and height are stored as typed, in the units written below, not in pixels. A bad
    // height text leaves the new width in place.
    [&] {
        double value = 0.0;
        if (!ReadNumber(size.widthEdit.Text(), L'.', &value)) return;
        project.width = value;
        if (!ReadNumber(size.heightEdit.Text(), L'.', &value)) return;
        project.height = value;
        int dpi = 0;
        if (!size.Dpi(&dpi)) return;
        project.dpi = dpi;
    }();
    project.unitx = size.unitX.index;
    project.unity = size.unitY.index;
    project.type = size.typeIndex;
    project.layerKind = size.layerIndex;
}

// Accepts a count such as 0 as well; SetSetting raises it to 1.
bool CNewProjectModel::CanAccept() const {
    int count = 0;
    return !pageNumEnabled || ReadInteger(pageNumText, &count);
}

void CNewProjectModel::GetSetting(const CMangaProjectView& project) {
    size.GetSetting(project);
    feedIndex = project.dir;
    nombre = project.nombre;
}

} // namespace kiln
