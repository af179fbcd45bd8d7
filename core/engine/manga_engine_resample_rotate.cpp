// Turning and flipping the whole page by right angles, with everything on it.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_busy.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/geometry/mirror.h"
#include "core/image/rotate.h"
#include "core/image/rotate_tile.h"

#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

namespace kiln {

namespace {

enum TPageKind { TurnRight = 0, TurnLeft = 1, MirrorX = 2, FlipY = 3, TurnHalf = 4 };

// Where a page point lands; W x H is the page before the turn. Coordinates are continuous, so
// a pixel's left edge x becomes the right edge W - x.
CVector2<double> TurnPoint(int kind, double W, double H, CVector2<double> p) {
    switch (kind) {
    case TurnRight:
        return {H - p.y, p.x};
    case TurnLeft:
        return {p.y, W - p.x};
    case MirrorX:
        return {W - p.x, p.y};
    case FlipY:
        return {p.x, H - p.y};
    default:
        return {W - p.x, H - p.y};
    }
}

// The new top-left corner of a w x h block at (x, y) whose own pixels turn with it.
std::pair<int, int> TurnBlock(int kind, int W, int H, int x, int y, int w, int h) {
    switch (kind) {
    case TurnRight:
        return {H - y - h, x};
    case TurnLeft:
        return {y, W - x - w};
    case MirrorX:
        return {W - x - w, y};
    case FlipY:
        return {x, H - y - h};
    default:
        return {W - x - w, H - y - h};
    }
}

// The turn of the tiled images for a page kind.
TTurn TileTurn(int kind) {
    switch (kind) {
    case TurnRight:
        return TTurn::Right;
    case TurnLeft:
        return TTurn::Left;
    case MirrorX:
        return TTurn::Mirror;
    case FlipY:
        return TTurn::Flip;
    default:
        return TTurn::Half;
    }
}

// The turns of every tiled image the page turns: raster stores, selection masks and the
// pictures of materials that mirror. All are prepared before any is applied, so that running
// out of memory leaves the page as it was.
class CPageTurns {
public:
    explicit CPageTurns(int kind) : m_turn(TileTurn(kind)) {}

    template <class Tile> bool Add(Tile& image) {
        auto& list = List<Tile>();
        try {
            list.push_back(std::make_unique<CTiledTurn<Tile>>(image, m_turn));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return list.back()->Prepare();
    }
    void Apply(TProgressCallback progress) {
        const size_t total = m_32.size() + m_8.size() + m_1.size();
        size_t done = 0;
        const auto apply = [&](auto& list) {
            for (auto& turn : list) {
                turn->Apply(nullptr);
                CallbackStep(progress, int(done++), int(total));
            }
        };
        apply(m_32);
        apply(m_8);
        apply(m_1);
    }

private:
    template <class Tile> std::vector<std::unique_ptr<CTiledTurn<Tile>>>& List() {
        if constexpr (std::is_same_v<Tile, CImageTile32>)
            return m_32;
        else if constexpr (std::is_same_v<Tile, CImageTile8>)
            return m_8;
        else
            return m_1;
    }

    TTurn m_turn;
    std::vector<std::unique_ptr<CTiledTurn<CImageTile32>>> m_32;
    std::vector<std::unique_ptr<CTiledTurn<CImageTile8>>> m_8;
    std::vector<std::unique_ptr<CTiledTurn<CImageTile1>>> m_1;
};

// The navigator is drawn again from the turned objects, so one whose turn finds no memory is
// cleared at its turned size instead (or left 1 x 1).
void TurnPlain(CImage32& image, int kind) {
    CImage32 scratch;
    const NRECT all(0, 0, image.width, image.height);
    bool turned = true;
    switch (kind) {
    case TurnRight:
        turned = RotRight(&image, &scratch, nullptr);
        break;
    case TurnLeft:
        turned = RotLeft(&image, &scratch, nullptr);
        break;
    case MirrorX:
        Mirror(&image, &all, nullptr);
        break;
    case FlipY:
        UpsideDown(&image, &all, nullptr);
        break;
    default:
        turned = Rot180(&image, &scratch, nullptr);
        break;
    }
    if (turned) return;
    if (kind == TurnRight || kind == TurnLeft) image.Resize(all.height, all.width);
    image.Fill(TBpp32{});
}

void TurnVector(CMangaVector& object, int kind) {
    switch (kind) {
    case TurnRight:
        object.RotRight();
        break;
    case TurnLeft:
        object.RotLeft();
        break;
    case MirrorX:
        object.Mirror();
        break;
    case FlipY:
        object.UpsideDown();
        break;
    default:
        object.Rot180();
        break;
    }
}

// A raster layer's store turns with the page's prepared turns; here its offset follows.
bool AddRasterTurn(CPageTurns& turns, CMangaLayer& layer) {
    switch (layer.type) {
    case Layer32bpp:
        return turns.Add(layer.img32);
    case Layer8bpp:
        return turns.Add(layer.img8);
    case Layer1bpp:
        return turns.Add(layer.img1);
    default:
        return true;
    }
}

void TurnRasterOffset(CMangaLayer& layer, int kind, int W, int H) {
    if (!layer.TypeBitmap()) return;
    // Width and height are the turned store's, so a quarter turn reads them swapped back.
    const bool quarter = kind == TurnRight || kind == TurnLeft;
    const int w = quarter ? layer.Height() : layer.Width(), h = quarter ? layer.Width() : layer.Height();
    const auto [x, y] = TurnBlock(kind, W, H, layer.OfsX(), layer.OfsY(), w, h);
    layer.SetOffset(x, y);
}

// A text picture stays upright; its centre follows the page. For a quarter turn the centre of
// a w x h picture moves by e = floor((w - h) / 2) against the block's corner, so a turn and
// its inverse restore the place exactly.
void TurnText(CMangaLayer& layer, int kind, int W, int H) {
    const int w = layer.img32.Width(), h = layer.img32.Height();
    const int e = int(std::floor((w - h) / 2.0));
    const int x = layer.tofsx, y = layer.tofsy;
    switch (kind) {
    case TurnRight:
        layer.tofsx = H - y - h - e;
        layer.tofsy = x + e;
        break;
    case TurnLeft:
        layer.tofsx = y - e;
        layer.tofsy = W - x - h - e;
        break;
    default: {
        const auto [nx, ny] = TurnBlock(kind, W, H, x, y, w, h);
        layer.tofsx = nx;
        layer.tofsy = ny;
        break;
    }
    }
}

// angle + quarter turns of pi / 2, kept within (-pi, pi]. An angle a whole number of quarter
// turns lands exactly on one, so turns that add up to a whole turn give back exactly the angle
// the picture had, and it is drawn pixel for pixel as before.
double TurnAngle(double angle, int quarters) {
    constexpr double pi = std::numbers::pi, quarter = pi / 2;
    const double k = std::round(angle / quarter);
    if (std::fabs(angle - k * quarter) < 1e-9) {
        int q = int(std::fmod(k + quarters, 4.0));
        if (q < 0) q += 4;
        return q == 0 ? 0.0 : q == 1 ? quarter : q == 2 ? pi : -quarter;
    }
    return std::remainder(angle + quarters * quarter, 2 * pi);
}

// Materials keep their place on the turned page: centres and frame points move, pictures turn
// by the right angle, and a mirror or flip mirrors a picture and negates its angle.
void TurnMaterials(CMangaLayerOverlay& materials, int kind, int W, int H, int newW, int newH) {
    for (int i = 0; i < materials.materials.count(); ++i) {
        CMangaLayerOverlayData& m = *materials.materials[i];
        const CVector2<double> centre = TurnPoint(kind, W, H, {m.x, m.y});
        m.x = centre.x;
        m.y = centre.y;
        const CVector2<double> a = TurnPoint(kind, W, H, {m.x0, m.y0}),
                               b = TurnPoint(kind, W, H, {m.x1, m.y1});
        m.x0 = a.x, m.y0 = a.y, m.x1 = b.x, m.y1 = b.y;
        for (auto& p : m.polygon) p = TurnPoint(kind, W, H, p);
        switch (kind) {
        case TurnRight:
            m.rot = TurnAngle(m.rot, 1);
            break;
        case TurnLeft:
            m.rot = TurnAngle(m.rot, -1);
            break;
        case TurnHalf:
            m.rot = TurnAngle(m.rot, 2);
            break;
        default:
            // The picture itself was mirrored with the page's prepared turns.
            if (m.kind == MaterialBitmap) m.mipmap.Update();
            m.rot = -m.rot;
            break;
        }
        // A turned frame keeps its corners in order; its coordinates turn exactly, unrounded, so
        // that a turn and its inverse give them back.
        if (m.x0 > m.x1) std::swap(m.x0, m.x1);
        if (m.y0 > m.y1) std::swap(m.y0, m.y1);
    }
    materials.Resize(newW, newH);
    if (materials.Exists()) materials.Update();
}

// After its mask turned with the page's prepared turns.
void TurnSelection(CMangaSelect& select) {
    OptimizeAll(select.m_image);
    select.m_mipmap.Resize();
    select.OnUpdate();
    select.m_ants.GetRegion(&select.m_image);
}

void TurnGuide(CMangaGuideData& guide, int kind, int W, int H) {
    if (guide.dir != 0 && guide.dir != 1) return;
    const bool vertical = guide.dir == 0;
    switch (kind) {
    case TurnRight: // x = p becomes y = p; y = p becomes x = H - p
        if (vertical)
            guide.dir = 1;
        else
            guide.dir = 0, guide.pos = H - guide.pos;
        break;
    case TurnLeft: // x = p becomes y = W - p; y = p becomes x = p
        if (vertical)
            guide.dir = 1, guide.pos = W - guide.pos;
        else
            guide.dir = 0;
        break;
    case MirrorX:
        if (vertical) guide.pos = W - guide.pos;
        break;
    case FlipY:
        if (!vertical) guide.pos = H - guide.pos;
        break;
    default:
        guide.pos = (vertical ? W : H) - guide.pos;
        break;
    }
}

} // namespace

bool CMangaEngine::Rotate(int kind, TProgressCallback progress) {
    if (kind < TurnRight || kind > TurnHalf) return false;
    CBusyScope busyScope(busy);
    const int W = width, H = height;
    const bool quarter = kind == TurnRight || kind == TurnLeft;
    const int newW = quarter ? H : W, newH = quarter ? W : H;
    const int n = layers.count();
    // Every tiled image turns at once, or none when memory runs out.
    CPageTurns turns(kind);
    for (int i = 0; i < n; ++i) {
        CMangaLayer& layer = *layers[i];
        if (!AddRasterTurn(turns, layer)) return false;
        if (kind != MirrorX && kind != FlipY) continue;
        for (int j = 0; j < layer.materials.materials.count(); ++j) {
            CMangaLayerOverlayData& m = *layer.materials.materials[j];
            if (m.kind == MaterialBitmap && !turns.Add(m.image)) return false;
        }
    }
    for (int j = 0; j < selects.count(); ++j)
        if (!turns.Add(selects[j]->m_image)) return false;
    turns.Apply(progress);
    for (int i = 0; i < n; ++i) TurnRasterOffset(*layers[i], kind, W, H);
    for (int i = 0; i < n; ++i) {
        CMangaLayer& layer = *layers[i];
        if (layer.TypeVector()) {
            // Objects read the page size before the turn.
            for (int j = 0; j < layer.vectors.count(); ++j) TurnVector(*layer.vectors[j], kind);
            if (quarter) layer.SwapWidthHeight();
            TurnPlain(layer.navi, kind);
        } else if (layer.type == LayerText) {
            TurnText(layer, kind, W, H);
        }
    }
    if (quarter) {
        std::swap(width, height);
        if (comicGuide.enabled && !comicGuide.spread) {
            std::swap(comicGuide.innerWidth, comicGuide.innerHeight);
            std::swap(comicGuide.outerWidth, comicGuide.outerHeight);
        }
    }
    OnResize(newW, newH);
    for (int i = 0; i < n; ++i) {
        CMangaLayer& layer = *layers[i];
        TurnMaterials(layer.materials, kind, W, H, newW, newH);
        // Folders and layers without pixels take the turned page's size.
        if (layer.TypeBitmap())
            layer.AfterResize(layer.Width(), layer.Height());
        else
            layer.AfterResize(newW, newH);
        layer.Edit();
    }
    for (int j = 0; j < selects.count(); ++j) TurnSelection(*selects[j]);
    for (CMangaGuideData& guide : guides) TurnGuide(guide, kind, W, H);
    SetActive(ActiveIndex());
    return true;
}

} // namespace kiln
