/*
 * Deletes, selects and queries the objects of a vector layer by their selection state. Apart from
 * VectorAddIndex and the deletion by list, the methods check the layer's type themselves and do
 * nothing or report none on other kinds.
 */
#include "core/engine/manga_layer.h"

namespace kiln {

void CMangaLayer::VectorDelete(const std::vector<CMangaVector*>& list) {
    for (const CMangaVector* object : list) {
        if (vectors.erase(vectors.index_of(object))) vectors.select_adjust();
    }
}

void CMangaLayer::VectorDelete() {
    if (!TypeVector()) return;
    // Gathered first, because erasing inside the index loop would shift the later objects and skip
    // some.
    std::vector<CMangaVector*> selected;
    for (int i = 0; i < vectors.count(); ++i)
        if (vectors.selected(i)) selected.push_back(vectors[i]);
    VectorDelete(selected);
}

// With nothing selected this returns true and leaves *vectorType unset, so the caller must give it
// a value beforehand.
bool CMangaLayer::SelectedVectorType(TVectorType* vectorType) const {
    if (!TypeVector()) return false;
    const CMangaVector* first = nullptr;
    for (int i = 0; i < vectors.count(); ++i) {
        if (!vectors.selected(i)) continue;
        if (!first)
            first = vectors[i];
        else if (vectors[i]->m_prop.m_type != first->m_prop.m_type)
            return false;
    }
    if (first) *vectorType = first->m_prop.m_type;
    return true;
}

// Several selected objects put the new one above the highest: with 1 and 4 selected the index is
// 5. Otherwise it follows the active object.
int CMangaLayer::VectorAddIndex() const {
    if (vectors.selected_count() > 1) {
        int highest = 0;
        for (int i = 0; i < vectors.count(); ++i)
            if (vectors.selected(i)) highest = i;
        return highest + 1;
    }
    return vectors.empty() ? 0 : vectors.active() + 1;
}

bool CMangaLayer::Rotable() const {
    if (!TypeVector() || prop.locked) return false;
    for (int i = 0; i < vectors.count(); ++i)
        if (vectors.selected(i) && vectors[i]->m_prop.Rotable()) return true;
    return false;
}

// The plain mean of the region centres: (10, 20) and (30, 40) give (20, 30) and return 2. A return
// of 0 means that (0, 0) is no real centre.
int CMangaLayer::VectorCenter(double* x, double* y) const {
    double sumX = 0.0, sumY = 0.0;
    int n = 0;
    for (int i = 0; TypeVector() && i < vectors.count(); ++i) {
        if (!vectors.selected(i) || !vectors[i]->m_prop.Rotable()) continue;
        double cx = 0.0, cy = 0.0;
        vectors[i]->RegionCenter(&cx, &cy);
        sumX += cx;
        sumY += cy;
        ++n;
    }
    *x = n ? sumX / n : 0.0;
    *y = n ? sumY / n : 0.0;
    return n;
}

void CMangaLayer::VectorSelect(const std::vector<int>& indexes) {
    if (!TypeVector()) return;
    vectors.clear_selection();
    for (int i : indexes) {
        if (!vectors.valid(i)) continue;
        vectors.set_selected(i, true);
        vectors.select_adjust();
    }
}

} // namespace kiln
