// SavePSD_CMYK: the page's composite through its RGB-to-CMYK transform as a flat CMYK file.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/fileio/psd_save.h"
#include "core/fileio/psd_save_parts.h"
#include "core/fileio/psd_util.h"

#include <memory>
#include <new>

namespace kiln {
namespace {

// A pixel laid over opaque white.
uint8_t OverWhite(uint8_t c, uint8_t a) {
    // Adding 127 before dividing rounds to the nearest value. Alpha 255 returns c unchanged, alpha
    // 0 gives 255, and black at alpha 128 gives (255 * 127 + 127) / 255 = 127.
    return uint8_t((c * a + 255 * (255 - a) + 127) / 255);
}

} // namespace

// Takes each composite row through two row buffers: matted to 8-bit RGB, converted to 16-bit CMYK,
// then split into four 8-bit planes. The stack gets no background layer here, so there is none to
// take out again.
bool SavePSD_CMYK(const std::filesystem::path& path, CMangaEngine* page, const CSavePSDInfo&,
                  const CImage32* thumbnail, TPSDThumbEncoder encoder, TProgressCallback progress) {
    if (!page || page->width > kPSDMaxSide || page->height > kPSDMaxSide) return false;
    const int w = page->width, h = page->height;
    std::unique_ptr<uint8_t[]> rgb(new (std::nothrow) uint8_t[size_t(w) * 3]);
    std::unique_ptr<uint16_t[]> cmyk(new (std::nothrow) uint16_t[size_t(w) * 4]);
    CFileSeek file;
    // The buffers are tested first, so a lack of memory returns before the file is opened.
    if (!rgb || !cmyk || !file.OpenWriteReplace(path)) return false;
    WritePSDHeader(file, 4, h, w, 8, PSDCmyk);
    std::vector<uint8_t> blocks;
    SetResolutionResource(blocks, page->Dpi());
    SetThumbResource(blocks, thumbnail, encoder);
    SetGuideResource(blocks, *page);
    SetICCResource(blocks, page->cmsPart->ProfileDataCMYK());
    WritePSDResources(file, blocks);
    file.Write("\0\0\0\0", 4); // no layer section
    CPageBands composite(page);
    const bool converted = WritePSDPlanes(
        file, 4, h, w, false,
        [&](int y, uint8_t* const* out) {
            const TBpp32* row = composite.Row(y);
            if (!row) return false;
            for (int x = 0; x < w; ++x) {
                const TBpp32 c = row[x];
                // A page with its own background was rasterised over that colour, so its pixels
                // count as opaque and OverWhite leaves them as they are; only checkerboard pages
                // are matted on white.
                const uint8_t a = page->checkerBG ? c.a : 255;
                rgb[3 * size_t(x)] = OverWhite(c.r, a);
                rgb[3 * size_t(x) + 1] = OverWhite(c.g, a);
                rgb[3 * size_t(x) + 2] = OverWhite(c.b, a);
            }
            if (!page->cmsPart->RGB8_To_CMYK16(rgb.get(), cmyk.get(), w)) return false;
            // Keeps the high byte and inverts it: 0xFFFF becomes 0, 0x8000 becomes 127, 0 becomes
            // 255.
            for (int p = 0; p < 4; ++p) // in the file 255 is no ink
                for (int x = 0; x < w; ++x) out[p][x] = uint8_t(255 - (cmyk[4 * size_t(x) + size_t(p)] >> 8));
            return true;
        },
        progress);
    page->ClearCache();
    if (!converted || file.WriteError()) return false; // the temporary file goes
    file.Close();
    return !file.WriteError();
}

} // namespace kiln
