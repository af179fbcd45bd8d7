// Bringing a selection's levels and thumbnail in line with its mask after an edit.
#include "core/engine/manga_select.h"

#include "core/base/numeric.h"
#include "core/base/tick.h"
#include "core/image/mipmap_tile.h"
#include "core/image/stretch.h"

namespace kiln {

bool CMangaSelect::OnUpdate() {
    UpdateMipmapFast(m_mipmap);
    // Uniform cells of the levels go back to flat values: a select-all costs no level tiles.
    m_mipmap.Optimize(0, 0, m_image.Width(), m_image.Height());
    return UpdateThumb();
}

bool CMangaSelect::OnUpdate(int x, int y, int width, int height) {
    NRECT r(x, y, width, height);
    r.Align(CImageTile8::kSide);
    m_mipmap.Update(r.x, r.y, r.width, r.height, kMipmapLevels);
    m_mipmap.Optimize(r.x, r.y, r.width, r.height);
    return UpdateThumb(r.x, r.y, r.width, r.height);
}

bool CMangaSelect::OnUpdateNew(int x, int y, int width, int height) {
    NRECT r(x, y, width, height);
    r.Align(CImageTile8::kSide);
    m_mipmap.Clear();
    m_mipmap.Update(r.x, r.y, r.width, r.height, kMipmapLevels);
    m_mipmap.Optimize(r.x, r.y, r.width, r.height);
    ClearThumb();
    return UpdateThumb(r.x, r.y, r.width, r.height);
}

void CMangaSelect::OnUpdateClear() {
    m_mipmap.Clear();
    ClearThumb();
}

void CMangaSelect::OnUpdateFill() {
    m_mipmap.Fill(Bpp8(255));
    m_thumb.Fill(Bpp8(255));
}

bool CMangaSelect::UpdateThumb() {
    return UpdateThumb(0, 0, m_image.Width(), m_image.Height());
}

bool CMangaSelect::UpdateThumb(int x, int y, int width, int height) {
    if (m_image.Width() <= 0 || m_image.Height() <= 0) return true;
    const double sx = double(m_thumb.width) / m_image.Width(), sy = double(m_thumb.height) / m_image.Height();
    // One more thumbnail pixel than the scaled size, so a rectangle between two thumbnail
    // pixels still reaches the one it shows in.
    Stretch8(&m_thumb, &m_image, TruncToInt(x * sx), TruncToInt(y * sy), TruncToInt(width * sx) + 1,
             TruncToInt(height * sy) + 1, StretchNearest, nullptr);
    return true;
}

void CMangaSelect::Clear() {
    m_image.Clear();
    m_mipmap.Clear();
    m_ants.data.clear();
    m_type = SelectNone;
}

void CMangaSelect::Edit() {
    m_edited = true;
    m_editTime = NTick();
}

} // namespace kiln
