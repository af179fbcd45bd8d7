/*
 * Moves pixel channels between PSD files and images in memory, and checks sizes claimed by a file
 * against the bytes it really has. On reading, the row counts are loaded first, then a channel is
 * decoded into an 8-bit plane, and the plane is merged into one component of a tiled image. On
 * writing, the SetChannel overloads hand a row callback to one shared routine that emits raw or
 * packed rows. The functions keep no state of their own; what they share is the file's position,
 * so calls must follow the order of the data in the file.
 */
#include "core/fileio/psd_util.h"

#include "core/base/byte_fields.h"
#include "core/image/image_row_access.h"

#include <algorithm>
#include <cstring>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kMaxChannels = 56;
// The transparency channel's id -1 as the unsigned 16-bit number it is read as.
constexpr int kUnsignedTransparencyId = 0xFFFF;

// One PackBits row from memory into dst; true when it took exactly n bytes and made exactly
// dstLen. Nothing is written past dstLen.
bool DecodePackBits(const uint8_t* src, size_t n, uint8_t* dst, size_t dstLen) {
    // p counts coded bytes used and made counts pixels written; both limits are tested before each
    // copy, so a bad row stops with the pixels decoded so far left in dst.
    size_t p = 0, made = 0;
    while (p < n) {
        // The header byte is signed: 0x02 is followed by 3 literal bytes, 0xFE (-2) repeats the
        // next byte 3 times, and 0x80 (-128) produces nothing.
        const int header = int8_t(src[p++]);
        if (header >= 0) {
            const size_t k = size_t(header) + 1;
            if (p + k > n || made + k > dstLen) return false;
            std::memcpy(dst + made, src + p, k);
            p += k;
            made += k;
        } else if (header != -128) {
            const size_t k = size_t(1 - header);
            if (p >= n || made + k > dstLen) return false;
            std::memset(dst + made, src[p++], k);
            made += k;
        }
    }
    // The input is used up exactly when the loop ends, so only the output length is left to check.
    return made == dstLen;
}

// The bytes of one channel row of the rectangle: fill(y, row) answers false for a row outside
// the image (or of an image without its row buffer), which is then written as zeros.
template <class Fill>
int WriteChannel(CFileSeek& file, const NRECT& r, bool rle, int constant, bool empty, Fill fill) {
    // A constant of 0 to 255 stands for a whole channel of that value, and -1 means the rows come
    // from fill. empty marks a channel the image does not have.
    const int w = r.width, h = r.height;
    if (w <= 0 || h <= 0) return 0;
    std::vector<uint8_t> row(size_t(w), 0), coded;
    const auto rowBytes = [&](int y) {
        // The constant has to be tested before empty, since the one-colour overloads pass empty as
        // true for their colour channels too.
        if (constant >= 0) {
            std::fill(row.begin(), row.end(), uint8_t(constant));
            return true;
        }
        if (empty || !fill(r.y + y, row.data())) {
            std::fill(row.begin(), row.end(), uint8_t(0));
            return false;
        }
        return true;
    };
    if (!rle) {
        for (int y = 0; y < h; ++y) {
            // The answer can be ignored here: whatever it is, row holds w valid bytes, zeros when
            // there was no source row.
            rowBytes(y);
            file.Write(row.data(), w);
        }
        return w * h;
    }
    const uint64_t countsAt = file.Position();
    // Packed sizes are known only after coding, so zeros hold the place of the counts until the
    // rows are written.
    std::vector<uint8_t> counts(size_t(2) * h, 0);
    file.Write(counts.data(), int64_t(counts.size()));
    // The returned length covers the counts and the packed rows; no compression word is written
    // here, so none is included.
    int written = 2 * h;
    for (int y = 0; y < h; ++y) {
        coded.clear();
        if (constant >= 0)
            CPSDUtil::PackRLERun(w, uint8_t(constant), coded);
        else if (!empty && rowBytes(y))
            CPSDUtil::PackRLE(row.data(), row.size(), coded);
        else if (!empty)
            CPSDUtil::PackRLERun(w, 0, coded);
        if (!coded.empty()) file.Write(coded.data(), int64_t(coded.size()));
        // High byte first: a row of 300 coded bytes is stored as 01 2C. PackRLE's worst case is 3
        // bytes for 2 pixels, so 30000 pixels need at most 45000 bytes and fit 16 bits.
        counts[2 * size_t(y)] = uint8_t(coded.size() >> 8);
        counts[2 * size_t(y) + 1] = uint8_t(coded.size());
        written += int(coded.size());
    }
    const uint64_t end = file.Position();
    // Seek takes a distance from the current position. With 10 rows, counts at 100 and the end at
    // 500, this moves by -400, the counts are rewritten up to 120, and the last seek moves by +380
    // so that the next write appends after the rows.
    file.Seek(int64_t(countsAt) - int64_t(end));
    file.Write(counts.data(), int64_t(counts.size()));
    file.Seek(int64_t(end) - int64_t(file.Position()));
    return written;
}

bool InImage(int y, int height) {
    return y >= 0 && y < height;
}

// Runs change(image row, plane row, width) over the rows of the plane, through the image's
// main row buffer.
template <class Image, class Change> void IntoRows(Image* img, const CImage8* plane, Change change) {
    if (!img || !plane) return;
    // Only the overlap of plane and image is touched, so a plane larger than the image can't write
    // outside it.
    const int w = std::min(plane->width, img->Width()), h = std::min(plane->height, img->Height());
    for (int y = 0; y < h; ++y) {
        auto* row = img->CachePush(img->MainCache(), 0, y, w);
        if (!row) return; // no row buffer: memory ran out
        change(row, reinterpret_cast<const uint8_t*>(plane->PixelAddressNC(0, y)), w, y);
        img->CachePop(reinterpret_cast<unsigned char*>(img->MainCache()), 0, y, w);
    }
}

} // namespace

namespace {

template <class Channel> TBpp32 EachColour(TBpp32 c, Channel channel) {
    // Alpha 0 must return early, because the inverse divides by alpha.
    if (c.a == 0 || c.a == 255) return c;
    c.r = channel(c.r, c.a);
    c.g = channel(c.g, c.a);
    c.b = channel(c.b, c.a);
    return c;
}

} // namespace

TBpp32 PSDMatteOnWhite(TBpp32 c) {
    // Adding 127 rounds to the nearest value: 100 at alpha 128 gives (12800 + 32385 + 127) / 255 =
    // 177.
    return EachColour(c, [](int v, int a) { return uint8_t((v * a + 255 * (255 - a) + 127) / 255); });
}

TBpp32 PSDUnmatteFromWhite(TBpp32 c) {
    return EachColour(c, [](int v, int a) {
        // Takes the white share off, then divides by alpha: 177 at alpha 128 gives (50 * 255 + 64)
        // / 128 = 100. A value darker than its alpha allows over white, such as 50 at alpha 100,
        // comes out negative and is clamped to 0.
        const int straight = ((v + a - 255) * 255 + a / 2) / a;
        return uint8_t(std::clamp(straight, 0, 255));
    });
}

bool CPSDUtil::ReadHeader(CFileSeek& file, TPSDHeader* h) {
    uint8_t b[26];
    if (!file.Read(b, sizeof b) || std::memcmp(b, "8BPS", 4) != 0) return false;
    *h = TPSDHeader{Be16(b + 4), Be16(b + 12), Be32(b + 14), Be32(b + 18), Be16(b + 22), Be16(b + 24)};
    // The header is already filled in at this point, so after a refusal for version or size the
    // caller can still examine it; without the signature it stays untouched. Depth and mode are
    // not checked here.
    return h->version == 1 && h->channels >= 1 && h->channels <= kMaxChannels && h->width >= 1 &&
           h->width <= kPSDMaxSide && h->height >= 1 && h->height <= kPSDMaxSide;
}

bool CPSDUtil::SkipSection(CFileSeek& file, uint64_t fileSize) {
    uint8_t b[4];
    if (!file.Read(b, 4)) return false;
    const uint64_t length = Be32(b);
    // The length is widened to 64 bits, so the sum can't wrap even for a length near 4 GiB.
    return file.Position() + length <= fileSize && file.Seek(int64_t(length));
}

bool CPSDUtil::PlanesFit(const TPSDHeader& h, int compression, int planes, uint64_t left) {
    constexpr uint64_t kPackBitsRun = 128, kDeflateRatio = 1032;
    // A bitmap row packs 8 pixels to a byte, rounded up: 9 pixels take 2 bytes. Other modes are
    // counted at one byte per pixel.
    const uint64_t rowBytes = h.mode == PSDBitmap ? (uint64_t(h.width) + 7) / 8 : h.width;
    const uint64_t rows = uint64_t(planes) * h.height;
    switch (compression) {
    case 0:
        return rows * rowBytes <= left;
    case 1:
        // A row of 300 bytes needs at least 3 runs, so 2 count bytes and 6 coded bytes, 8 in all.
        return rows * (2 + 2 * ((rowBytes + kPackBitsRun - 1) / kPackBitsRun)) <= left;
    case 2:
    case 3:
        return rows * rowBytes <= kDeflateRatio * left;
    default:
        return false;
    }
}

bool CPSDUtil::MergedImageFits(CFileSeek& file, const TPSDHeader& h, uint64_t fileSize) {
    uint8_t compression[2];
    // The sections must be skipped in file order, each starting where the last one ended. The
    // closing position test keeps the unsigned subtraction below from wrapping.
    if (!SkipSection(file, fileSize) || !SkipSection(file, fileSize) || !SkipSection(file, fileSize) ||
        !file.Read(compression, 2) || file.Position() > fileSize)
        return false;
    // Some writers (ImageMagick among them) store fewer planes than the header counts: one at
    // least is in every file.
    return PlanesFit(h, compression[0] << 8 | compression[1], 1, fileSize - file.Position());
}

bool CPSDUtil::ReadRLECounts(CFileSeek& file, std::vector<uint16_t>& counts, int n) {
    counts.clear();
    if (n <= 0) return true;
    std::vector<uint8_t> bytes(size_t(2) * n);
    // All counts are read before the first is stored, so a short read leaves counts empty.
    if (!file.Read(bytes.data(), int64_t(bytes.size()))) return false;
    for (int i = 0; i < n; ++i) counts.push_back(Be16(&bytes[2 * size_t(i)]));
    return true;
}

bool CPSDUtil::UnPackRLE(CFileSeek& file, CImage8* plane, int, const std::vector<uint16_t>& counts,
                         int channel) {
    if (!plane || channel < 0) return false;
    const size_t h = size_t(plane->height), first = size_t(channel) * h;
    // counts has to cover the rows of all channels up to this one, and the file must stand at this
    // channel's first coded row.
    if (first + h > counts.size()) return false;
    std::vector<uint8_t> coded;
    bool exact = true;
    for (size_t y = 0; y < h; ++y) {
        // The count alone decides how much is read, so a row that decodes badly does not shift the
        // start of the next.
        coded.resize(counts[first + y]);
        if (!coded.empty() && !file.Read(coded.data(), int64_t(coded.size()))) return false;
        auto* row = reinterpret_cast<uint8_t*>(plane->PixelAddressNC(0, int(y)));
        // The decoder stands left of && so that later rows are still decoded after one has failed.
        exact = DecodePackBits(coded.data(), coded.size(), row, size_t(plane->width)) && exact;
    }
    return exact;
}

bool CPSDUtil::UnPackRLE_Old(CFileSeek& file, CImage8* plane, int64_t total) {
    if (!plane || total < 0 || total > int64_t(plane->width) * plane->height) return false;
    // The output is written as a single run from the first pixel, which relies on the plane's rows
    // lying one after another without padding.
    auto* out = reinterpret_cast<uint8_t*>(plane->PixelAddressNC(0, 0));
    int64_t made = 0;
    while (made < total) {
        uint8_t b;
        if (!file.Read(&b, 1)) return false;
        const int header = int8_t(b);
        if (header >= 0) {
            const int64_t k = header + 1;
            // Literal bytes go straight from the file into the plane, so the room left is tested
            // before the read.
            if (made + k > total || !file.Read(out + made, k)) return false;
            made += k;
        } else if (header != -128) {
            const int64_t k = 1 - header;
            if (made + k > total || !file.Read(&b, 1)) return false;
            std::memset(out + made, b, size_t(k));
            made += k;
        }
    }
    return true;
}

bool CPSDUtil::PackRLE(const uint8_t* src, size_t n, std::vector<uint8_t>& dst) {
    constexpr size_t kLongest = 124; // further bytes of one chunk: 125 bytes at most
    for (size_t p = 0; p < n;) {
        uint8_t a = src[p];
        // The first two bytes settle the kind of chunk. A literal ends only on meeting an equal
        // neighbour and keeps that pair's first byte: 41 42 42 becomes the literal 01 41 42, then
        // 00 42.
        const bool repeat = p + 1 < n && src[p + 1] == a;
        size_t i = 0;
        while (p + 1 + i < n && i + 1 <= kLongest) {
            const uint8_t b = src[p + 1 + i];
            if (repeat ? b != a : b == a) break;
            a = b;
            ++i;
        }
        if (repeat) {
            // i counts the bytes after the first, so three equal bytes give i = 2 and the header
            // -2 (0xFE), which decodes as 1 + 2 copies.
            dst.push_back(uint8_t(-int(i)));
            dst.push_back(src[p]);
        } else {
            dst.push_back(uint8_t(i));
            dst.insert(dst.end(), src + p, src + p + i + 1);
        }
        p += i + 1;
    }
    return true;
}

bool CPSDUtil::PackRLERun(int count, uint8_t value, std::vector<uint8_t>& dst) {
    // 250 copies become two repeats of 120 and one of 10, whose header is 1 - 10 = -9 (0xF7). A
    // remainder of 1 gets header 0, a literal of one byte, which decodes the same.
    for (; count >= 120; count -= 120) {
        dst.push_back(0x89); // a repeat of 120
        dst.push_back(value);
    }
    if (count > 0) {
        dst.push_back(uint8_t(1 - count));
        dst.push_back(value);
    }
    return true;
}

bool CPSDUtil::Check8BIM(const char* four) {
    // Compares exactly four bytes, so the argument needs no terminating zero.
    return std::memcmp(four, "8BIM", 4) == 0;
}

void CPSDUtil::GetChannel1T(CImageTile32* img, const CImage8* plane) {
    IntoRows(img, plane, [](TBpp32* row, const uint8_t* v, int w, int) {
        for (int x = 0; x < w; ++x) row[x] = TBpp32{v[x], v[x], v[x], 255};
    });
}

void CPSDUtil::GetChannel2T(CImageTile32* img, const CImage8* plane, int channel) {
    if (channel != 0 && channel != kUnsignedTransparencyId) return;
    // Each call changes only its own components, so colour and transparency may arrive in either
    // order.
    IntoRows(img, plane, [channel](TBpp32* row, const uint8_t* v, int w, int) {
        for (int x = 0; x < w; ++x)
            if (channel == 0)
                row[x].r = row[x].g = row[x].b = v[x];
            else
                row[x].a = v[x];
    });
}

void CPSDUtil::GetChannel4T(CImageTile32* img, const CImage8* plane, int channel) {
    if ((channel < 0 || channel > 2) && channel != kUnsignedTransparencyId) return; // the mask 0xFFFE too
    IntoRows(img, plane, [channel](TBpp32* row, const uint8_t* v, int w, int) {
        for (int x = 0; x < w; ++x) {
            uint8_t& c = channel == 0   ? row[x].r
                         : channel == 1 ? row[x].g
                         : channel == 2 ? row[x].b
                                        : row[x].a;
            c = v[x];
        }
    });
}

void CPSDUtil::GetChannel5T(CImageTile32* img, CImageTile8* mask8, const CImage8* plane, int channel) {
    // The four inks use up all components of the 32-bit pixel, alpha included, so transparency
    // needs an image of its own.
    if (channel == kUnsignedTransparencyId) {
        IntoRows(mask8, plane, [](TBpp8* row, const uint8_t* v, int w, int) {
            for (int x = 0; x < w; ++x) row[x] = TBpp8{v[x]};
        });
        return;
    }
    if (channel < 0 || channel > 3) return;
    IntoRows(img, plane, [channel](TBpp32* row, const uint8_t* v, int w, int) {
        for (int x = 0; x < w; ++x) {
            uint8_t& c = channel == 0   ? row[x].a
                         : channel == 1 ? row[x].g
                         : channel == 2 ? row[x].b
                                        : row[x].r;
            c = v[x];
        }
    });
}

int CPSDUtil::SetChannel(CFileSeek& file, CImageTile32* img, int channel, bool rle, const NRECT& r) {
    if (!img) return 0;
    return WriteChannel(file, r, rle, -1, channel < 0 || channel > 3, [&](int y, uint8_t* out) {
        // The range test comes first, so ReadRow is not asked for a row outside the image. y
        // already includes r.y, while r.x is added below without a check.
        const TBpp32* row = InImage(y, img->Height()) ? ReadRow(*img, y) : nullptr;
        if (!row) return false;
        row += r.x;
        for (int x = 0; x < r.width; ++x)
            out[x] = channel == 0 ? row[x].r : channel == 1 ? row[x].g : channel == 2 ? row[x].b : row[x].a;
        return true;
    });
}

namespace {

// The colour channels of a one-colour layer are runs of its red, green or blue.
int ColourOf(TBpp32 colour, int channel) {
    // -1 sends channel 3 to the image's own rows; for a number outside 0 to 3 the callers also set
    // empty, which gives no pixel data.
    return channel == 0 ? colour.r : channel == 1 ? colour.g : channel == 2 ? colour.b : -1;
}

} // namespace

int CPSDUtil::SetChannel(CFileSeek& file, CImageTile8* img, TBpp32 colour, int channel, bool rle,
                         const NRECT& r) {
    if (!img) return 0;
    return WriteChannel(file, r, rle, ColourOf(colour, channel), channel != 3, [&](int y, uint8_t* out) {
        const TBpp8* row = InImage(y, img->Height()) ? ReadRow(*img, y) : nullptr;
        if (!row) return false;
        // A pixel is one byte here, so the density row is copied as it stands.
        std::memcpy(out, row + r.x, size_t(r.width));
        return true;
    });
}

int CPSDUtil::SetChannel(CFileSeek& file, CImageTile1* img, TBpp32 colour, int channel, bool rle,
                         const NRECT& r) {
    if (!img) return 0;
    return WriteChannel(file, r, rle, ColourOf(colour, channel), channel != 3, [&](int y, uint8_t* out) {
        const TBpp1* row = InImage(y, img->Height()) ? ReadRow(*img, y) : nullptr;
        if (!row) return false;
        const auto* bits = reinterpret_cast<const uint8_t*>(row);
        // The lowest bit of a byte is its leftmost pixel: column 10 is bit 2 of byte 1.
        for (int x = 0; x < r.width; ++x) out[x] = (bits[(r.x + x) >> 3] >> ((r.x + x) & 7)) & 1 ? 255 : 0;
        return true;
    });
}

bool CPSDUtil::CheckPSDHeader(const fs::path& path, int* depth) {
    CFileSeek file;
    TPSDHeader h;
    if (!file.OpenRead(path) || !ReadHeader(file, &h)) return false;
    // The answer follows channel count and mode, not the header's depth field: a one-channel
    // indexed file gives 32. depth may be null when only validity matters.
    if (depth) *depth = h.channels != 1 ? 32 : h.mode == PSDBitmap ? 1 : h.mode == PSDGrey ? 8 : 32;
    return true;
}

bool CPSDUtil::CheckPSDGray(const fs::path& path) {
    CFileSeek file;
    TPSDHeader h;
    // The channel count plays no part, so a grey file with an extra channel passes here although
    // CheckPSDHeader reports 32 for it.
    return file.OpenRead(path) && ReadHeader(file, &h) && h.mode == PSDGrey;
}

} // namespace kiln
