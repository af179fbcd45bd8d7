// SavePSD_CMYK: the page's composite through its RGB-to-CMYK transform as a flat CMYK file.
#include "core/engine/manga_engine.h"
#include "core/fileio/psd_save.h"
#include "core/fileio/psd_save_parts.h"
#include "core/image/image_row_access.h"

#include <memory>
#include <new>

namespace kiln {
namespace {

constexpr int kModeCMYK = 4;

// A pixel laid over opaque white.
uint8_t OverWhite(uint8_t c, uint8_t a) {
    return uint8_t((c * a + 255 * (255 - a) + 127) / 255);
}

} // namespace

bool SavePSD_CMYK(const std::filesystem::path& path, CMangaEngine* page, const CSavePSDInfo&,
                  const CImage32* thumbnail, TPSDThumbEncoder encoder, TProgressCallback progress) {
    if (!page || page->width > kPSDMaxSide || page->height > kPSDMaxSide) return false;
    const int w = page->width, h = page->height;
    CImageTile32 composite;
    std::unique_ptr<uint8_t[]> rgb(new (std::nothrow) uint8_t[size_t(w) * 3]);
    std::unique_ptr<uint16_t[]> cmyk(new (std::nothrow) uint16_t[size_t(w) * 4]);
    std::unique_ptr<uint8_t[]> plane(new (std::nothrow) uint8_t[size_t(w)]);
    if (!rgb || !cmyk || !plane || !CompositePage(page, &composite)) return false;

    CFileSeek file;
    if (!file.OpenWriteReplace(path)) return false;
    WritePSDHeader(file, 4, h, w, 8, kModeCMYK);
    std::vector<uint8_t> blocks;
    SetResolutionResource(blocks, page->Dpi());
    SetThumbResource(blocks, thumbnail, encoder);
    SetGuideResource(blocks, *page);
    SetICCResource(blocks, page->cmsPart->ProfileDataCMYK());
    WritePSDResources(file, blocks);
    file.Write("\0\0\0\0\0\0", 6); // no layer section; raw merged planes
    const int64_t planeBytes = int64_t(w) * h;
    const uint64_t first = file.Position();
    // Planes C, M, Y, K one after the other; each row is converted once and its four parts go
    // to their planes.
    for (int y = 0; y < h; ++y) {
        CallbackStep(progress, y, h);
        const TBpp32* row = ReadRow(composite, y);
        for (int x = 0; x < w; ++x) {
            const TBpp32 c = row ? row[x] : TBpp32{};
            const uint8_t a = page->checkerBG ? c.a : 255;
            rgb[3 * size_t(x)] = OverWhite(c.r, a);
            rgb[3 * size_t(x) + 1] = OverWhite(c.g, a);
            rgb[3 * size_t(x) + 2] = OverWhite(c.b, a);
        }
        if (!page->cmsPart->RGB8_To_CMYK16(rgb.get(), cmyk.get(), w)) return false; // the temporary file goes
        for (int p = 0; p < 4; ++p) {
            // In the file 255 is no ink.
            for (int x = 0; x < w; ++x)
                plane[size_t(x)] = uint8_t(255 - (cmyk[4 * size_t(x) + size_t(p)] >> 8));
            const uint64_t at = first + uint64_t(p) * uint64_t(planeBytes) + uint64_t(y) * uint64_t(w);
            file.Seek(int64_t(at) - int64_t(file.Position()));
            file.Write(plane.get(), w);
        }
    }
    file.Seek(int64_t(first) + 4 * planeBytes - int64_t(file.Position()));
    if (file.WriteError()) return false;
    file.Close();
    page->ClearCache();
    return !file.WriteError();
}

} // namespace kiln
