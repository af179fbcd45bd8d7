/*
 * Saves real pages through CDocSave and judges the files with ImageMagick, tiffinfo, psd-tools or
 * the program's own reader, so a writer is not checked against itself. The tests go from a single
 * layer written at its own depth, through pages flattened or merged first, to what a save changes
 * in the document and the host. Cancelled and failed saves are told apart by the `cancelled` flag
 * and must leave the earlier state alone. Message boxes answer OK unless a test queues something
 * else, so a merge goes ahead by default.
 */
#include "app/document/doc_save.h"
#include "core/engine/manga_layer.h"

#include "app/i18n/message_tables.h"
#include "core/control/main_config.h"
#include "core/fileio/wqm_open.h"
#include "core/image/image_malloc.h"
#include "doc_save_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

std::string Identify(const fs::path& file, const std::string& format) {
    // Path and format stand between single quotes in the shell command, so neither may contain
    // one.
    return test::RunCommand("identify -format '" + format + "' '" + file.string() + "'");
}
std::string PixelOf(const fs::path& file, int x, int y) {
    // ImageMagick names the colour space in its answer, as in "gray(0)" or "srgba(0,0,0,0)", so an
    // expected string checks the kind of picture as well as the value.
    return test::RunCommand("convert '" + file.string() + "' -format '%[pixel:p{" + std::to_string(x) + "," +
                            std::to_string(y) + "}]' info:");
}
std::string TiffInfo(const fs::path& file) {
    // Error output is joined in, so a complaint from tiffinfo shows up in the text printed by a
    // failing check.
    return test::RunCommand("tiffinfo '" + file.string() + "' 2>&1");
}
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
// Bits per pixel in a BMP's information header.
int BmpBits(const fs::path& file) {
    const std::vector<unsigned char> bytes = test::ReadBytes(file);
    // The two bytes are little-endian, so 24 and 0 give 24. Byte 29 exists only if the file has at
    // least 30 bytes; anything shorter, such as a file that was not written, gives -1.
    return bytes.size() > 29 ? bytes[28] | bytes[29] << 8 : -1;
}

// Pixels that hardly compress.
void PaintNoise(CMangaLayer* layer) {
    // A fixed seed paints the same noise in every run, so file sizes do not vary from one run to
    // the next.
    uint32_t seed = 12345;
    for (int y = 0; y < layer->img32.Height(); ++y)
        for (int x = 0; x < layer->img32.Width(); ++x) {
            // The unsigned product wraps, which keeps the sequence well defined. The first step
            // gives 0x9DA03218, painted as 0xFFA03218 because the alpha byte is forced to opaque.
            seed = seed * 214013 + 2531011;
            layer->img32.PixelSet(x, y, Bpp32(seed | 0xFF000000));
        }
}

class DirectRoadTest : public DocSaveTest {};

TEST_F(DirectRoadTest, ALoneInkLayerGoesOutAtItsOwnDepth) {
    NewPage(64, 48, Layer8bpp, 300);
    // An 8-bit layer holds ink, not light: 255 is full ink and must come out as gray(0).
    document.Page().LayerAt(0)->img8.PixelSet(5, 6, Bpp8(255));
    ASSERT_TRUE(Save("grey.png"));
    ASSERT_TRUE(Save("grey.bmp"));
    ASSERT_TRUE(Save("grey.tif"));
    EXPECT_EQ(Identify(folder / "grey.png", "%w %h %[colorspace] %z"), "64 48 Gray 8");
    EXPECT_EQ(PixelOf(folder / "grey.png", 5, 6), "gray(0)");
    EXPECT_EQ(BmpBits(folder / "grey.bmp"), 8);
    // PseudoClass means a picture with a palette; a grey BMP of 8 bits needs one to give its
    // values a colour.
    EXPECT_TRUE(Contains(Identify(folder / "grey.bmp", "%r"), "PseudoClass Gray"));
    const std::string tiff = TiffInfo(folder / "grey.tif");
    EXPECT_TRUE(Contains(tiff, "Bits/Sample: 8")) << tiff;
    EXPECT_TRUE(Contains(tiff, "Samples/Pixel: 1")) << tiff;

    NewPage(64, 48, Layer1bpp, 300);
    document.Page().LayerAt(0)->img1.PixelSet(7, 8, Bpp1(1));
    ASSERT_TRUE(Save("ink.bmp"));
    ASSERT_TRUE(Save("ink.tiff"));
    ASSERT_TRUE(Save("ink.png"));
    EXPECT_EQ(Identify(folder / "ink.bmp", "%w %h %z"), "64 48 1");
    EXPECT_EQ(PixelOf(folder / "ink.bmp", 7, 8), "srgb(0,0,0)");
    EXPECT_EQ(PixelOf(folder / "ink.bmp", 0, 0), "srgb(255,255,255)");
    // The length is passed because the mark ends in a zero byte, where a plain C string would
    // stop. "II" announces little-endian order.
    EXPECT_EQ(test::ReadText(folder / "ink.tiff").substr(0, 4), std::string("II*\0", 4));
    const std::string ink = TiffInfo(folder / "ink.tiff");
    EXPECT_TRUE(Contains(ink, "Bits/Sample: 1")) << ink;
    EXPECT_TRUE(Contains(ink, "Compression Scheme: None")) << ink;
    EXPECT_TRUE(Contains(ink, "Resolution: 300, 300 pixels/inch")) << ink;
    EXPECT_EQ(Identify(folder / "ink.png", "%[colorspace]"), "Gray");
    EXPECT_EQ(PixelOf(folder / "ink.png", 7, 8), "gray(0)");
    // At eight pixels to a byte, x 7 ends the first byte and x 8 begins the second, so this pair
    // catches a row shifted by one pixel.
    EXPECT_EQ(PixelOf(folder / "ink.png", 8, 8), "gray(255)");

    // No export settings for a layer written as it is.
    EXPECT_TRUE(host.dialogs.exportAsked.empty());
    EXPECT_EQ(window.progressShown, 0);
}

TEST_F(DirectRoadTest, AColourLayerGoesStraightToBmpAndTiffButIsFlattenedForPng) {
    NewPage(64, 48, Layer32bpp);
    document.Page().LayerAt(0)->img32.PixelSet(1, 1, Bpp32(0xFFFF0000));
    ASSERT_TRUE(Save("colour.bmp"));
    ASSERT_TRUE(Save("colour.tif"));
    EXPECT_TRUE(host.dialogs.exportAsked.empty());
    // BMP gets 24 bits, so the layer's alpha is dropped without a question; PNG can keep it, which
    // is why only PNG asks for settings below.
    EXPECT_EQ(BmpBits(folder / "colour.bmp"), 24);
    ASSERT_TRUE(Save("colour.png"));
    ASSERT_EQ(host.dialogs.exportAsked.size(), 1u);
    EXPECT_TRUE(host.dialogs.exportAsked[0].allowAlpha);
    EXPECT_TRUE(host.dialogs.exportAsked[0].alpha);
    EXPECT_EQ(Identify(folder / "colour.png", "%[channels]"), "srgba");
    EXPECT_EQ(PixelOf(folder / "colour.png", 1, 1), "srgba(255,0,0,1)");
    EXPECT_EQ(PixelOf(folder / "colour.png", 2, 1), "srgba(0,0,0,0)");
}

TEST_F(DirectRoadTest, AnOpaqueBackgroundOrATextLayerIsFlattened) {
    NewPage(64, 48, Layer8bpp);
    // Without the checkered background the page is opaque. The ink must then be drawn over that
    // background, so even a lone 8-bit layer leaves as 24-bit colour.
    document.Page().checkerBG = false;
    ASSERT_TRUE(Save("grey.bmp"));
    ASSERT_TRUE(Save("grey.png"));
    EXPECT_EQ(BmpBits(folder / "grey.bmp"), 24);
    EXPECT_EQ(Identify(folder / "grey.png", "%[channels]"), "srgb");
    // Nothing to choose on an opaque page: no dialog.
    EXPECT_TRUE(host.dialogs.exportAsked.empty());

    NewPage(64, 48, LayerText);
    ASSERT_TRUE(Save("text.bmp"));
    EXPECT_EQ(BmpBits(folder / "text.bmp"), 24);
}

TEST_F(DirectRoadTest, ALayerOffThePageOrSmallerIsWrittenAtPageSizeInItsPlace) {
    NewPage(256, 200, Layer8bpp);
    CMangaLayer& layer = *document.Page().LayerAt(0);
    // The layer is now smaller than the page and sits 128 to the right, so its pixel (2, 5)
    // belongs at (130, 5) on the page. Page pixel (2, 5) lies outside the layer and must be white.
    layer.img8.Resize(128, 128);
    layer.SetOffset(128, 0);
    layer.img8.PixelSet(2, 5, Bpp8(255));
    ASSERT_TRUE(Save("moved.png"));
    EXPECT_EQ(Identify(folder / "moved.png", "%w %h %[colorspace]"), "256 200 Gray");
    EXPECT_EQ(PixelOf(folder / "moved.png", 130, 5), "gray(0)");
    EXPECT_EQ(PixelOf(folder / "moved.png", 2, 5), "gray(255)");
}

class FlattenedTest : public DocSaveTest {
protected:
    // Two 32-bit layers: a red pixel on the lower one, the rest transparent.
    void TwoLayers(int width = 64, int height = 48) {
        NewPage(width, height, Layer32bpp);
        document.Page().LayerAt(0)->img32.PixelSet(1, 1, Bpp32(0xFFFF0000));
        int index = 0;
        // The added layer stays empty; its presence alone is what brings up the merge question.
        document.Page().AddLayer32(&index, false, false);
    }
};

TEST_F(FlattenedTest, JpegGoesOverWhiteAtTheStoredQualityAndKeepsTheOneChosen) {
    host.config.JpegQuality = 80;
    NewPage(64, 48, Layer32bpp);
    ASSERT_TRUE(Save("page.jpg"));
    ASSERT_EQ(host.dialogs.exportAsked.size(), 1u);
    EXPECT_EQ(host.dialogs.exportAsked[0].quality, 80);
    EXPECT_FALSE(host.dialogs.exportAsked[0].allowAlpha);
    EXPECT_EQ(Identify(folder / "page.jpg", "%Q"), "80");
    // The layer is transparent here, and JPEG cannot store that, so white shows through.
    EXPECT_EQ(PixelOf(folder / "page.jpg", 30, 30), "srgb(255,255,255)");

    // The quality chosen in the dialog is used for this file and, once it is written, becomes the
    // stored one.
    host.dialogs.exportQuality = 70;
    ASSERT_TRUE(Save("page.jpeg"));
    EXPECT_EQ(Identify(folder / "page.jpeg", "%Q"), "70");
    EXPECT_EQ(host.config.JpegQuality, 70);

    // A failed write keeps the stored quality.
    host.dialogs.exportQuality = 60;
    EXPECT_FALSE(Save("gone/page.jpg"));
    EXPECT_EQ(host.config.JpegQuality, 70);
}

// Print work keeps its size: PNG's pixels per metre and JFIF's dots per inch carry the page's
// resolution, flattened or written at a layer's own depth.
TEST_F(FlattenedTest, PngAndJpegCarryThePagesResolution) {
    // PNG counts whole pixels per metre, which ImageMagick gives per centimetre unless asked.
    const auto pngInches = [&](const char* name) {
        return Identify(folder / name, "%U") + " " +
               test::RunCommand("identify -units PixelsPerInch -format '%x' '" + (folder / name).string() +
                                "'");
    };
    NewPage(64, 48, Layer32bpp, 600);
    ASSERT_TRUE(Save("page.jpg"));
    EXPECT_EQ(Identify(folder / "page.jpg", "%x %U"), "600 PixelsPerInch");
    ASSERT_TRUE(Save("page.png"));
    EXPECT_EQ(pngInches("page.png"), "PixelsPerCentimeter 600");
    NewPage(64, 48, Layer8bpp, 350);
    ASSERT_TRUE(Save("grey.png"));
    // 350 dpi is 13779.5 pixels per metre, stored as 13780, which reads back as 350.012; hence the
    // tolerance. The 20 characters skipped are "PixelsPerCentimeter " in front of the number.
    EXPECT_NEAR(std::stod(pngInches("grey.png").substr(20)), 350, 0.02);
    ASSERT_TRUE(Save("grey.jpg"));
    EXPECT_EQ(Identify(folder / "grey.jpg", "%x %U"), "350 PixelsPerInch");
}

TEST_F(FlattenedTest, PngKeepsAlphaOnlyWhenTheBoxIsTicked) {
    NewPage(64, 48, Layer32bpp);
    // Unticks the box that the saver had prepared as ticked.
    host.dialogs.exportAlpha = 0;
    ASSERT_TRUE(Save("page.png"));
    EXPECT_EQ(Identify(folder / "page.png", "%[channels]"), "srgb");
    // The page's background shows where the layer is empty.
    EXPECT_EQ(PixelOf(folder / "page.png", 3, 3), "srgb(255,255,255)");

    // A layer opaque all over has no transparency to keep: nothing to ask.
    host.dialogs.exportAsked.clear();
    // One flat fill covers the whole 64 by 48 page; a transparent pixel left anywhere would bring
    // the dialog back.
    for (int row = 0; row < 1; ++row) document.Page().LayerAt(0)->img32.SetFlat(0, row, Bpp32(0xFF00FF00));
    ASSERT_TRUE(Save("opaque.png"));
    EXPECT_TRUE(host.dialogs.exportAsked.empty());
    EXPECT_EQ(Identify(folder / "opaque.png", "%[channels]"), "srgb");
}

TEST_F(FlattenedTest, MoreLayersAskToMergeAndBmpOrTiffAskNothingElse) {
    TwoLayers();
    ASSERT_TRUE(Save("page.bmp"));
    ASSERT_TRUE(Save("page.tif"));
    // Each save asks once: accepting the merge for the BMP leaves the page's two layers as they
    // were, so the TIFF asks again.
    EXPECT_EQ(messages.texts, (std::vector<std::wstring>{ChildStr(2), ChildStr(2)}));
    EXPECT_TRUE(host.dialogs.exportAsked.empty());
    EXPECT_EQ(PixelOf(folder / "page.bmp", 1, 1), "srgb(255,0,0)");
    EXPECT_EQ(PixelOf(folder / "page.tif", 2, 2), "srgb(255,255,255)");

    messages.texts.clear();
    messages.answers = {DA_Cancel};
    bool cancelled = false;
    EXPECT_FALSE(Save("cancelled.png", &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{ChildStr(2)});
    EXPECT_FALSE(fs::exists(folder / "cancelled.png"));

    // Cancelled export settings write nothing either.
    host.dialogs.exportOk = false;
    cancelled = false;
    EXPECT_FALSE(Save("cancelled.png", &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(fs::exists(folder / "cancelled.png"));
    // The title is still that of the last save that succeeded.
    EXPECT_EQ(document.Page().title, Path("page.tif"));
}

TEST_F(FlattenedTest, ATileThatCannotBeHadStopsTheExportWithTheMemoryMessage) {
    TwoLayers(1024, 512);
    messages.onMessage = [](const std::wstring& text) {
        // The failure is armed while the merge question is on screen, so it hits the first image
        // block requested after it. The test on the text keeps the memory message from arming
        // another one.
        if (text == ChildStr(2)) NImageMallocFailNext(1);
    };
    bool cancelled = false;
    EXPECT_FALSE(Save("page.bmp", &cancelled));
    // A lack of memory has already been reported by the saver, so it counts as cancelled and the
    // caller has no second message to show.
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(messages.texts.size(), 2u);
    // 1024 by 512 pixels of 4 bytes are 2097152 bytes, the 2 MB named in the message.
    EXPECT_EQ(messages.texts[1], ChildStr(0) + L"\n\n2 MB");
    EXPECT_FALSE(fs::exists(folder / "page.bmp"));
}

TEST_F(FlattenedTest, APlainImageThatCannotBeHadStopsAJpeg) {
    NewPage(640, 480, Layer32bpp);
    // The first pixel block after the export settings is the picture itself.
    host.dialogs.onExport = [] { NImageMallocFailNext(1); };
    bool cancelled = false;
    EXPECT_FALSE(Save("page.jpg", &cancelled));
    EXPECT_TRUE(cancelled);
    // A single layer needs no merge question, so the memory message stands alone.
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{ChildStr(0) + L"\n\n1 MB"});
    EXPECT_FALSE(fs::exists(folder / "page.jpg"));
}

TEST_F(FlattenedTest, PsdAsksItsOptionsAndEmbedsAThumbnailPsdToolsReads) {
    // The thumbnail below is 112 by 56, half of this page each way, so its proportions can be
    // checked exactly.
    NewPage(224, 112, Layer32bpp);
    document.Page().LayerAt(0)->img32.PixelSet(1, 1, Bpp32(0xFFFF0000));
    int index = 0;
    document.Page().AddLayer8(&index, false, 0);
    ASSERT_TRUE(Save("merged.psd"));
    ASSERT_EQ(host.dialogs.psdAsked.size(), 1u);
    EXPECT_TRUE(host.dialogs.psdAsked[0].combineEnabled);
    EXPECT_FALSE(host.dialogs.psdAsked[0].colorEnabled);
    // The first file was written with the default choice and holds one merged layer; this turns
    // merging off so that the second keeps both.
    host.dialogs.psdChoice.combine = false;
    ASSERT_TRUE(Save("layered.psd"));

    // For each file the script prints the layer count, the thumbnail size and the page size, and
    // stores the thumbnail's bytes next to the file so that ImageMagick can check that they are a
    // JPEG.
    const std::string script = R"(
import io, sys
from psd_tools import PSDImage
for path in sys.argv[1:]:
    psd = PSDImage.open(path)
    thumb = psd.image_resources.get_data(1036)
    open(path + '.jpg', 'wb').write(thumb.data)
    print(len(list(psd)), thumb.width, thumb.height, psd.width, psd.height)
)";
    test::WriteText(folder / "read.py", script);
    EXPECT_EQ(test::RunCommand("/usr/bin/python3 '" + (folder / "read.py").string() + "' '" +
                               (folder / "merged.psd").string() + "' '" + (folder / "layered.psd").string() +
                               "'"),
              "1 112 56 224 112\n2 112 56 224 112\n");
    EXPECT_EQ(Identify(folder / "merged.psd.jpg", "%w %h %Q"), "112 56 90");

    host.dialogs.psdOk = false;
    bool cancelled = false;
    EXPECT_FALSE(Save("cancelled.psd", &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(fs::exists(folder / "cancelled.psd"));
}

class AfterSaveTest : public DocSaveTest {
protected:
    AfterSaveTest() {
        NewPage(64, 48, Layer8bpp);
        // All three marks of a changed page are set, so a test can see that a good save clears
        // each of them and that a failed one clears none.
        document.Page().edited = true;
        document.History().m_editCount = 3;
        document.SetNeedsSave(true);
    }
};

TEST_F(AfterSaveTest, ASavedPageTakesThePathAndCountsAsUnchanged) {
    ASSERT_TRUE(Save("p01.wqm"));
    const std::wstring path = Path("p01.wqm");
    EXPECT_EQ(document.Page().title, path);
    EXPECT_EQ(document.History().m_editCount, 0);
    EXPECT_FALSE(document.Page().edited);
    EXPECT_FALSE(document.NeedsSave());
    // The order counts too: the lock on the new path comes first, and the recovery copy goes last,
    // when everything else about the save is done.
    EXPECT_EQ(host.calls, (std::vector<std::wstring>{L"lock " + path, L"recent " + path, L"thumb " + path,
                                                     L"clean 1700000000 folder"}));
    EXPECT_EQ(host.refreshes, 1);
    // The window is shrunk and restored once each; the two must stay paired.
    EXPECT_EQ(window.shrinks, 1);
    EXPECT_EQ(window.restores, 1);
    EXPECT_EQ(window.progressShown, 0);
    EXPECT_EQ(window.settled, 1) << "a floating move is committed first";

    host.calls.clear();
    bool cancelled = false;
    // The last argument is false here, which keeps the file out of the recent list although it is
    // saved.
    ASSERT_TRUE(save.SaveProjectExt(Path("p02.wqd"), L".wqd", cancelled, false));
    EXPECT_FALSE(host.Called(L"recent " + Path("p02.wqd")));
}

// Cancel to "Apply Transform?" stops the save as a cancel: nothing is written, nothing changes.
TEST_F(AfterSaveTest, ATransformKeptOpenStopsTheSave) {
    window.settles = false;
    bool cancelled = false;
    EXPECT_FALSE(Save("p01.wqm", &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(fs::exists(folder / "p01.wqm"));
    EXPECT_EQ(document.Page().title, L"Untitled");
    EXPECT_TRUE(document.NeedsSave());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(AfterSaveTest, AFailedWriteChangesNothingAndSaysNothing) {
    // Starts as true so that the first failure has to clear it: a failed write must not pass for a
    // cancel.
    bool cancelled = true;
    for (const char* name : {"gone/p.wqm", "gone/p.wqd", "gone/p.psd", "gone/p.png", "gone/p.tif", "p.gif"}) {
        EXPECT_FALSE(Save(name, &cancelled)) << name;
        EXPECT_FALSE(cancelled) << name;
    }
    // SaveProjectExt reports a failed write only through its result; the message is left to its
    // callers.
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(document.Page().title, L"Untitled");
    EXPECT_EQ(document.History().m_editCount, 3);
    EXPECT_TRUE(document.Page().edited);
    EXPECT_TRUE(document.NeedsSave());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(window.progressShown, 0);
}

TEST_F(AfterSaveTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    document.Page().LayerAt(0)->img8.PixelSet(3, 3, Bpp8(40));
    ASSERT_TRUE(Save("p01.wqm"));
    ASSERT_TRUE(Save("p01.tif"));
    const std::vector<unsigned char> native = test::ReadBytes(folder / "p01.wqm");
    const std::vector<unsigned char> picture = test::ReadBytes(folder / "p01.tif");
    int index = 0;
    // The noise makes the next files far larger than the first ones, so both writes run into the
    // limit below after they have begun.
    PaintNoise(document.Page().AddLayer32(&index, false, false));
    {
        // The limit lasts to the end of this block, so the files are compared without it.
        test::FileSizeLimit limit(native.size() / 2);
        EXPECT_FALSE(Save("p01.wqm"));
        EXPECT_FALSE(Save("p01.tif"));
    }
    EXPECT_EQ(test::ReadBytes(folder / "p01.wqm"), native);
    EXPECT_EQ(test::ReadBytes(folder / "p01.tif"), picture);
}

TEST_F(AfterSaveTest, TheOldLockGoesOnlyAfterASaveUnderAnotherPath) {
    ASSERT_TRUE(Save("p01.wqm"));
    host.calls.clear();
    EXPECT_FALSE(Save("gone/p02.wqm"));
    EXPECT_TRUE(host.calls.empty());
    ASSERT_TRUE(Save("p01.wqm"));
    // Saving again under the same path keeps the lock; releasing it here would leave the open
    // document unlocked.
    EXPECT_FALSE(host.Called(L"release " + Path("p01.wqm")));
    ASSERT_TRUE(Save("p02.wqm"));
    // The list still holds the calls of the save before, so it is read from the end. The last save
    // adds five: release, lock, recent, thumb, clean.
    EXPECT_EQ(host.calls[host.calls.size() - 5], L"release " + Path("p01.wqm"));
    EXPECT_EQ(host.calls[host.calls.size() - 4], L"lock " + Path("p02.wqm"));
}

// The ink of one pixel of the first layer of a ".wqm" file, as our reader finds it.
int InkInFile(const fs::path& file, int x, int y) {
    CMangaEngine page(nullptr, nullptr);
    CWQDOpenInfo info;
    // -1 cannot be an ink value, so a file that does not open never matches an expected pixel.
    if (!OpenWQMProject(&page, file, nullptr, &info, nullptr)) return -1;
    return page.LayerAt(0)->img8.PixelGet(x, y).v;
}

TEST_F(AfterSaveTest, TheFastWriterOnlyReadsThePagesOwnFileAndReplacesItWhole) {
    host.fast = true;
    // Where the fast writer cannot build its file: a save that needs it fails.
    host.settingsFolder = folder / "missing";
    // The page has no file of its own yet, so this save does without the fast writer and the
    // missing folder does no harm. The next one goes to the page's own file, needs that folder and
    // fails; a new path works again.
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_FALSE(Save("p01.wqm"));
    ASSERT_TRUE(Save("p02.wqm"));

    host.settingsFolder = folder / "settings";
    fs::create_directory(host.settingsFolder);
    CMangaLayer& layer = *document.Page().LayerAt(0);
    layer.img8.PixelSet(4, 5, Bpp8(77));
    // The pixel was set directly, so the layer must be marked by hand; the fast writer copies the
    // old block of a layer that is not marked.
    layer.SetEdited(true);
    ASSERT_TRUE(Save("p02.wqm"));
    EXPECT_EQ(InkInFile(folder / "p02.wqm", 4, 5), 77);
    // The temporary file built in this folder must be gone once it has replaced the page's file.
    EXPECT_TRUE(fs::is_empty(host.settingsFolder));
}

TEST_F(AfterSaveTest, AFastSaveThatCannotReplaceTheFileKeepsItAndTheEdits) {
    host.fast = true;
    host.settingsFolder = folder / "settings";
    fs::create_directory(host.settingsFolder);
    ASSERT_TRUE(Save("p01.wqm"));
    const std::vector<unsigned char> old = test::ReadBytes(folder / "p01.wqm");
    CMangaLayer& layer = *document.Page().LayerAt(0);
    layer.img8.PixelSet(4, 5, Bpp8(77));
    layer.SetEdited(true);
    // A file marked read-only is not replaced, whoever saves.
    fs::permissions(folder / "p01.wqm", fs::perms::owner_read);
    EXPECT_FALSE(Save("p01.wqm"));
    EXPECT_EQ(test::ReadBytes(folder / "p01.wqm"), old);
    // The mark may be cleared only after the file is replaced. Cleared sooner, the next fast save
    // would copy the old block and lose the stroke.
    EXPECT_TRUE(layer.IsEdited());
    EXPECT_TRUE(fs::exists(host.settingsFolder / "_tmp_tmp_.wqm"));

    // The next save writes the edit rather than copying the old block.
    fs::permissions(folder / "p01.wqm", fs::perms::owner_read | fs::perms::owner_write);
    // The temporary file left by the failed attempt must not stand in the way of this save.
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_EQ(InkInFile(folder / "p01.wqm", 4, 5), 77);
}

TEST_F(AfterSaveTest, AnUnreachableNetworkFolderStopsTheSaveBeforeAnythingIsTouched) {
    // Replaces the fixture's check, which accepts every path.
    save.SetDriveCheck([](const fs::path&) { return false; });
    bool cancelled = false;
    EXPECT_FALSE(Save("p01.wqm", &cancelled));
    EXPECT_TRUE(cancelled);
    // The message names the folder, not the file. It has been shown already, so the save counts as
    // cancelled.
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{L"Access Failed\n\n" + PathText(folder.path())});
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(AfterSaveTest, OnlyKnownExtensionsCanBeOverwritten) {
    EXPECT_FALSE(save.SaveProject(Path("p01.gif"), true));
    // Overwriting turns down an unknown extension with a message of its own before any writer is
    // tried.
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{ChildStr(1)});
    // The extension is matched without regard to case, and the name on disk keeps its capitals.
    EXPECT_TRUE(save.SaveProject(Path("P01.WQM"), true));
    EXPECT_TRUE(fs::exists(folder / "P01.WQM"));
}

} // namespace
} // namespace kiln
