#include "core/image/rotate_tile.h"

#include "base/fake_tick.h"
#include "core/geometry/mirror.h"
#include "core/image/image_malloc.h"
#include "core/image/tile_transpose.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kiln {
namespace {

using test::SamePixels;

template <class Pixel> Pixel Value(uint32_t n) {
    if constexpr (std::is_same_v<Pixel, TBpp1>)
        return TBpp1{uint8_t(n >> 3 & 1)};
    else if constexpr (std::is_same_v<Pixel, TBpp8>)
        return TBpp8{uint8_t(n * 7 + 1)};
    else
        return Bpp32(0xff000000u | n);
}

// A w x h image with scattered pixels, a flat cell of a colour and an empty region.
template <class Tile> void Paint(Tile& img, int w, int h) {
    using Pixel = typename Tile::PixelType;
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; y += 3)
        for (int x = (y * 7) % 5; x < w; x += 5) img.PixelSet(x, y, Value<Pixel>(uint32_t(y * w + x + 1)));
    if (img.Cols() > 1 && img.Rows() > 1) img.SetFlat(1, 1, Value<Pixel>(9));
}

// Where old pixel (x, y) lands, by the rule of each turn.
template <TTurn turn> void Target(int x, int y, int w, int h, int& tx, int& ty) {
    rotate_detail::TurnTarget<turn>(x, y, w, h, tx, ty);
}

// Every pixel of original stands in turned where the turn puts it; the first that does not fails.
template <TTurn turn, class Tile>
::testing::AssertionResult EveryPixelLanded(const Tile& original, const Tile& turned) {
    const int w = original.Width(), h = original.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx, ty;
            Target<turn>(x, y, w, h, tx, ty);
            if (!(turned.PixelGet(tx, ty) == original.PixelGet(x, y)))
                return ::testing::AssertionFailure()
                       << w << " x " << h << " turn " << int(turn) << " at " << x << ", " << y;
        }
    return ::testing::AssertionSuccess();
}

template <class Tile> class RotateTiled : public ::testing::Test {};
using TiledForms = ::testing::Types<CImageTile1, CImageTile8, CImageTile32>;
TYPED_TEST_SUITE(RotateTiled, TiledForms);

// Every pixel lands where the turn puts it, across cell borders and in partial edge cells, for
// sizes on and off the 128 grid.
TYPED_TEST(RotateTiled, EveryPixelLandsWhereTheTurnPutsIt) {
    using Tile = TypeParam;
    for (auto [w, h] : {std::pair{300, 200}, std::pair{256, 384}, std::pair{3, 2}, std::pair{129, 1}}) {
        Tile original;
        Paint(original, w, h);
        const auto check = [&](auto turnTag, bool (*turn)(Tile&, TProgressCallback)) {
            Tile img;
            ASSERT_TRUE(img.Copy(original));
            ASSERT_TRUE(turn(img, nullptr));
            constexpr TTurn kind = decltype(turnTag)::value;
            const bool quarter = kind == TTurn::Left || kind == TTurn::Right;
            ASSERT_EQ(img.Width(), quarter ? h : w);
            ASSERT_EQ(img.Height(), quarter ? w : h);
            ASSERT_TRUE(EveryPixelLanded<kind>(original, img));
        };
        check(std::integral_constant<TTurn, TTurn::Right>{}, &RotRightTile<Tile>);
        check(std::integral_constant<TTurn, TTurn::Left>{}, &RotLeftTile<Tile>);
        check(std::integral_constant<TTurn, TTurn::Half>{}, &Rot180Tile<Tile>);
        check(std::integral_constant<TTurn, TTurn::Mirror>{}, &MirrorTile<Tile>);
        check(std::integral_constant<TTurn, TTurn::Flip>{}, &UpsideDownTile<Tile>);
    }
}

TYPED_TEST(RotateTiled, TurnsAndTheirInversesRestoreTheImage) {
    using Tile = TypeParam;
    Tile original, img;
    Paint(original, 300, 200);
    ASSERT_TRUE(img.Copy(original));
    ASSERT_TRUE(RotRightTile(img, nullptr));
    ASSERT_TRUE(RotLeftTile(img, nullptr));
    EXPECT_TRUE(SamePixels(img, original));
    ASSERT_TRUE(Rot180Tile(img, nullptr));
    ASSERT_TRUE(Rot180Tile(img, nullptr));
    EXPECT_TRUE(SamePixels(img, original));
}

// A turn that runs out of memory at any allocation answers false and leaves the image as it was.
TYPED_TEST(RotateTiled, RunningOutOfMemoryLeavesTheImageAsItWas) {
    using Tile = TypeParam;
    Tile original;
    Paint(original, 300, 200);
    for (bool (*turn)(Tile&, TProgressCallback) : {&RotRightTile<Tile>, &RotLeftTile<Tile>, &Rot180Tile<Tile>,
                                                   &MirrorTile<Tile>, &UpsideDownTile<Tile>}) {
        bool finished = false;
        for (int after = 0; !finished; ++after) {
            Tile img;
            ASSERT_TRUE(img.Copy(original));
            const uint64_t failures = NImageMallocFailures();
            NImageMallocFailNext(1, after);
            const bool turned = turn(img, nullptr);
            NImageMallocFailNext(0);
            finished = NImageMallocFailures() == failures;
            EXPECT_EQ(turned, finished) << "failure point " << after;
            if (!turned) {
                EXPECT_TRUE(SamePixels(img, original)) << "failure point " << after;
            }
        }
    }
}

// A w x h image whose cells are, at random, empty, flat with a value, tiles of noise, or tiles
// of one value (that a turn makes flat). The noise runs past the image's edges, where a turn
// must not take it from.
template <class Tile> void PaintCells(Tile& img, int w, int h, std::mt19937& rng) {
    using Pixel = typename Tile::PixelType;
    ASSERT_TRUE(img.Resize(w, h));
    const auto value = [&] {
        if constexpr (std::is_same_v<Pixel, TBpp1>)
            return TBpp1{uint8_t(rng() & 1)};
        else
            return TBpp8{uint8_t(rng())};
    };
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c) {
            const unsigned kind = rng() % 4;
            if (kind == 0) continue;
            if (kind == 1) {
                img.SetFlat(c, r, value());
                continue;
            }
            img.SetFlat(c, r, value());
            ASSERT_NE(img.TileAllocNC(c, r), nullptr);
            if (kind == 3) continue;
            for (int y = 0; y < Tile::kSide; ++y) {
                unsigned char* row = img.TileRowNC(c, Tile::kSide * r + y);
                for (size_t i = 0; i < Tile::kChunkBytes; ++i) row[i] = static_cast<unsigned char>(rng());
            }
        }
}

// True when every pixel of the image's tiles beyond its width or height is zero.
template <class Tile> bool ClearBeyondTheEdges(const Tile& img) {
    using Access = rotate_detail::TRowPixels<typename Tile::PixelType>;
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c) {
            if (!img.Tile(c, r)) continue;
            for (int y = Tile::kSide * r; y < Tile::kSide * (r + 1); ++y) {
                const unsigned char* row = img.TileRowNC(c, y);
                for (int x = Tile::kSide * c; x < Tile::kSide * (c + 1); ++x)
                    if ((x >= img.Width() || y >= img.Height()) &&
                        !(Access::Read(row, x - Tile::kSide * c) == typename Tile::PixelType{}))
                        return false;
            }
        }
    return true;
}

template <class Tile> class QuarterTurnAgainstPixels : public ::testing::Test {};
using TransposedForms = ::testing::Types<CImageTile1, CImageTile8>;
TYPED_TEST_SUITE(QuarterTurnAgainstPixels, TransposedForms);

// Four right turns and four left turns of random images, each turn checked pixel by pixel
// against where the turn puts every old pixel, on sizes on and off the 8 and 128 grids.
TYPED_TEST(QuarterTurnAgainstPixels, FourTurnsEachWayOfRandomImages) {
    using Tile = TypeParam;
    std::mt19937 rng(62);
    std::vector<std::pair<int, int>> sizes = {{1, 1},     {1, 300},   {300, 1}, {128, 128}, {256, 136},
                                              {129, 127}, {255, 257}, {7, 130}, {200, 9},   {8, 16}};
    for (int i = 0; i < 14; ++i) sizes.emplace_back(1 + int(rng() % 300), 1 + int(rng() % 300));
    for (auto [w, h] : sizes) {
        Tile original;
        PaintCells(original, w, h, rng);
        for (bool right : {true, false}) {
            Tile img, before;
            ASSERT_TRUE(img.Copy(original));
            for (int turn = 1; turn <= 4; ++turn) {
                ASSERT_TRUE(before.Copy(img));
                ASSERT_TRUE(right ? RotRightTile(img, nullptr) : RotLeftTile(img, nullptr));
                const int bw = before.Width(), bh = before.Height();
                ASSERT_EQ(img.Width(), bh);
                ASSERT_EQ(img.Height(), bw);
                const std::string where = std::to_string(w) + " x " + std::to_string(h) +
                                          (right ? " right" : " left") + " turn " + std::to_string(turn);
                ASSERT_TRUE(right ? EveryPixelLanded<TTurn::Right>(before, img)
                                  : EveryPixelLanded<TTurn::Left>(before, img))
                    << where;
                EXPECT_TRUE(ClearBeyondTheEdges(img)) << where;
            }
            EXPECT_TRUE(SamePixels(img, original));
        }
    }
}

// The half turn, mirror and flip of random images (noise runs into the cells' unused edges),
// checked pixel by pixel against where each puts every old pixel, on widths on and off the 8
// and 128 grids.
TYPED_TEST(QuarterTurnAgainstPixels, HalfTurnMirrorAndFlipOfRandomImages) {
    using Tile = TypeParam;
    std::mt19937 rng(180);
    std::vector<std::pair<int, int>> sizes = {{1, 1}, {128, 2}, {129, 3}, {255, 130}, {7, 9}, {250, 5}};
    for (int i = 0; i < 10; ++i) sizes.emplace_back(1 + int(rng() % 400), 1 + int(rng() % 200));
    for (auto [w, h] : sizes) {
        Tile original;
        PaintCells(original, w, h, rng);
        const auto check = [&](auto turnTag, bool (*turn)(Tile&, TProgressCallback)) {
            constexpr TTurn kind = decltype(turnTag)::value;
            Tile img;
            ASSERT_TRUE(img.Copy(original));
            ASSERT_TRUE(turn(img, nullptr));
            ASSERT_TRUE(EveryPixelLanded<kind>(original, img));
            EXPECT_TRUE(ClearBeyondTheEdges(img)) << w << " x " << h << " turn " << int(kind);
        };
        check(std::integral_constant<TTurn, TTurn::Half>{}, &Rot180Tile<Tile>);
        check(std::integral_constant<TTurn, TTurn::Mirror>{}, &MirrorTile<Tile>);
        check(std::integral_constant<TTurn, TTurn::Flip>{}, &UpsideDownTile<Tile>);
    }
}

// The fast transposes of random tiles give what the pixel-by-pixel ones give, both ways round
// and spliced at every offset, in each form the processor can run.
TEST(TileTranspose, FastFormsMatchThePortableOnes) {
    namespace tt = tile_transpose;
    std::mt19937 rng(128);
    std::vector<unsigned char> first(128 * 128), second(128 * 128), fast(128 * 128), plain(128 * 128);
    for (unsigned char& b : first) b = static_cast<unsigned char>(rng());
    for (unsigned char& b : second) b = static_cast<unsigned char>(rng());
    const unsigned char *byteRows[128], *bitRows[128], *bitNext[128];
    for (int i = 0; i < 128; ++i) {
        byteRows[i] = first.data() + 128 * ((i * 37) % 128); // rows in any order
        bitRows[i] = first.data() + 16 * i;
        bitNext[i] = second.data() + 16 * ((i * 5) % 128);
    }
    using BitForm =
        void (*)(const unsigned char* const*, const unsigned char* const*, size_t, unsigned char*, bool);
    std::vector<std::pair<const char*, BitForm>> bitForms = {
        {"dispatched", [](const unsigned char* const* rows, const unsigned char* const* next, size_t at,
                          unsigned char* out, bool reversed) {
             if (next)
                 tt::TransposeSplicedBits<128>(rows, next, at, out, reversed);
             else
                 tt::TransposeBits<128>(rows, out, reversed);
         }}};
#if defined(__SSE2__)
    bitForms.emplace_back("sse2", &tt::sse2::TransposeBits);
#endif
#if defined(KILN_TRANSPOSE_AVX2)
    if (tt::avx2::Available()) bitForms.emplace_back("avx2", &tt::avx2::TransposeBits);
#endif
    const auto sameBits = [&] { return std::equal(plain.begin(), plain.begin() + 2048, fast.begin()); };
    for (bool reversed : {false, true}) {
        tt::TransposeBytes<128>(byteRows, fast.data(), reversed);
        tt::portable::TransposeBytes<128>(byteRows, plain.data(), reversed);
        EXPECT_EQ(fast, plain) << "bytes, reversed " << reversed;
        for (auto [name, form] : bitForms) {
            form(bitRows, nullptr, 0, fast.data(), reversed);
            tt::portable::TransposeBits<128>(bitRows, plain.data(), reversed);
            EXPECT_TRUE(sameBits()) << name << " bits, reversed " << reversed;
            for (size_t at = 1; at < 128; ++at) {
                form(bitRows, bitNext, at, fast.data(), reversed);
                tt::portable::TransposeSplicedBits<128>(bitRows, bitNext, at, plain.data(), reversed);
                ASSERT_TRUE(sameBits()) << name << " bits spliced at " << at << ", reversed " << reversed;
            }
        }
    }
    // The portable forms themselves, pixel by pixel: new row j, pixel i is pixel j of row i.
    tt::portable::TransposeSplicedBits<128>(bitRows, bitNext, 77, plain.data(), true);
    for (int j = 0; j < 128; ++j)
        for (int i = 0; i < 128; ++i) {
            const int from = 77 + j;
            const unsigned char* row = from < 128 ? bitRows[i] : bitNext[i];
            const int bit = from % 128;
            const int got = plain[size_t(127 - j) * 16 + size_t(i / 8)] >> (i % 8) & 1;
            ASSERT_EQ(got, row[bit / 8] >> (bit % 8) & 1) << j << ", " << i;
        }
}

TEST(RotateTile, UniformSourceCellsStayFlat) {
    CImageTile8 img;
    ASSERT_TRUE(img.Resize(256, 256));
    img.SetFlat(1, 0, TBpp8{200});
    ASSERT_TRUE(RotRightTile(img, nullptr));
    // Old cell (1, 0) becomes new cell (1, 1); the rest stays empty.
    EXPECT_EQ(img.Tile(1, 1), nullptr);
    EXPECT_EQ(img.Flat(1, 1).v, 200);
    EXPECT_EQ(img.Flat(0, 0).v, 0);
    EXPECT_EQ(img.Tile(0, 0), nullptr);
}

int g_steps[4];
int g_stepCount = 0;
bool RecordStep(CProgressCallbackInfo info) {
    if (g_stepCount < 4) g_steps[g_stepCount++] = info.step * 10 + info.stepCount;
    return true;
}

TEST(RotateTile, ProgressCountsCellRowsOfTheTurnedImage) {
    CImageTile8 img;
    img.Resize(200, 1000);
    CFakeTick tick(100000, 1000); // every report passes the throttle
    tick.SettleThrottle();
    g_stepCount = 0;
    ASSERT_TRUE(RotRightTile(img, &RecordStep));
    ASSERT_EQ(g_stepCount, 2);
    EXPECT_EQ(g_steps[0], 2);  // step 0 of 2
    EXPECT_EQ(g_steps[1], 12); // step 1 of 2
}

} // namespace
} // namespace kiln
