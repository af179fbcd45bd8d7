#include "core/engine/manga_vector.h"

namespace kiln {

void CMangaVector::Copy(const CMangaVector* src, CMangaCore* page) {
    m_parent = page;
    if (!src || src == this) return;
    m_prop = src->m_prop;
    m_rotating = src->m_rotating;
    m_box = src->m_box;
    if (m_prop.m_type == VectorText) {
        m_text.Copy(src->m_text);
        m_image32.Copy(src->m_image32);
        m_image1.Copy(src->m_image1);
    }
}

} // namespace kiln
