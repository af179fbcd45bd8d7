// The object panel's thumbnail of a vector object: its picture shrunk whole, a comic guide's
// pictogram, or the object itself drawn into a thumbnail framing its region.
#include "core/engine/comic_guide_draw.h"
#include "core/engine/manga_vector.h"
#include "core/image/stretch.h"

namespace kiln {

void CMangaVector::UpdateThumb(CImage32* image32, CImage8* image8) {
    const TVectorType t = m_prop.m_type;
    if (t == VectorComic) {
        DrawComicPictogram(image32, m_prop.m_comic.m_open);
        return;
    }
    if (t == VectorImage || t == VectorText) {
        if (m_bpp == 32)
            Stretch32(image32, &m_image32, 0, 0, image32->width, image32->height, StretchAverage, nullptr);
        else if (m_bpp == 8)
            Stretch8(image8, &m_image8, 0, 0, image8->width, image8->height, StretchAverage, nullptr);
        else if (m_bpp == 1)
            Stretch1to8(image8, &m_image1, 0, 0, image8->width, image8->height, StretchAverage, nullptr);
        return;
    }
    NRECT r = RegionRect();
    // A little room around the shape; a scene fills its thumbnail.
    if (t != Vector3D) r.Extend(r.width / 8, r.height / 8);
    image32->Fill(TBpp32{});
    CRenderVectorInfo info;
    info.m_scaleX = double(image32->width) / r.width;
    info.m_scaleY = double(image32->height) / r.height;
    info.m_offsetX = -r.x * info.m_scaleX;
    info.m_offsetY = -r.y * info.m_scaleY;
    info.m_aaMode = AAOn;
    RenderObject(image32, &info);
}

} // namespace kiln
