/*
 * Builds image resource blocks in memory. Each setter packs its payload big-endian into a local
 * vector and hands it to AppendResource, which frames it and adds it to the caller's buffer.
 * Blocks therefore stand in the order the setters are called, and no state is kept between calls.
 */
#include "core/fileio/psd_resources.h"

#include "core/engine/manga_core.h"
#include "core/fileio/jpeg_save.h"
#include "core/fileio/psd_bytes.h"
#include "core/image/image32.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiln {

bool SaveJpegCallback(const CImage32* image, uint8_t** block, size_t* length) {
    return SaveJpegStream(image, 90, block, length);
}

void AppendResource(std::vector<uint8_t>& out, uint16_t id, const char* name, const uint8_t* data,
                    size_t size) {
    AppendTag(out, "8BIM");
    AppendBE16(out, id);
    const size_t nameLength = std::strlen(name);
    // The length is a single byte, so a name must not exceed 255 characters.
    out.push_back(uint8_t(nameLength));
    out.insert(out.end(), name, name + nameLength);
    // The length byte counts towards the even size: "Guides" takes 1 + 6 = 7 bytes and gets a
    // zero, "TargetLayer" takes 12 and gets none.
    if ((nameLength + 1) % 2) out.push_back(0);
    AppendBE32(out, uint32_t(size));
    if (size) out.insert(out.end(), data, data + size);
    // This pad byte is not part of the size written above: 21 bytes of data are announced as 21
    // but take up 22.
    if (size % 2) out.push_back(0);
}

void SetResolutionResource(std::vector<uint8_t>& out, int dpi) {
    std::vector<uint8_t> data;
    for (int axis = 0; axis < 2; ++axis) {
        AppendBE32(data, uint32_t(dpi) << 16);
        AppendBE16(data, 1); // pixels per inch
        AppendBE16(data, 2); // sizes shown in centimetres
    }
    AppendResource(out, 1005, "Resolution", data.data(), data.size());
}

void SetTargetResource(std::vector<uint8_t>& out, uint16_t index) {
    std::vector<uint8_t> data;
    AppendBE16(data, index);
    AppendResource(out, 1024, "TargetLayer", data.data(), data.size());
}

bool SetThumbResource(std::vector<uint8_t>& out, const CImage32* image, TPSDThumbEncoder encoder) {
    if (!image || !encoder || image->width <= 0 || image->height <= 0) return false;
    uint8_t* block = nullptr;
    size_t length = 0;
    const bool coded = encoder(image, &block, &length);
    // Ownership is taken before the result is checked, so the block is freed on every return
    // below.
    const std::unique_ptr<uint8_t, decltype(&std::free)> owned(block, &std::free);
    // 28 is the size of the fields put before the JPEG (six of 4 bytes, two of 2); the sum must
    // fit the 32-bit block size.
    if (!coded || !block || length == 0 || length > UINT32_MAX - 28) return false;
    const uint32_t width = uint32_t(image->width), height = uint32_t(image->height);
    // Bytes of a 24-bit row rounded up to a multiple of 4: width 5 gives 151 / 32 * 4 = 16.
    const uint32_t widthBytes = (width * 24 + 31) / 32 * 4;
    std::vector<uint8_t> data;
    AppendBE32(data, 1); // JPEG, RGB
    AppendBE32(data, width);
    AppendBE32(data, height);
    AppendBE32(data, widthBytes);
    AppendBE32(data, widthBytes * height);
    AppendBE32(data, uint32_t(length));
    AppendBE16(data, 24);
    AppendBE16(data, 1);
    data.insert(data.end(), block, block + length);
    AppendResource(out, 1036, "Thumbnail", data.data(), data.size());
    return true;
}

void SetGuideResource(std::vector<uint8_t>& out, const CMangaCore& page) {
    if (page.guides.empty()) return;
    std::vector<uint8_t> data;
    AppendBE32(data, 1);   // version
    AppendBE32(data, 576); // grid cycle, horizontal and vertical
    AppendBE32(data, 576);
    AppendBE32(data, uint32_t(page.guides.size()));
    for (const CMangaGuideData& guide : page.guides) {
        // Going through int32_t keeps a negative position in two's complement: -2 becomes -64,
        // stored as 0xFFFFFFC0.
        AppendBE32(data, uint32_t(int32_t(guide.pos * 32)));
        data.push_back(uint8_t(guide.dir));
    }
    AppendResource(out, 1032, "Guides", data.data(), data.size());
}

void SetICCResource(std::vector<uint8_t>& out, const std::vector<uint8_t>& profile) {
    if (!profile.empty()) AppendResource(out, 1039, "ICC Profile", profile.data(), profile.size());
}

} // namespace kiln
