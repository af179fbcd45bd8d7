// Every document and picture reader stops at the progress report answered false: told to stop at
// its k-th report, for every report it makes, it answers false and makes no further report; a
// layer import stopped part way leaves the page it was adding to as it was.
#include "base/test_files.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_open.h"
#include "core/fileio/tiff_open.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqd_open_info.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/image/bitmap_open.h"
#include "core/image/png_decode.h"
#include "engine/page_builder.h"
#include "psd_pages.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

// A clock that moves a second at every look, so that the throttle holds no report back.
uint32_t g_clock = 0;
uint32_t SteppingClock() {
    return g_clock += 1000;
}

int g_reports = 0;
int g_stopAt = -1;
bool StopAtReport(CProgressCallbackInfo) {
    return g_reports++ != g_stopAt;
}

class OpenCancelTest : public ::testing::Test {
protected:
    OpenCancelTest() { NSetTickSource(&SteppingClock); }
    ~OpenCancelTest() override { NSetTickSource(nullptr); }

    // read succeeds untold and makes at least `least` reports; stopped at each of them, it fails.
    static void EveryStopFails(const std::string& name, const std::function<bool()>& read, int least) {
        g_stopAt = -1;
        g_reports = 0;
        ASSERT_TRUE(read()) << name;
        const int reports = g_reports;
        EXPECT_GE(reports, least) << name;
        for (int k = 0; k < reports; ++k) {
            g_stopAt = k;
            g_reports = 0;
            EXPECT_FALSE(read()) << name << " stopped at report " << k;
            EXPECT_EQ(g_reports, k + 1) << name << " reported on after report " << k;
        }
    }
    // ImageMagick's convert with the arguments, writing the named file in the format given.
    std::filesystem::path Magick(const std::string& name, const std::string& arguments,
                                 const std::string& format = "") const {
        const std::filesystem::path path = folder / name;
        test::RunCommand("convert " + arguments + " '" + format + path.string() + "'");
        return path;
    }
    // A page of three painted 32-bit layers.
    static void ThreeLayers(CMangaEngine& page) {
        test::BuildStack(page, {{Layer32bpp, 1}, {Layer32bpp, 2}, {Layer32bpp, 3}}, 96, 64);
        for (int i = 0; i < 3; ++i)
            page.LayerAt(i)->img32.Fill(Bpp32(0xFF000000u | uint32_t(0x40 << (8 * i))));
    }

    test::TempFolder folder;
};

TEST_F(OpenCancelTest, NativeDocumentsStopBeforeTheNextLayer) {
    CMangaEngine saved{nullptr, nullptr};
    ThreeLayers(saved);
    CWQDSaveInfo save;
    ASSERT_TRUE(SaveWQMProject(&saved, folder / "p.wqm", &save));
    ASSERT_TRUE(SaveWQDProject(&saved, folder / "p.wqd", &save));
    TWQDOpenError error = WQDOpenOk;
    EveryStopFails(
        "wqm",
        [&] {
            CMangaEngine page{nullptr, nullptr};
            CWQDOpenInfo info;
            const bool read = OpenWQMProject(&page, folder / "p.wqm", nullptr, &info, &StopAtReport);
            error = info.error;
            return read;
        },
        3);
    EXPECT_EQ(error, WQDOpenCancelled);

    // Imported above a page's own layers, a stopped read takes the layers it added away again.
    const auto size = int64_t(std::filesystem::file_size(folder / "p.wqdbin"));
    EveryStopFails(
        "wqd import",
        [&] {
            CMangaEngine page{nullptr, nullptr};
            test::BuildStack(page, {{Layer32bpp, 7}, {Layer32bpp, 8}}, 96, 64);
            page.SetActive(0);
            CWQDOpenInfo info;
            info.append = true;
            const bool read = OpenWQDProject(&page, folder / "p.wqd", folder / "p.wqdbin", 0, size, nullptr,
                                             &info, &StopAtReport);
            EXPECT_EQ(page.LayerCount(), read ? 5 : 2);
            if (!read) {
                EXPECT_EQ(page.ActiveIndex(), 0);
            }
            return read;
        },
        3);
}

TEST_F(OpenCancelTest, PicturesStopAtTheNextRow) {
    const std::filesystem::path tif =
        Magick("p.tif", "-size 16x12 gradient:red-blue -compress none -depth 8");
    const std::filesystem::path png = Magick("p.png", "-size 16x12 gradient:red-blue -depth 8");
    const std::filesystem::path bmp =
        Magick("p.bmp", "-size 16x12 gradient:red-blue -type TrueColor", "BMP3:");
    EveryStopFails(
        "tiff",
        [&] {
            CImageTile32 image;
            int dpi = 0, depth = 0;
            return OpenTiff(&image, nullptr, nullptr, &dpi, &depth, tif, &StopAtReport);
        },
        12);
    EveryStopFails(
        "png",
        [&] {
            CPngDecoder decoder;
            CImageTile32 image;
            return decoder.OpenFile(png) && DecodePng32(&decoder, &image, &StopAtReport);
        },
        12);
    EveryStopFails(
        "bmp",
        [&] {
            CImageTile32 image;
            int dpi = 0;
            return OpenBitmap24(image, bmp, &dpi, &StopAtReport);
        },
        12);
}

TEST_F(OpenCancelTest, LayeredPsdStopsBeforeTheNextRecordOrChannel) {
    EveryStopFails(
        "psd",
        [&] {
            CMangaEngine page{nullptr, nullptr};
            COpenPSDInfo info;
            return OpenPSD(test::PsdData("im_layers.psd"), &page, &info, &StopAtReport);
        },
        4);
}

} // namespace
} // namespace kiln
