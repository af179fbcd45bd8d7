/*
 * Picks a reader by the file's lower-cased extension and leaves the result in the caller's image.
 * The ".wqm" and ".psd" readers set the size themselves, so the box given only governs a PNG. PNG
 * rows go from the decoder through CBoxRows, which averages them into the box and already writes
 * them opaque, while the stored thumbnails pass through DropAlpha.
 */
#include "app/mainwindow/open/open_preview.h"

#include "core/base/rect_fit.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/wqd_thumb.h"
#include "core/image/png_decode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiln {

namespace {

std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return extension;
}

// Every pixel opaque: the box shows no alpha.
void DropAlpha(CImage32& image) {
    image.Filter(FilterOr, Bpp32(0xFF000000u));
}

// Each source row, flattened onto white, is summed into the box row it falls in; a box row is
// written as the average of its sums once the rows move past it.
class CBoxRows {
public:
    // The box must have its final size before this runs, because the sums are laid out from its
    // width.
    CBoxRows(CImage32& box, int sourceWidth, int sourceHeight)
        : m_box(box), m_sourceWidth(sourceWidth), m_sourceHeight(sourceHeight),
          m_sums(size_t(box.width) * 4) {}

    void Add(int y, const TBpp32* pixels) {
        // The product is taken in 64 bits before dividing. With 1000 source rows and a box 192
        // high, row 5 gives 960 / 1000 = 0 and row 6 gives 1152 / 1000 = 1.
        const int boxRow = int(int64_t{y} * m_box.height / m_sourceHeight);
        // Rows must come from top to bottom: going back to a box row already written would
        // overwrite it with a partial average.
        if (boxRow != m_row) Flush();
        m_row = boxRow;
        for (int x = 0; x < m_sourceWidth; ++x) {
            const TBpp32 p = pixels[x];
            // White shows through by the missing alpha: black with alpha 128 becomes 255 * 127 /
            // 255 = 127.
            const uint32_t white = 255u * (255u - p.a);
            uint64_t* sum = &m_sums[size_t(int64_t{x} * m_box.width / m_sourceWidth) * 4];
            sum[0] += (p.b * p.a + white) / 255;
            sum[1] += (p.g * p.a + white) / 255;
            sum[2] += (p.r * p.a + white) / 255;
            ++sum[3];
        }
    }
    void Flush() {
        // A row of -1 means nothing is pending, so the first Add and a second Flush write nothing.
        if (m_row < 0) return;
        for (int x = 0; x < m_box.width; ++x) {
            uint64_t* sum = &m_sums[size_t(x) * 4];
            const uint64_t n = std::max<uint64_t>(sum[3], 1);
            m_box.PixelSet(x, m_row,
                           TBpp32{uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n), 255});
            std::fill_n(sum, 4, 0);
        }
        m_row = -1;
    }

private:
    CImage32& m_box;
    int m_sourceWidth, m_sourceHeight;
    // Four values per box column: the blue, green and red sums, then the number of source pixels.
    std::vector<uint64_t> m_sums;
    int m_row = -1;
};

bool LoadPngPreview(const std::filesystem::path& path, int boxWidth, int boxHeight, CImage32& preview) {
    CPngDecoder decoder;
    if (!decoder.OpenFile(path)) return false;
    const NRECT fit = decoder.width <= boxWidth && decoder.height <= boxHeight
                          ? NRECT(0, 0, decoder.width, decoder.height)
                          : FitRect(boxWidth, boxHeight, decoder.width, decoder.height);
    // A long, thin picture can fit to a side of zero, so each side is held to at least one pixel.
    if (!preview.Resize(std::max(1, fit.width), std::max(1, fit.height))) return false;
    preview.Fill(Bpp32(0xFFFFFFFFu));
    try {
        CBoxRows rows(preview, decoder.width, decoder.height);
        const bool read = DecodePng32Rows(&decoder, [&rows](int y, const TBpp32* pixels) {
            rows.Add(y, pixels);
            return true;
        });
        // No later row pushes out the last box row, so it is written here.
        rows.Flush();
        return read;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool LoadOpenPreview(const std::filesystem::path& path, int boxWidth, int boxHeight, CImage32& preview) {
    const std::string extension = LowerExtension(path);
    int width = 0, height = 0;
    if (extension == ".wqm") {
        preview.Resize(1, 1);
        OpenWQMThumb(&preview, path, &width, &height);
    } else if (extension == ".psd") {
        OpenPSDThumb(path, &preview, &width, &height, OpenJpegCallback);
    } else if (extension == ".png") {
        return LoadPngPreview(path, boxWidth, boxHeight, preview);
    } else {
        return false;
    }
    DropAlpha(preview);
    return true;
}

} // namespace kiln
