/*
 * Reads a pattern file at its own depth and derives from it the tiled picture and the reductions
 * that the preview draws from. Load reads into local pictures first, then empties the other two
 * depths, copies the plain picture, repeats it into tiles and only then builds the mipmap, because
 * level 0 of each mipmap is the tiled picture itself. The depth member tells which of the three
 * sets is in use, and the loaded and failed paths spare repeated reads.
 */
#include "core/panelviews/current_pattern.h"

#include "core/base/path_text.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_util.h"
#include "core/image/bitmap_open.h"
#include "core/image/blt_rect.h"
#include "core/panelviews/manga_texture_view.h"
#include "core/panelviews/pattern_files.h"
#include "core/panelviews/pattern_pictures.h"

#include <algorithm>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr int kTiledMinimum = 128;
// Level 2 is level 0 halved twice, a quarter of its size, so the factor below has to change along
// with it.
constexpr int kPreviewLevel = 2;
constexpr int kPreviewFactor = 4;

// Repeats a plain picture n x n times into the tiled picture, or copies it once when it is at
// least 128 pixels each way.
template <class Plain, class Tiles> void RepeatIntoTiles(const Plain& plain, Tiles& tiles) {
    const int w = plain.width, h = plain.height;
    if (w >= kTiledMinimum && h >= kTiledMinimum) {
        tiles.Copy(&plain);
        return;
    }
    // A 100 x 100 picture is repeated 4 times each way to 400 x 400, a 40 x 40 one 8 times to 320
    // x 320, and a 20 x 20 one passes both tests and is repeated 16 times, again to 320.
    int n = 4;
    if (w < 64 && h < 64) n *= 2;
    if (w < 32 && h < 32) n *= 2;
    Plain repeated(n * w, n * h);
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) repeated.Blt(k * w, j * h, &plain);
    tiles.Copy(&repeated);
}

// An 8-bit level drawn as black ink of its coverage.
void DrawInkLevel(CImage32* preview, const CImageTile8& level) {
    const int w = std::min(preview->width, level.Width()), h = std::min(preview->height, level.Height());
    // The coverage serves as the drawing strength of opaque black; zero coverage is skipped, so
    // the checker shows through there.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const uint8_t v = level.PixelGet(x, y).v) preview->PixelSetDA(x, y, TBpp32{0, 0, 0, 255}, v);
}

} // namespace

// Falls through to 32 for other extensions, for headers that do not read and for pictures that do
// not open at their low depth, which leaves the final verdict to the caller's general image
// reader.
int CheckTextureBpp(const fs::path& path, CImage1* ink, CImage8* density) {
    const std::wstring extension = LowerExtension(path);
    int depth = 0;
    if (extension == L".bmp") {
        bool compressed = false, colour = false;
        if (!CheckBitmapHeader(path, &depth, &compressed, &colour)) return 32;
        int dpi = 0;
        if (depth == 1 && OpenBitmap1(*ink, path, &dpi, nullptr)) return 1;
        // An 8-bit bitmap whose header reports colour is not grey, so it goes on to the 32-bit
        // path.
        if (depth == 8 && !colour && OpenBitmap8(*density, path, &dpi, nullptr)) return 8;
    } else if (extension == L".psd") {
        if (!CPSDUtil::CheckPSDHeader(path, &depth)) return 32;
        if (depth == 1 && OpenPSD(path, nullptr, ink)) return 1;
        if (depth == 8 && OpenPSD(path, density, nullptr)) return 8;
    }
    return 32;
}

CCurrentPattern::CCurrentPattern() : m_colour(32, 32), m_density(32, 32), m_ink(32, 32) {
    m_colour.Fill(TBpp32{0, 0, 0, 255});
    m_colour.Fill(0, 0, 16, 16, TBpp32{255, 255, 255, 255});
    m_colour.Fill(16, 16, 16, 16, TBpp32{255, 255, 255, 255});
}

// Level 0 of the ink mipmap is the 1-bit tiled picture, which cannot be returned as an 8-bit one,
// so index 0 gives null; InkTiles holds it.
const CImageTile8* CCurrentPattern::InkLevel(int i) const {
    return i > 0 ? m_inkMip.m_level[i] : nullptr;
}

void CCurrentPattern::UpdateTextureT(int depth) {
    if (depth == 32) RepeatIntoTiles(m_colour, m_colourTiles);
    if (depth == 8) RepeatIntoTiles(m_density, m_densityTiles);
    if (depth == 1) RepeatIntoTiles(m_ink, m_inkTiles);
}

void CCurrentPattern::ClearTexture1() {
    m_ink.Resize(1, 1);
    m_inkTiles.Free();
    m_inkMip.Clear();
}

void CCurrentPattern::ClearTexture8() {
    m_density.Resize(1, 1);
    m_densityTiles.Free();
    m_densityMip.Clear();
}

void CCurrentPattern::ClearTexture32() {
    m_colour.Resize(1, 1);
    m_colourTiles.Free();
    m_colourMip.Clear();
}

CCurrentPattern::TLoad CCurrentPattern::Load(const std::wstring& path) {
    if (path == m_loadedPath) return TLoad::Unchanged;
    if (path == m_failedPath) return TLoad::Failed;
    const fs::path file = WidePath(path);
    // Read aside, so that a file that fails leaves the current pattern whole.
    CImage1 ink;
    CImage8 density;
    CImage32 colour;
    const int depth = CheckTextureBpp(file, &ink, &density);
    // At depths 1 and 8 the picture was already read by the depth check; only depth 32 still has a
    // file to open, and so a way to fail.
    if (depth == 32 && !OpenImage(&colour, file)) {
        m_failedPath = path;
        return TLoad::Failed;
    }
    // Nothing from here on returns a failure, so the members may now be overwritten.
    m_depth = depth;
    if (depth == 8) {
        ClearTexture1();
        ClearTexture32();
        m_density.Copy(density);
        UpdateTextureT(8);
        UpdateMipmapFast(m_densityMip);
    } else if (depth == 1) {
        ClearTexture8();
        ClearTexture32();
        m_ink.Copy(ink);
        UpdateTextureT(1);
        UpdateMipmapFast(m_inkMip);
    } else {
        ClearTexture1();
        ClearTexture8();
        m_colour.Copy(colour);
        UpdateTextureT(32);
        // The levels take their sizes from level 0, so this has to follow the tiling. Each level
        // is then reduced from the one before it, in ascending order; the null tests cover levels
        // whose allocation failed.
        m_colourMip.Resize();
        for (int i = 0; i < kMipmapLevels; ++i)
            if (m_colourMip.m_level[i] && m_colourMip.m_level[i + 1])
                m_colourMip.CreateMipmap(m_colourMip.m_level[i + 1], m_colourMip.m_level[i]);
    }
    m_loadedPath = path;
    m_failedPath.clear();
    return TLoad::Loaded;
}

void CCurrentPattern::DrawPreview(CImage32* preview) const {
    preview->FillChecker(TBpp32{255, 255, 255, 255}, TBpp32{0xe8, 0xe8, 0xe8, 255}, 5, 0, 0);
    const int w = m_depth == 32 ? m_colour.width : m_depth == 8 ? m_density.width : m_ink.width;
    const int h = m_depth == 32 ? m_colour.height : m_depth == 8 ? m_density.height : m_ink.height;
    // One short side is enough to choose repeating: for a 100 x 100 box, a 400 x 400 pattern uses
    // the reduced level, but a 400 x 399 one is looped at full size.
    if (w < kPreviewFactor * preview->width || h < kPreviewFactor * preview->height) {
        if (m_depth == 32) CMangaTextureView::GetLoopImg(preview, &m_colour);
        if (m_depth == 8) CMangaTextureView::GetLoopImg(preview, &m_density);
        if (m_depth == 1) CMangaTextureView::GetLoopImg(preview, &m_ink);
        return;
    }
    if (m_depth == 32) {
        if (CImageTile32* level = m_colourMip.m_level[kPreviewLevel]) {
            CBltInfo<TBpp32> info;
            info.op = BltNormal;
            BltRect(&info, *preview, 0, 0, *level, 0, 0, level->Width(), level->Height());
        }
    } else if (const CImageTile8* level =
                   m_depth == 8 ? m_densityMip.m_level[kPreviewLevel] : m_inkMip.m_level[kPreviewLevel]) {
        DrawInkLevel(preview, *level);
    }
}

} // namespace kiln
