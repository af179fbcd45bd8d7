// The fill runs on small images with a stepped clock: their lines, the pixels each pass leaves
// and the tiles it creates.
#include "app/devtools/fill_runs.h"

#include "core/base/tick.h"
#include "core/image/image32.h"
#include "core/image/image64.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Not a multiple of the tile side, so the last column and row of cells are partly outside.
constexpr int kFillSide = 300;

uint32_t g_fillNow = 0;
uint32_t SteppedFillTick() {
    return g_fillNow += 3;
}

class FillRuns : public ::testing::Test {
protected:
    void SetUp() override {
        g_fillNow = 0;
        NSetTickSource(SteppedFillTick);
    }
    void TearDown() override { NSetTickSource(nullptr); }
};

template <class TImage> int FillTileCount(const TImage& image) {
    int n = 0;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) n += image.Tile(col, row) != nullptr;
    return n;
}

template <class TImage> bool EveryFillPixelIs(const TImage& image, typename TImage::PixelType v) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (!(image.PixelGet(x, y) == v)) return false;
    return true;
}

template <class TImage> void SizeForFill(TImage& image) {
    ASSERT_TRUE(image.Resize(kFillSide, kFillSide));
}

TEST_F(FillRuns, EachButtonPrintsItsPassesInOrder) {
    struct TCase {
        std::vector<std::string> (*run)(int);
        std::vector<std::string> lines;
    };
    const TCase cases[] = {
        {&RunFill1Bench, {"Fill Once: 3 ms", "Fill PS: 3 ms", "Fill Cache: 3 ms"}},
        {&RunFill8Bench, {"Fill Once: 3 ms", "Fill PS: 3 ms", "Fill Cache: 3 ms"}},
        {&RunFill32Bench, {"Fill Once: 3 ms", "Fill PS: 3 ms", "Fill PS (DA): 3 ms", "Fill Cache: 3 ms"}},
        {&RunFill64And16Bench,
         {"[64]", "Fill Once: 3 ms", "Fill PS: 3 ms", "Fill PS (DA): 3 ms", "Fill Cache: 3 ms", "", "[16]",
          "Fill PS: 3 ms", "Fill Cache: 3 ms"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.run(kFillSide), c.lines);
}

// Each pass gives every pixel the value: flat cells only for Once, tiles for the others.
template <class TImage> void ExpectPassesFill(typename TImage::PixelType v) {
    TImage image;
    SizeForFill(image);
    FillOncePass(image, v);
    EXPECT_TRUE(EveryFillPixelIs(image, v));
    EXPECT_EQ(FillTileCount(image), 0);

    image.Clear();
    FillPixelPass(image, v);
    EXPECT_TRUE(EveryFillPixelIs(image, v));
    EXPECT_EQ(FillTileCount(image), image.Cols() * image.Rows());

    image.Clear();
    CFillInfo<typename TImage::PixelType> info;
    info.color = v;
    FillRowPass(image, info);
    EXPECT_TRUE(EveryFillPixelIs(image, v));
}

TEST_F(FillRuns, EveryPassFillsEveryPixelOfEachFormat) {
    ExpectPassesFill<CImageTile1>(Bpp1(1));
    ExpectPassesFill<CImageTile8>(Bpp8(200));
    ExpectPassesFill<CImageTile16>(Bpp16(65535));
    ExpectPassesFill<CImageTile32>(Bpp32(0xFF00FF00u));
    ExpectPassesFill<CImageTile64>(Bpp64(65535, 0, 65535, 0));
}

TEST_F(FillRuns, PassesCreateNoTileWhereTheCellAlreadyReadsTheValue) {
    CImageTile8 image;
    SizeForFill(image);
    image.Fill(Bpp8(200));
    FillPixelPass(image, Bpp8(200));
    EXPECT_EQ(FillTileCount(image), 0);

    // The 1-bit row pass writes zeros into an empty image.
    CImageTile1 bits;
    SizeForFill(bits);
    FillRowPass(bits, CFillInfo<TBpp1>{});
    EXPECT_EQ(FillTileCount(bits), 0);
    EXPECT_TRUE(EveryFillPixelIs(bits, Bpp1(0)));
}

// The blend lands on each pixel's own place inside its tile, once per repetition.
TEST_F(FillRuns, BlendPassCompositesEveryPixelInItsTile) {
    const TBpp32 c32 = Bpp32(0x0800FF00u);
    CImage32 one32;
    one32.Resize(1, 1);
    one32.Fill(Bpp32(0));
    for (int i = 0; i < 10; ++i) one32.PixelSetDA(0, 0, c32, 229);
    CImageTile32 image32;
    SizeForFill(image32);
    FillPixelBlendPass(image32, c32, uint8_t(229));
    EXPECT_NE(one32.PixelGet(0, 0), Bpp32(0));
    EXPECT_TRUE(EveryFillPixelIs(image32, one32.PixelGet(0, 0)));

    const TBpp64 c64 = Bpp64(128, 0, 65535, 0);
    CImage64 one64;
    one64.Resize(1, 1);
    one64.Fill(Bpp64(0, 0, 0, 0));
    for (int i = 0; i < 10; ++i) one64.PixelSetDA(0, 0, c64, 0xE665);
    CImageTile64 image64;
    SizeForFill(image64);
    FillPixelBlendPass(image64, c64, uint16_t(0xE665));
    EXPECT_NE(one64.PixelGet(0, 0), Bpp64(0, 0, 0, 0));
    EXPECT_TRUE(EveryFillPixelIs(image64, one64.PixelGet(0, 0)));
}

// The 16-bit row pass runs on what the pixel pass left, and both leave the same pixels.
TEST_F(FillRuns, SixteenBitRowPassKeepsThePixelPassResult) {
    CImageTile16 image;
    SizeForFill(image);
    FillPixelPass(image, Bpp16(65535));
    CFillInfo<TBpp16> info;
    info.color = Bpp16(65535);
    FillRowPass(image, info);
    EXPECT_TRUE(EveryFillPixelIs(image, Bpp16(65535)));
    EXPECT_EQ(FillTileCount(image), image.Cols() * image.Rows());
}

} // namespace
} // namespace kiln
