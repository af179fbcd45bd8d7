// Pictures of image and text objects: drawn from the mipmap level nearest above the output
// scale, repeated side by side, only the copies that reach the output.
#include "core/base/numeric.h"
#include "core/engine/manga_vector.h"
#include "core/image/blt_rect.h"
#include "core/image/blt_str_p.h"

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

// The reduction a scale reads from: 0 (the picture itself) above half size, else the level k
// with 0.5^(k+1) < scale <= 0.5^k; the picture itself again below the last level used.
int LevelForScale(double scale) {
    if (!(scale <= 0.5)) return 0;
    for (int k = 1; k <= 6; ++k)
        if (scale > std::ldexp(1.0, -(k + 1))) return k;
    return 0;
}

// The copies index .. index + 1 whose span of `step` from `origin` can reach 0 .. limit.
void VisibleCopies(double origin, double step, int limit, int count, int* first, int* end) {
    const double lo = std::floor(-origin / step) - 1, hi = std::ceil((limit - origin) / step) + 1;
    *first = int(std::clamp(lo, 0.0, double(count)));
    *end = int(std::clamp(hi, 0.0, double(count)));
}

struct TCopies {
    double x0, y0;
    // Output size of one copy of the level drawn, the residual scales of that level.
    double rx, ry;
    int countX, countY;
};

template <class Tile>
void DrawCopies(CImage32* img, CBltInfo<TBpp32>* blt, Tile& picture, const TCopies& c, bool mayCopyUnscaled) {
    const int W = picture.Width(), H = picture.Height();
    const double cw = c.rx * W, ch = c.ry * H;
    if (!(cw > 0 && ch > 0) || !std::isfinite(c.x0) || !std::isfinite(c.y0)) return;
    int i0, i1, j0, j1;
    VisibleCopies(c.x0, cw, img->width, c.countX, &j0, &j1);
    VisibleCopies(c.y0, ch, img->height, c.countY, &i0, &i1);
    const bool unscaled = mayCopyUnscaled && c.rx == 1.0 && c.ry == 1.0;
    for (int i = i0; i < i1; ++i)
        for (int j = j0; j < j1; ++j) {
            const double dx = std::floor(c.x0 + j * cw), dy = std::floor(c.y0 + i * ch);
            if (unscaled)
                BltRect(blt, *img, TruncToInt(dx), TruncToInt(dy), picture, 0, 0, W, H);
            else
                BltStrP(blt, img, dx, dy, cw, ch, picture, 0, 0, W, H);
        }
}

// Draws from the level the scale asks for when the mipmap has it, else from the picture.
template <class Picture, class Mipmap>
void DrawFromLevels(CImage32* img, CBltInfo<TBpp32>* blt, Picture& picture, Mipmap* mipmap, double ax,
                    double ay, TCopies c, bool pictureUnscaled) {
    const int k = LevelForScale(ax);
    if (k > 0 && mipmap && mipmap->m_level[k]) {
        const double f = std::ldexp(1.0, k);
        c.rx = ax * f;
        c.ry = ay * f;
        DrawCopies(img, blt, *mipmap->m_level[k], c, true);
        return;
    }
    c.rx = ax;
    c.ry = ay;
    DrawCopies(img, blt, picture, c, pictureUnscaled);
}

} // namespace

void CMangaVector::RenderPicture(CImage32* img, const CRenderVectorInfo* info, CMangaVectorCache& cache,
                                 int slot) {
    const bool image = m_prop.m_type == VectorImage;
    CBltInfo<TBpp32> blt;
    blt.op = BltNormalDA;
    blt.opacity = m_prop.m_alpha;
    blt.cacheIndex = slot;
    blt.paintColor = m_prop.m_color;
    const double resolution = image ? ImageScale() : 1.0;
    const double ax = m_prop.m_zoomX * info->m_scaleX * resolution,
                 ay = m_prop.m_zoomY * info->m_scaleY * resolution;
    const CVector2<double> origin = info->Map(m_box.x, m_box.y);
    const TCopies copies{origin.x,
                         origin.y,
                         0,
                         0,
                         image ? std::max(m_prop.m_repeatX, 1) : 1,
                         image ? std::max(m_prop.m_repeatY, 1) : 1};
    EnsureMipmap();
    int W = 0, H = 0;
    switch (m_bpp) {
    case 32:
        DrawFromLevels(img, &blt, m_image32, m_mipmap32.get(), ax, ay, copies, true);
        W = m_image32.Width(), H = m_image32.Height();
        break;
    case 8:
        DrawFromLevels(img, &blt, m_image8, m_mipmap8.get(), ax, ay, copies, true);
        W = m_image8.Width(), H = m_image8.Height();
        break;
    case 1:
        // Reduced 1-bit pictures draw from their 8-bit coverage levels.
        DrawFromLevels(img, &blt, m_image1, m_mipmap1.get(), ax, ay, copies, false);
        W = m_image1.Width(), H = m_image1.Height();
        break;
    default:
        return;
    }
    const double x = origin.x, y = origin.y, dW = ax * W, dH = ay * H;
    cache.m_outline.insert(cache.m_outline.end(), {{x, y},
                                                   {x + 0.5 * dW, y},
                                                   {x + dW, y},
                                                   {x + dW, y + 0.5 * dH},
                                                   {x + dW, y + dH},
                                                   {x + 0.5 * dW, y + dH},
                                                   {x, y + dH},
                                                   {x, y + 0.5 * dH},
                                                   {x, y}});
}

} // namespace kiln
