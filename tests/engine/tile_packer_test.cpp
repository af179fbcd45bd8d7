#include "core/engine/tile_packer.h"

#include "core/image/image_malloc.h"

#include <gtest/gtest.h>
#include <snappy.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kiln {
namespace {

using Bytes = std::vector<uint8_t>;

template <class Tile> Bytes StreamOf(const CTilePacker<Tile>& packer) {
    return Bytes(packer.Data(), packer.Data() + packer.Length());
}

// A hand-made packed stream.
struct TStream {
    Bytes b;
    TStream& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    TStream& Data(const std::string& d) {
        U32(uint32_t(d.size()));
        b.insert(b.end(), d.begin(), d.end());
        while (b.size() % 4) b.push_back(0);
        return *this;
    }
};

std::string Compressed(size_t rawBytes, char fill) {
    std::string out;
    snappy::Compress(std::string(rawBytes, fill).data(), rawBytes, &out);
    return out;
}

template <class P> P Value(uint32_t v) {
    if constexpr (std::is_same_v<P, TBpp32>)
        return Bpp32(v);
    else if constexpr (std::is_same_v<P, TBpp8>)
        return Bpp8(uint8_t(v));
    else
        return TBpp1{uint8_t(v & 1)};
}

template <class Tile> std::vector<typename Tile::PixelType> Pixels(const Tile& img) {
    std::vector<typename Tile::PixelType> v;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) v.push_back(img.PixelGet(x, y));
    return v;
}

// Which cells hold a tile.
template <class Tile> std::vector<bool> TileMap(const Tile& img) {
    std::vector<bool> v;
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c) v.push_back(img.Tile(c, r) != nullptr);
    return v;
}

// Gives every cell one of four states: empty, flat non-zero, a uniform tile, a varied tile.
template <class Tile> void Randomize(Tile& img, std::mt19937& rng) {
    using P = typename Tile::PixelType;
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c) {
            switch (rng() % 4) {
            case 0:
                img.SetFlat(c, r, P{});
                break;
            case 1:
                img.SetFlat(c, r, Value<P>(rng() | 1));
                break;
            case 2:
                img.SetFlat(c, r, Value<P>(rng() | 1));
                img.TileAlloc(c, r);
                break;
            default:
                img.SetFlat(c, r, Value<P>(rng()));
                for (int i = 0; i < 300; ++i)
                    img.PixelSet(c * 128 + int(rng() % 128), r * 128 + int(rng() % 128), Value<P>(rng()));
            }
        }
}

TEST(TilePackerTest, WholeImageCaptureHasTheDocumentedBytes) {
    CImageTile8 img;
    img.Resize(256, 128);
    std::memset(img.TileAlloc(1, 0)->pixels, 7, 16384); // an existing tile, all 7
    CTilePacker8 packer;
    ASSERT_TRUE(packer.Inflate(img, nullptr));
    const Bytes expected = TStream().U32(2).U32(0).U32(0).U32(128).U32(1).U32(0).U32(255).U32(7).b;
    EXPECT_EQ(StreamOf(packer), expected);
    EXPECT_EQ(packer.Size(), 1024);
    // Restoring turns the uniform tile into a flat cell.
    ASSERT_TRUE(packer.Deflate(img));
    EXPECT_EQ(img.Tile(1, 0), nullptr);
    EXPECT_EQ(img.Flat(1, 0).v, 7);
}

TEST(TilePackerTest, EntryLayoutByKindAndMode) {
    CImageTile32 img;
    img.Resize(384, 128);
    img.SetFlat(0, 0, Bpp32(0x11223344));
    CImage32* varied = img.TileAlloc(1, 0);
    for (int i = 0; i < 65536; ++i) varied->pixels[i] = uint8_t(i * 7 + i / 512);
    const Bytes raw(varied->pixels, varied->pixels + 65536);

    CTilePacker32 rawPacker(TilePackRaw);
    ASSERT_TRUE(rawPacker.Inflate(img, nullptr));
    const uint8_t* s = rawPacker.Data();
    // Uniform 32-bit value in memory order B, G, R, A.
    EXPECT_EQ(Bytes(s + 4, s + 20), TStream().U32(0).U32(0).U32(255).U32(0x11223344).b);
    // The raw tile: kind 0, the full tile size, the pixel bytes.
    EXPECT_EQ(Bytes(s + 20, s + 36), TStream().U32(1).U32(0).U32(0).U32(65536).b);
    EXPECT_EQ(Bytes(s + 36, s + 36 + 65536), raw);
    EXPECT_EQ(Bytes(s + 36 + 65536, s + 48 + 65536), TStream().U32(2).U32(0).U32(128).b);
    EXPECT_EQ(rawPacker.Length(), 48 + 65536);

    // Snappy's own decoder reads the compressed tile back.
    CTilePacker32 snappyPacker;
    ASSERT_TRUE(snappyPacker.Inflate(img, nullptr));
    const uint8_t* z = snappyPacker.Data();
    uint32_t kind, length;
    std::memcpy(&kind, z + 28, 4);
    std::memcpy(&length, z + 32, 4);
    EXPECT_EQ(kind, 2u);
    std::string decoded;
    ASSERT_TRUE(snappy::Uncompress(reinterpret_cast<const char*>(z + 36), length, &decoded));
    EXPECT_EQ(Bytes(decoded.begin(), decoded.end()), raw);
}

TEST(TilePackerTest, OnePixelPacksTheOneCellItTouches) {
    CImageTile8 img;
    img.Resize(1000, 600);
    const NRECT pixel(130, 5, 1, 1);
    CTilePacker8 packer;
    ASSERT_TRUE(packer.Inflate(img, &pixel));
    EXPECT_EQ(StreamOf(packer), TStream().U32(1).U32(1).U32(0).U32(128).b);
}

TEST(TilePackerTest, SizeIsTheStreamCapacityInKibSteps) {
    for (int64_t n : {4, 1023, 1024, 1025, 5000}) {
        CTilePacker8 packer;
        ASSERT_TRUE(packer.Load(Bytes(size_t(n), 0).data(), n));
        EXPECT_EQ(packer.Size(), 1024 * (n / 1024 + 1)) << n;
    }
}

template <class Tile> class TilePackerRoundTrip : public ::testing::Test {};
using Formats = ::testing::Types<CImageTile1, CImageTile8, CImageTile32>;
TYPED_TEST_SUITE(TilePackerRoundTrip, Formats);

// Restores exactly the listed cells and leaves the others as they are now, for random
// rectangles (some past the image) in both modes.
TYPED_TEST(TilePackerRoundTrip, RestoresListedCellsOnly) {
    std::mt19937 rng(11);
    for (int64_t mode : {TilePackRaw, TilePackSnappy}) {
        for (int round = 0; round < 8; ++round) {
            TypeParam img;
            img.Resize(460, 270);
            Randomize(img, rng);
            const auto before = Pixels(img);
            NRECT rect(int(rng() % 600) - 150, int(rng() % 400) - 150, 1 + int(rng() % 400),
                       1 + int(rng() % 300));
            CTilePacker<TypeParam> packer(mode);
            ASSERT_TRUE(packer.Inflate(img, round == 0 ? nullptr : &rect));
            if (round == 0) rect = NRECT(0, 0, 460, 270);
            Randomize(img, rng);
            const auto after = Pixels(img);
            ASSERT_TRUE(packer.Deflate(img));
            NRECT listed = rect;
            listed.Align(128);
            const auto restored = Pixels(img);
            for (int y = 0; y < 270; ++y)
                for (int x = 0; x < 460; ++x) {
                    const size_t i = size_t(y) * 460 + x;
                    const auto& want = listed.Inside(x, y) ? before[i] : after[i];
                    ASSERT_TRUE(restored[i] == want)
                        << "mode " << mode << " round " << round << " at " << x << "," << y;
                }
        }
    }
}

// The stream the documented layout gives for the cells of rect, each varied tile compressed
// by snappy itself: what a capture must write, byte for byte.
template <class Tile> Bytes ReferenceStream(const Tile& img, const NRECT* rect, int64_t mode) {
    NRECT cells = rect ? *rect : NRECT(0, 0, img.Width(), img.Height());
    cells.Align(128);
    cells.Div(128);
    TStream s;
    s.U32(uint32_t(cells.width * cells.height));
    for (int row = cells.y; row < cells.y + cells.height; ++row)
        for (int col = cells.x; col < cells.x + cells.width; ++col) {
            s.U32(uint32_t(col)).U32(uint32_t(row));
            const auto* tile = img.Tile(col, row);
            auto v = img.Flat(col, row);
            if (tile && !tile->IsFlat(&v)) {
                const std::string raw(reinterpret_cast<const char*>(tile->pixels), Tile::kTileBytes);
                std::string packed = raw;
                if (mode == TilePackSnappy) snappy::Compress(raw.data(), raw.size(), &packed);
                s.U32(uint32_t(mode)).Data(packed);
            } else if (tile || !(v == typename Tile::PixelType{})) {
                uint32_t value = 0;
                std::memcpy(&value, &v, sizeof(v));
                s.U32(255).U32(value);
            } else {
                s.U32(128);
            }
        }
    return s.b;
}

// An empty, a partial (across cell borders and past the image) and a whole-image rectangle, in
// both modes: the capture writes the reference bytes, holds them in 1 KiB steps, and restoring
// it over other pixels and capturing again gives the same bytes.
TYPED_TEST(TilePackerRoundTrip, CaptureBytesMatchTheReferenceAndSurviveARoundTrip) {
    std::mt19937 rng(5);
    const NRECT empty, partial(100, 60, 400, 150);
    const struct {
        const char* name;
        const NRECT* rect;
    } rects[] = {{"empty", &empty}, {"partial", &partial}, {"whole", nullptr}};
    for (int64_t mode : {TilePackRaw, TilePackSnappy}) {
        for (const auto& c : rects) {
            TypeParam img;
            img.Resize(460, 270);
            Randomize(img, rng);
            CTilePacker<TypeParam> packer(mode);
            ASSERT_TRUE(packer.Inflate(img, c.rect)) << c.name;
            const Bytes packed = StreamOf(packer);
            EXPECT_EQ(packed, ReferenceStream(img, c.rect, mode)) << c.name << " mode " << mode;
            EXPECT_EQ(packer.Size(), 1024 * (packer.Length() / 1024 + 1)) << c.name;

            Randomize(img, rng);
            ASSERT_TRUE(packer.Deflate(img)) << c.name;
            CTilePacker<TypeParam> again(mode);
            ASSERT_TRUE(again.Inflate(img, c.rect)) << c.name;
            EXPECT_EQ(StreamOf(again), packed) << c.name << " mode " << mode;
        }
    }
}

// A capture of the cells some rectangles touch lists each of them once (overlaps, a null
// rectangle and cells past the image included) and restores exactly those; one rectangle alone
// gives the bytes of its rectangle capture.
TYPED_TEST(TilePackerRoundTrip, ACaptureOfSomeCellsRestoresExactlyThose) {
    std::mt19937 rng(21);
    TypeParam img;
    img.Resize(460, 270);
    Randomize(img, rng);
    const auto before = Pixels(img);
    const std::vector<NRECT> rects = {NRECT(300, 10, 40, 30), NRECT(0, 130, 200, 10), NRECT(),
                                      NRECT(310, 20, 5, 5), NRECT(400, 200, 200, 200)};
    // The grid is 4 x 3 cells: column 4 and row 3 lie past the image.
    const std::vector<std::pair<int, int>> listed = {{2, 0}, {0, 1}, {1, 1}, {3, 1}, {4, 1},
                                                     {3, 2}, {4, 2}, {3, 3}, {4, 3}};
    CTilePacker<TypeParam> packer;
    ASSERT_TRUE(packer.Inflate(img, rects));
    uint32_t count = 0;
    std::memcpy(&count, packer.Data(), 4);
    EXPECT_EQ(count, listed.size());
    Randomize(img, rng);
    const auto after = Pixels(img);
    ASSERT_TRUE(packer.Deflate(img));
    const auto restored = Pixels(img);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 460; ++x) {
            const bool inListed =
                std::find(listed.begin(), listed.end(), std::make_pair(x / 128, y / 128)) != listed.end();
            const size_t i = size_t(y) * 460 + size_t(x);
            ASSERT_TRUE(restored[i] == (inListed ? before[i] : after[i])) << x << "," << y;
        }

    CTilePacker<TypeParam> one, rect;
    ASSERT_TRUE(one.Inflate(img, std::vector<NRECT>{rects[0]}));
    ASSERT_TRUE(rect.Inflate(img, &rects[0]));
    EXPECT_EQ(StreamOf(one), StreamOf(rect));
}

// Compresses a raw copy of an image of the given size in shares of tilesPerShare tiles,
// checking after every share but the last that the copy is still raw and restores what it did
// before; the number of calls.
template <class Tile>
int CompressInShares(CTilePacker<Tile>& packer, int width, int height, size_t tilesPerShare) {
    const auto restored = [&] {
        Tile img;
        img.Resize(width, height);
        EXPECT_TRUE(packer.Deflate(img));
        return Pixels(img);
    };
    const auto before = restored();
    int calls = 0;
    do {
        ++calls;
        EXPECT_TRUE(packer.CompressRawTiles(tilesPerShare * Tile::kTileBytes));
        if (!packer.HoldsRawTiles()) break;
        EXPECT_TRUE(restored() == before);
    } while (calls < 1000);
    return calls;
}

// The varied tiles among the cells rect touches (every cell for null).
template <class Tile> int VariedTiles(const Tile& img, const NRECT* rect) {
    if (rect && rect->IsNull()) return 0;
    const NRECT area = rect ? *rect : NRECT(0, 0, img.Width(), img.Height());
    int n = 0;
    for (int r = area.y / 128; r < (area.Bottom() + 127) / 128 && r < img.Rows(); ++r)
        for (int c = area.x / 128; c < (area.Right() + 127) / 128 && c < img.Cols(); ++c) {
            typename Tile::PixelType value{};
            const auto* tile = img.Tile(c, r);
            n += tile && !tile->IsFlat(&value);
        }
    return n;
}

// A raw capture compressed later, whole or in shares, is byte for byte the capture snappy would
// have made; a capture with nothing raw, and stored bytes however they hold their tiles, are
// left as they are.
TYPED_TEST(TilePackerRoundTrip, ARawCaptureCompressedLaterIsTheSnappyCapture) {
    std::mt19937 rng(8);
    const NRECT empty, partial(100, 60, 400, 150);
    for (const NRECT* rect : {&empty, &partial, static_cast<const NRECT*>(nullptr)}) {
        TypeParam img;
        img.Resize(460, 270);
        Randomize(img, rng);
        CTilePacker<TypeParam> raw(TilePackRaw), inShares(TilePackRaw);
        ASSERT_TRUE(raw.Inflate(img, rect));
        ASSERT_TRUE(inShares.Inflate(img, rect));
        // The two modes differ exactly by the varied tiles.
        EXPECT_EQ(raw.HoldsRawTiles(),
                  ReferenceStream(img, rect, TilePackRaw) != ReferenceStream(img, rect, TilePackSnappy));
        ASSERT_TRUE(raw.CompressRawTiles());
        EXPECT_FALSE(raw.HoldsRawTiles());
        const Bytes compressed = StreamOf(raw);
        EXPECT_EQ(compressed, ReferenceStream(img, rect, TilePackSnappy));
        EXPECT_EQ(raw.Size(), 1024 * (raw.Length() / 1024 + 1));
        ASSERT_TRUE(raw.CompressRawTiles());
        EXPECT_EQ(StreamOf(raw), compressed);

        // One tile a share: a call for each varied tile, the last rewriting the copy.
        EXPECT_EQ(CompressInShares(inShares, 460, 270, 1), std::max(VariedTiles(img, rect), 1));
        EXPECT_FALSE(inShares.HoldsRawTiles());
        EXPECT_EQ(StreamOf(inShares), compressed);

        CTilePacker<TypeParam> snappyCapture;
        ASSERT_TRUE(snappyCapture.Inflate(img, rect));
        EXPECT_FALSE(snappyCapture.HoldsRawTiles());
    }
    // More varied tiles than one window of the pool's compression holds, whole and in shares
    // that span windows.
    TypeParam large;
    large.Resize(1536, 1152);
    for (int y = 0; y < 1152; ++y)
        for (int x = 0; x < 1536; x += 5) large.PixelSet(x, y, Value<typename TypeParam::PixelType>(rng()));
    CTilePacker<TypeParam> rawLarge(TilePackRaw), largeInShares(TilePackRaw);
    ASSERT_TRUE(rawLarge.Inflate(large, nullptr));
    ASSERT_TRUE(largeInShares.Inflate(large, nullptr));
    ASSERT_TRUE(rawLarge.CompressRawTiles());
    EXPECT_EQ(StreamOf(rawLarge), ReferenceStream(large, nullptr, TilePackSnappy));
    ASSERT_EQ(VariedTiles(large, nullptr), 108);
    EXPECT_EQ(CompressInShares(largeInShares, 1536, 1152, 100), 2);
    EXPECT_EQ(StreamOf(largeInShares), StreamOf(rawLarge));

    CTilePacker<TypeParam> rawCapture(TilePackRaw), stored;
    TypeParam img;
    img.Resize(460, 270);
    Randomize(img, rng);
    ASSERT_TRUE(rawCapture.Inflate(img, nullptr));
    ASSERT_TRUE(stored.Load(rawCapture.Data(), rawCapture.Length()));
    EXPECT_FALSE(stored.HoldsRawTiles());
    ASSERT_TRUE(stored.CompressRawTiles());
    EXPECT_EQ(StreamOf(stored), StreamOf(rawCapture));
}

// A valid stream for a 256 x 128 image: a raw tile for the empty cell (0, 0), then cell (1, 0).
TStream GoodPrefix(uint32_t count = 2) {
    return TStream().U32(count).U32(0).U32(0).U32(0).Data(std::string(16384, '\x05'));
}

TEST(TilePackerTest, MalformedStreamsAreRefusedWithTheImageUnchanged) {
    const std::string tile(16384, '\x05');
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"count beyond the entries", GoodPrefix(3).U32(1).U32(0).U32(128).b},
        {"cut inside an entry", GoodPrefix().U32(1).U32(0).b},
        {"cut inside the value", GoodPrefix().U32(1).U32(0).U32(255).b},
        {"cut inside tile data",
         [&] {
             Bytes b = GoodPrefix().U32(1).U32(0).U32(0).Data(tile).b;
             b.resize(b.size() - 100);
             return b;
         }()},
        {"unknown kind", GoodPrefix().U32(1).U32(0).U32(1).U32(0).b},
        {"raw length not a tile", GoodPrefix().U32(1).U32(0).U32(0).Data(std::string(16380, 'x')).b},
        {"snappy block not of tile size", GoodPrefix().U32(1).U32(0).U32(2).Data(Compressed(100, 'y')).b},
        {"snappy block cut short",
         GoodPrefix().U32(1).U32(0).U32(2).Data(Compressed(16384, 'y').substr(0, 20)).b},
        {"uniform cell outside the grid", GoodPrefix().U32(2).U32(0).U32(255).U32(9).b},
        {"tile outside the grid", GoodPrefix().U32(0).U32(1).U32(0).Data(tile).b},
        {"negative column", GoodPrefix().U32(UINT32_MAX).U32(0).U32(255).U32(9).b},
        {"a cell listed twice", GoodPrefix().U32(0).U32(0).U32(255).U32(9).b},
    };
    for (const auto& c : cases) {
        CImageTile8 img;
        img.Resize(256, 128);
        img.SetFlat(1, 0, Bpp8(3));
        CTilePacker8 packer;
        ASSERT_TRUE(packer.Load(c.bytes.data(), int64_t(c.bytes.size())));
        EXPECT_FALSE(packer.Deflate(img)) << c.name;
        // The first entry's tile, allocated before the fault was found, is gone again.
        EXPECT_EQ(img.Tile(0, 0), nullptr) << c.name;
        EXPECT_EQ(img.Flat(0, 0).v, 0) << c.name;
        EXPECT_EQ(img.Tile(1, 0), nullptr) << c.name;
        EXPECT_EQ(img.Flat(1, 0).v, 3) << c.name;
    }
}

TEST(TilePackerTest, EmptyCellsOutsideTheGridArePassedOver) {
    const Bytes b = GoodPrefix().U32(7).U32(3).U32(128).b;
    CImageTile8 img;
    img.Resize(256, 128);
    CTilePacker8 packer;
    ASSERT_TRUE(packer.Load(b.data(), int64_t(b.size())));
    ASSERT_TRUE(packer.Deflate(img));
    EXPECT_EQ(img.PixelGet(10, 10).v, 5);
}

TEST(TilePackerTest, FailedTileAllocationChangesNothing) {
    const Bytes b =
        TStream().U32(2).U32(1).U32(0).U32(255).U32(9).U32(0).U32(0).U32(0).Data(std::string(16384, 'z')).b;
    CImageTile8 img;
    img.Resize(256, 128);
    CTilePacker8 packer;
    ASSERT_TRUE(packer.Load(b.data(), int64_t(b.size())));
    NImageMallocFailNext(1);
    EXPECT_FALSE(packer.Deflate(img));
    NImageMallocFailNext(0);
    EXPECT_EQ(TileMap(img), std::vector<bool>({false, false}));
    EXPECT_EQ(img.Flat(1, 0).v, 0); // the uniform entry before the tile was not applied
    EXPECT_TRUE(packer.Deflate(img));
    EXPECT_EQ(img.PixelGet(200, 5).v, 9);
    EXPECT_EQ(img.PixelGet(5, 5).v, 'z');
}

TEST(TilePackerTest, NothingCapturedNothingRestored) {
    CImageTile8 img;
    img.Resize(256, 128);
    img.SetFlat(0, 0, Bpp8(4));
    CTilePacker8 packer;
    EXPECT_FALSE(packer.Deflate(img));
    EXPECT_EQ(img.Flat(0, 0).v, 4);
    EXPECT_FALSE(packer.Load("abc", 3)); // shorter than the entry count
    EXPECT_FALSE(packer.Packed());
}

TEST(TilePackerTest, FailedCaptureKeepsNothing) {
    CImageTile8 img;
    img.Resize(256, 128);
    CTilePacker8 packer;
    ASSERT_TRUE(packer.Inflate(img, nullptr));
    // More cells than the entry count can hold.
    const NRECT huge(-(1 << 30), -(1 << 30), INT_MAX, INT_MAX);
    EXPECT_FALSE(packer.Inflate(img, &huge));
    EXPECT_FALSE(packer.Packed());
    EXPECT_EQ(packer.Length(), 0);
    EXPECT_EQ(packer.Size(), 0);
    EXPECT_FALSE(packer.Deflate(img));
    // So does a capture in a mode that stores no tile data.
    packer.m_mode = 1;
    EXPECT_FALSE(packer.Inflate(img, nullptr));
    EXPECT_FALSE(packer.Packed());
}

} // namespace
} // namespace kiln
