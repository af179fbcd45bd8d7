// The benchmark window's pictures reach the program as pages of their own size, depth and
// resolution; a window the program cannot open answers null.
#include "core/engine/manga_layer.h"
#include "page_catching_host.h"

#include "core/engine/manga_engine.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Opens one picture of each supported kind through the host and examines the pages it caught,
// which are kept in the order of the calls. Each tiled picture has a single mark in its last
// column and row, so a page that lost its far edge would fail. The plain picture is filled whole
// and read at that same corner. A second test makes the host's window fail to open and expects a
// null answer.
TEST(DevBenchHost, EachPictureOpensAsAPageOfItsSizeDepthAndResolution) {
    CPageCatchingHost host;
    CImage32 plain;
    ASSERT_TRUE(plain.Resize(40, 30));
    plain.Fill(Bpp32(0xFF00FFFFu));
    CImageTile32 tiled32;
    ASSERT_TRUE(tiled32.Resize(300, 20));
    tiled32.PixelSet(299, 19, Bpp32(0xFFFF0000u));
    CImageTile8 tiled8;
    ASSERT_TRUE(tiled8.Resize(10, 200));
    tiled8.PixelSet(9, 199, Bpp8(77));
    CImageTile64 tiled64;
    ASSERT_TRUE(tiled64.Resize(129, 2));
    // The 64-bit picture becomes a 32-bit layer, keeping the high byte of each channel: 0x1200,
    // 0x3400 and 0x5600 turn into 0x12, 0x34 and 0x56, and alpha 65535 into 0xFF.
    tiled64.PixelSet(128, 1, Bpp64(65535, 0x1200, 0x3400, 0x5600));
    EXPECT_TRUE(OpenPicture(host, plain, 600));
    // A resolution of 0 is not passed on as it is: the page comes out at 600 dpi, as the table
    // below expects.
    EXPECT_TRUE(OpenPicture(host, tiled32, 0));
    EXPECT_TRUE(OpenPicture(host, tiled8, 350));
    EXPECT_TRUE(OpenPicture(host, tiled64, 600));
    ASSERT_EQ(host.pages.size(), 4u);
    struct TCase {
        int width, height, dpi;
        TLayerType type;
    };
    const TCase cases[] = {{40, 30, 600, Layer32bpp},
                           {300, 20, 600, Layer32bpp},
                           {10, 200, 350, Layer8bpp},
                           {129, 2, 600, Layer32bpp}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CMangaEngine& page = *host.pages[i];
        EXPECT_EQ(page.width, cases[i].width) << i;
        EXPECT_EQ(page.height, cases[i].height) << i;
        EXPECT_EQ(page.Dpi(), cases[i].dpi) << i;
        ASSERT_EQ(page.LayerCount(), 1) << i;
        EXPECT_EQ(page.LayerAt(0)->type, cases[i].type) << i;
    }
    EXPECT_EQ(host.pages[0]->LayerAt(0)->img32.PixelGet(39, 29).Word(), 0xFF00FFFFu);
    EXPECT_EQ(host.pages[1]->LayerAt(0)->img32.PixelGet(299, 19).Word(), 0xFFFF0000u);
    EXPECT_EQ(host.pages[2]->LayerAt(0)->img8.PixelGet(9, 199).v, 77);
    EXPECT_EQ(host.pages[3]->LayerAt(0)->img32.PixelGet(128, 1).Word(), 0xFF123456u);
}

TEST(DevBenchHost, AWindowThatCannotOpenAnswersNull) {
    CPageCatchingHost host;
    host.windowOpens = false;
    CImage32 plain;
    ASSERT_TRUE(plain.Resize(4, 4));
    EXPECT_EQ(OpenPicture(host, plain, 600), nullptr);
}

} // namespace
} // namespace kiln
