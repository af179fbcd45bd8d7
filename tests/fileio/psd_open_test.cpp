/*
 * Opens PSD files into a CMangaEngine page and checks what arrives: layers, folders, masks,
 * colours, guides, profiles, warnings and refusals. The files come from SavePSD on a page built in
 * the test, from ImageMagick or Python run through the shell, or from the test data folder.
 * COpenPSDInfo carries settings in (optimize, greyAsInk) and results out (warnings, unsupported).
 * Many tests set optimize to false, because a default open may turn a layer into an 8-bit or 1-bit
 * one and they read img32. Tests of message texts switch the language with SetSLocale and set
 * Japanese at their end.
 */
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_open.h"

#include "core/base/display_profile.h"
#include "core/fileio/psd_cmyk.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_save.h"
#include "core/fileio/psd_util.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/text/language_index.h"
#include "psd_pages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::AddNamed;
using test::PsdData;
using Bytes = std::vector<unsigned char>;

// The same profile is embedded in the test file and handed to transicc, so both sides of the
// comparison start from the same ink description.
const fs::path kCMYKProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Without info, the settings are the defaults and the results are dropped with the local object. A
// test that reads warnings or unsupported, or needs optimize off, has to pass its own.
bool Open(const fs::path& path, CMangaEngine& page, COpenPSDInfo* info = nullptr) {
    COpenPSDInfo defaults;
    return OpenPSD(path, &page, info ? info : &defaults, nullptr);
}

// Saves page as a PSD and opens it into read with the layers' pixels kept exactly as stored.
bool SaveAndOpen(CMangaEngine& page, const fs::path& path, CMangaEngine& read) {
    COpenPSDInfo info;
    info.optimize = false;
    // The && stops at a failed save, so Open never runs on a file that was not written.
    return SavePSD(path, &page, {}, nullptr, nullptr, nullptr) && Open(path, read, &info);
}

// Runs the Python script to write dir/name.psd and returns that path. The string extra goes into
// the shell command as it is, so it must start with a space and be quoted by the caller. A second
// call with the same name and dir writes to the same path.
fs::path MakeCase(const test::TempFolder& dir, const std::string& name, const std::string& extra = "") {
    const fs::path out = dir / (name + ".psd");
    test::RunCommand(test::kPython + " " + test::Quoted(PsdData("make_layered_psd.py")) + " " +
                     test::Quoted(out) + " " + name + extra);
    return out;
}

TEST(PsdOpenTest, OurFileReadsBackLayerForLayer) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(40, 30);
    page.SetDpi(350);
    page.checkerBG = false;
    // Guide positions come back in steps of 1/32 pixel, rounded down: 100.5 is 3216/32 and returns
    // unchanged, while 12.3 * 32 = 393.6 becomes 393/32 = 12.28125.
    page.guides = {{0, 100.5}, {1, 12.3}};
    CMangaLayer* s = AddNamed(page, Layer32bpp, L"S");
    s->img32.PixelSet(5, 6, Bpp32(0xFF00FF00));
    s->img32.PixelSet(6, 6, Bpp32(0x80102030)); // two colours and a soft edge: stays 32-bit
    s->prop.alpha = 128;
    s->prop.visible = false;
    s->prop.protectAlpha = true;
    s->prop.mode = ModeInverse;
    CMangaLayer* soft = AddNamed(page, Layer8bpp, L"soft");
    soft->prop.color = Bpp32(0xFFFF0000);
    soft->prop.clipping = true;
    soft->prop.mode = ModeScreen;
    // Coverage differs in each column and stays within a byte, from 1 at x = 0 to 235 at x = 39.
    // Column 30 holds 6 * 30 + 1 = 181, the value checked after reading.
    for (int x = 0; x < 40; ++x) soft->img8.PixelSet(x, 3, TBpp8{uint8_t(6 * x + 1)});
    CMangaLayer* bits = AddNamed(page, Layer1bpp, L"bits");
    bits->img1.PixelSet(7, 7, Bpp1(1));
    CMangaLayer* f = AddNamed(page, LayerFolder, L"線画");
    // This folder gets Normal while G keeps the mode it was made with, so the test can tell a
    // plain folder from a pass-through one after reading.
    f->prop.mode = ModeNormal;
    CMangaLayer* g = AddNamed(page, LayerFolder, L"G");
    g->SetOpenFolder(false);
    // Nesting is held in parentId and not by position alone: a folder stands above its contents in
    // the layer order, so G comes last, after its two children.
    f->parentId = g->id;
    bits->parentId = g->id;   // "bits" sits in G beside 線画
    page.layers.insert(2, 3); // order: S, soft, 線画, bits, G
    // Index 1 is "soft". The BG layer gained at the bottom moves each layer up by one, so the
    // active index reads back as 2.
    page.SetActive(1);
    ASSERT_EQ(page.LayerAt(3)->prop.name, L"bits");
    ASSERT_TRUE(SavePSD(dir / "r.psd", &page, {true, false, false}, nullptr, nullptr, nullptr));

    CMangaEngine read(nullptr, nullptr);
    // This open uses the default settings, unlike SaveAndOpen, so layers may come back in a
    // narrower type: "soft" as 8-bit with a colour, "bits" as 1-bit.
    ASSERT_TRUE(Open(dir / "r.psd", read));
    // Five layers were saved and BG makes six. A PSD marks the end of each group with a divider
    // record of its own, and those must not show up as layers.
    ASSERT_EQ(read.LayerCount(), 6) << "BG gained, no dividers";
    const std::vector<std::wstring> names = {L"BG", L"S", L"soft", L"線画", L"bits", L"G"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(read.LayerAt(i)->prop.name, names[size_t(i)]) << i;
    const CMangaLayer& rs = *read.LayerAt(1);
    EXPECT_EQ(rs.prop.alpha, 128);
    EXPECT_FALSE(rs.prop.visible);
    EXPECT_TRUE(rs.prop.protectAlpha);
    EXPECT_EQ(rs.prop.mode, ModeNormal) << "inverse has no key";
    EXPECT_EQ(rs.img32.PixelGet(5, 6).Word(), 0xFF00FF00u);
    const CMangaLayer& rsoft = *read.LayerAt(2);
    EXPECT_EQ(rsoft.type, Layer8bpp) << "one colour with soft edges";
    // The mask leaves the alpha byte out, so just the red, green and blue of the layer colour are
    // compared.
    EXPECT_EQ(rsoft.prop.color.Word() & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(rsoft.img8.PixelGet(30, 3).v, 181);
    EXPECT_TRUE(rsoft.prop.clipping);
    EXPECT_EQ(rsoft.prop.mode, ModeScreen);
    EXPECT_EQ(read.LayerAt(4)->type, Layer1bpp);
    EXPECT_EQ(read.LayerAt(4)->img1.PixelGet(7, 7).v, 1);
    const CMangaLayer& rg = *read.LayerAt(5);
    const CMangaLayer& rf = *read.LayerAt(3);
    EXPECT_EQ(rg.type, LayerFolder);
    EXPECT_FALSE(rg.OpenFolder());
    EXPECT_EQ(rg.prop.mode, ModeThrough);
    EXPECT_EQ(rf.type, LayerFolder);
    EXPECT_TRUE(rf.OpenFolder());
    EXPECT_EQ(rf.prop.mode, ModeNormal);
    EXPECT_EQ(rf.parentId, rg.id);
    EXPECT_EQ(read.LayerAt(4)->parentId, rg.id);
    // A parentId of -1 means the layer lies in no folder.
    EXPECT_EQ(rs.parentId, -1);
    // The last pixel of the 40 x 30 page: BG has to be filled right into the corner.
    EXPECT_EQ(read.LayerAt(0)->img1.PixelGet(39, 29).v, 1);
    EXPECT_EQ(read.Dpi(), 350);
    ASSERT_EQ(read.guides.size(), 2u);
    EXPECT_EQ(read.guides[0].pos, 100.5);
    EXPECT_EQ(read.guides[1].pos, 12.28125);
    EXPECT_EQ(read.guides[1].dir, 1);
    EXPECT_EQ(read.ActiveIndex(), 2) << "the user's active layer, above BG";
}

// Materials go out over their layer's pixels, on vector layers too; 16-bit layers at 8 bits.
TEST(PsdOpenTest, MaterialsComeBackInTheLayersPixels) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(12, 10);
    CMangaLayer* ink = AddNamed(page, Layer1bpp, L"ink");
    ink->prop.color = Bpp32(0xFF0000FF);
    ink->img1.PixelSet(1, 1, Bpp1(1));
    int index = 0;
    CMangaLayer* vec = page.AddLayerVector(&index, false);
    CMangaLayerOverlayProp frame;
    frame.x0 = 3;
    frame.y0 = 3;
    frame.x1 = 8;
    frame.y1 = 7;
    frame.color = Bpp32(0xFFFF0000);
    // The 1-bit layer and the vector layer get the same frame, so one loop can check both after
    // reading. Both come back as 32-bit layers because SaveAndOpen turns optimize off.
    for (CMangaLayer* layer : {ink, vec}) layer->materials.AddFrame(frame, true, true);
    // 16 bits a channel go out at their top 8 bits.
    page.AddLayer64(&index, false, false)->img64.PixelSet(2, 2, TBpp64{0x1234, 0x5678, 0x9ABC, 0xFFFF});
    CMangaEngine read(nullptr, nullptr);
    ASSERT_TRUE(SaveAndOpen(page, dir / "m.psd", read));
    // Layers read back in the order they were added: ink at 0, the vector layer at 1 and the
    // 64-bit one at 2.
    ASSERT_EQ(read.LayerCount(), 3);
    EXPECT_EQ(read.LayerAt(0)->img32.PixelGet(1, 1).Word(), 0xFF0000FFu);
    // TBpp64 is filled blue first, so the top bytes 0x12, 0x56 and 0x9A read as 9A5612 in the ARGB
    // word.
    EXPECT_EQ(read.LayerAt(2)->img32.PixelGet(2, 2).Word(), 0xFF9A5612u);
    for (int i = 0; i < 2; ++i) {
        const CImageTile32& img = read.LayerAt(i)->img32;
        int framed = 0;
        // Counts the red, visible pixels along the frame's top edge. Six columns are looked at and
        // four are enough, which leaves room for how the corners and the line are drawn.
        for (int x = 3; x <= 8; ++x) framed += img.PixelGet(x, 3).a > 0 && img.PixelGet(x, 3).r > 128;
        EXPECT_GE(framed, 4) << i;
        // The point (5, 5) lies inside the frame, which must be an outline and not a filled box.
        EXPECT_EQ(img.PixelGet(5, 5).a, 0) << i;
    }
}

TEST(PsdOpenTest, VectorObjectsAreDrawnIntoTheirLayersRecord) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(40, 30);
    page.SetDpi(600);
    int index = 0;
    CMangaLayer* vec = page.AddLayerVector(&index, false);
    // The rectangle runs from (10, 10) to (22, 18). The window below adds 3 pixels on each side, x
    // 7 to 25 and y 7 to 21, for the width of the line; a pixel outside it means the object was
    // drawn in the wrong place or at the wrong scale.
    page.AddVector(vec, 0)->SetRect(10, 10, 12, 8);
    CMangaEngine read(nullptr, nullptr);
    ASSERT_TRUE(SaveAndOpen(page, dir / "v.psd", read));
    ASSERT_EQ(read.LayerCount(), 1);
    const CImageTile32& img = read.LayerAt(0)->img32;
    int near = 0, far = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            (x >= 7 && x <= 25 && y >= 7 && y <= 21 ? near : far) += img.PixelGet(x, y).a > 0;
    EXPECT_GT(near, 0);
    EXPECT_EQ(far, 0);
}

TEST(PsdOpenTest, ImageMagicksFilesOpen) {
    CMangaEngine page(nullptr, nullptr);
    COpenPSDInfo info;
    info.optimize = false;
    // The same page and info serve for several opens in this test, so each successful open has to
    // replace the layers of the one before.
    ASSERT_TRUE(Open(PsdData("im_layers.psd"), page, &info));
    ASSERT_EQ(page.LayerCount(), 2);
    EXPECT_EQ(page.LayerAt(0)->prop.name, L"half red");
    EXPECT_EQ(page.LayerAt(1)->prop.name, L"top");
    // The key is "norm" with its bytes in reverse, and the layer ends up as Normal.
    EXPECT_EQ(page.LayerAt(0)->prop.mode, ModeNormal) << "\"mron\" changes nothing";
    EXPECT_EQ(page.ActiveIndex(), 1) << "no target block: the top layer";
    const CMangaLayer& top = *page.LayerAt(1);
    EXPECT_EQ(top.img32.PixelGet(3, 2).Word(), 0xFF0000FFu);
    EXPECT_EQ(top.img32.PixelGet(2, 2).a, 0);

    EXPECT_FALSE(Open(PsdData("im_zip.psd"), page, &info)) << "ZIP channels";

    ASSERT_TRUE(Open(PsdData("im_cmyk.psd"), page, &info));
    const TBpp32 red = page.LayerAt(0)->img32.PixelGet(1, 1);
    EXPECT_EQ(red.a, 255) << "C, M, Y, K without transparency are opaque";
    // Wide limits are used because the exact red depends on how the inks are converted.
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
}

// ImageMagick writes an indexed picture with layer records whose channels hold indices into the
// file's colour table; the layers show the table's colours, as ImageMagick renders the picture it
// wrote (its own reader refuses the file). A table that is missing or cut short is named.
TEST(PsdOpenTest, IndexedLayersShowTheirPaletteColours) {
    CMangaEngine page(nullptr, nullptr);
    COpenPSDInfo info;
    info.optimize = false;
    ASSERT_TRUE(Open(PsdData("im_indexed.psd"), page, &info));
    ASSERT_EQ(page.LayerCount(), 2);
    const std::string rgb =
        test::RunCommand("convert " + test::Quoted(PsdData("im_indexed.png")) + " -depth 8 rgb:-");
    // 6 x 4 pixels of 3 bytes make 72. The loop below indexes straight into this string, up to
    // byte 71 for pixel (5, 3), so a shorter output has to stop the test here.
    ASSERT_EQ(rgb.size(), 6u * 4 * 3);
    const CImageTile32& base = page.LayerAt(0)->img32;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const auto* c = reinterpret_cast<const uint8_t*>(&rgb[size_t(3 * (6 * y + x))]);
            // The raw output holds red, green, blue in that order; they are packed under a full
            // alpha to match Word().
            EXPECT_EQ(base.PixelGet(x, y).Word(), 0xFF000000u | c[0] << 16 | c[1] << 8 | c[2])
                << x << ", " << y;
        }
    const CImageTile32& top = page.LayerAt(1)->img32;
    EXPECT_EQ(top.PixelGet(2, 1).Word(), 0xFFF0D020u);
    EXPECT_EQ(top.PixelGet(4, 2).Word(), 0xFFF0D020u);
    EXPECT_EQ(top.PixelGet(1, 1).a, 0);

    test::TempFolder dir;
    // The refusal text is compared in English. Only EXPECTs follow up to the switch back to
    // Japanese, so a failed check does not leave the language changed for later tests.
    SetSLocale(kLanguageEnglish);
    for (const char* name : {"nopalette", "shortpalette"}) {
        CMangaEngine hostile(nullptr, nullptr);
        COpenPSDInfo refused;
        EXPECT_FALSE(Open(MakeCase(dir, name), hostile, &refused)) << name;
        EXPECT_EQ(PSDUnsupportedText(refused.unsupported),
                  L"The indexed-colour PSD file's colour table is missing or cut short")
            << name;
    }
    SetSLocale(kLanguageJapanese);
}

// The profile of a Grayscale or Indexed file describes its greys or its palette, never the
// page's RGB: only an RGB file's profile becomes the page's. ImageMagick writes the files.
TEST(PsdOpenTest, OnlyAnRgbFilesProfileBecomesThePagesRgbProfile) {
    test::TempFolder dir;
    const std::string grey = "/usr/share/color/icc/ghostscript/sgray.icc",
                      rgb = "/usr/share/color/icc/colord/AdobeRGB1998.icc";
    struct Case {
        const char* name;
        std::string args;
        bool taken;
    };
    const Case cases[] = {
        {"grey", "-size 4x3 gradient: -colorspace Gray -profile " + grey, false},
        {"indexed", "-size 4x3 gradient:red-blue -colors 4 -type Palette -profile " + rgb, false},
        {"rgb", "-size 4x3 gradient:red-blue -type TrueColor -profile " + rgb, true},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / (std::string(c.name) + ".psd");
        // The depth is given because ImageMagick would otherwise write 16 bits a channel, which
        // the reader refuses.
        test::RunCommand("convert " + c.args + " -depth 8 PSD:" + test::Quoted(file));
        // Resource 1039 is the embedded ICC profile. Without this check the two cases that expect
        // no profile would also pass on a file that never had one.
        ASSERT_NE(test::DumpLines(test::PsdDump(file), "resources")[0].find("1039"), std::string::npos);
        CMangaEngine page(nullptr, nullptr);
        ASSERT_TRUE(Open(file, page)) << c.name;
        EXPECT_EQ(page.cmsPart->HasProfileRGB(), c.taken) << c.name;
        EXPECT_EQ(page.cmsPart->Enabled(), c.taken) << c.name;
    }
}

TEST(PsdOpenTest, CmykRecordsThroughFormulaOrProfile) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    COpenPSDInfo info;
    info.optimize = false;
    ASSERT_TRUE(Open(MakeCase(dir, "cmyk"), page, &info));
    EXPECT_EQ(info.warnings, kPSDWarnNoProfile);
    // PSD stores inks inverted, with 255 for none. The first pixel has ink 127 in C, stored as
    // 128, and no other ink, so red is 128 and green and blue are 255. The second has stored C 200
    // and K 100: 200 * 100 / 255 gives 78.
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(0, 0).Word(), 0xFF80FFFFu);
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(1, 0).r, 78);

    // With no display profile set, the file's CMYK profile is kept on the page, but colour
    // management stays off and the warning says why.
    NSetDisplayProfilePath({});
    COpenPSDInfo icc;
    icc.optimize = false;
    ASSERT_TRUE(Open(MakeCase(dir, "cmyk", " " + test::Quoted(kCMYKProfile)), page, &icc));
    EXPECT_EQ(icc.warnings, kPSDWarnNoDisplay);
    EXPECT_FALSE(page.cmsPart->Enabled());
    EXPECT_TRUE(page.cmsPart->HasProfileCMYK());
    // Inks 127, 0, 0, 0 and 55, 0, 0, 155 as Little CMS's calculator takes them to sRGB.
    std::istringstream want(test::RunCommand("printf '49.8 0 0 0\\n21.57 0 0 60.78\\n' | transicc -n -i" +
                                             test::Quoted(kCMYKProfile) + " -o*sRGB -t0 2>/dev/null"));
    for (int x = 0; x < 2; ++x) {
        const TBpp32 got = page.LayerAt(0)->img32.PixelGet(x, 0);
        double r = 0, g = 0, b = 0;
        // Each line of output gives one pixel's red, green and blue, in the order of x. Errors of
        // the command are discarded, so a missing result first shows up here.
        ASSERT_TRUE(want >> r >> g >> b);
        EXPECT_NEAR(got.r, r, 3) << x;
        EXPECT_NEAR(got.g, g, 3) << x;
        EXPECT_NEAR(got.b, b, 3) << x;
    }
}

TEST(PsdOpenTest, PlacementAndOpacityOfRecords) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    COpenPSDInfo info;
    info.optimize = false;
    ASSERT_TRUE(Open(MakeCase(dir, "left"), page, &info));
    const CMangaLayer& left = *page.LayerAt(0);
    // The layer starts at the page's edge and the part of the record to the left of it is dropped:
    // page column 0 shows the record's eleventh column, value 200, and column 1 the next one, 220.
    EXPECT_EQ(left.OfsX(), 0);
    EXPECT_EQ(left.img32.PixelGet(0, 1).r, 200) << "the eleventh column at the left edge";
    EXPECT_EQ(left.img32.PixelGet(1, 1).r, 220);

    ASSERT_TRUE(Open(MakeCase(dir, "rgb3"), page, &info));
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(1, 1).Word(), 0xFF000912u) << "no transparency channel: opaque";
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(0, 0).a, 0) << "outside the record";

    ASSERT_TRUE(Open(MakeCase(dir, "mask"), page, &info))
        << "a layer mask channel is passed over by its length";
    // If the mask's data were not skipped by its full length, the records after it would be read
    // from the wrong place, so the name and pixel of the upper layer are checked too.
    ASSERT_EQ(page.LayerCount(), 2);
    EXPECT_EQ(page.LayerAt(1)->prop.name, L"top");
    EXPECT_EQ(page.LayerAt(1)->img32.PixelGet(3, 2).r, 11);

    info.greyAsInk = true;
    ASSERT_TRUE(Open(MakeCase(dir, "rgb3"), page, &info));
    const TBpp32 ink = page.LayerAt(0)->img32.PixelGet(1, 1);
    EXPECT_EQ(ink.r | ink.g | ink.b, 0);
    // With greyAsInk the colour turns into black ink whose alpha is the darkness. The weights add
    // up to 65535; for (0, 9, 18) the sum is 480699, the grey 7 and the alpha 255 - 7 = 248.
    EXPECT_EQ(ink.a, 255 - (0 * 19595 + 9 * 38469 + 18 * 7471) / 65535);
}

// A layer mask multiplies the layer's alpha inside its rectangle and applies its default colour
// outside it, unless it is switched off: the alpha of each file's layer is what psd-tools
// composites.
TEST(PsdOpenTest, LayerMasksAreAppliedAsPsdToolsCompositesThem) {
    test::TempFolder dir;
    for (const char* name : {"maskhalf", "maskdefault", "maskoff"}) {
        const fs::path file = MakeCase(dir, name);
        std::istringstream composite(
            test::RunCommand(test::kPython +
                             " -c 'import sys; from psd_tools import PSDImage; "
                             "im = PSDImage.open(sys.argv[1]).composite(force=True).convert(\"RGBA\"); "
                             "print(\" \".join(str(im.getpixel((x, y))[3]) for y in range(im.height) for x "
                             "in range(im.width)))' " +
                             test::Quoted(file)));
        CMangaEngine page(nullptr, nullptr);
        COpenPSDInfo info;
        info.optimize = false;
        ASSERT_TRUE(Open(file, page, &info)) << name;
        ASSERT_EQ(page.LayerCount(), 1);
        // The command prints alphas row by row, so y has to be the outer loop for each number to
        // meet its own pixel. One level of difference is allowed for rounding.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                int want = -1;
                composite >> want;
                EXPECT_NEAR(page.LayerAt(0)->img32.PixelGet(x, y).a, want, 1) << name << " " << x << "," << y;
            }
    }
}

// A header claiming 30000 x 30000 pixels in a file of next to nothing is refused before any
// image is sized from it, by the page reader and by every merged-image reader.
TEST(PsdOpenTest, AHugeHeaderInATinyFileIsRefusedBeforeAnythingIsSized) {
    for (const char* name :
         {"huge_raw", "huge_packbits", "huge_layered_raw", "huge_layered_packbits", "huge_bitmap_channels"}) {
        const fs::path file = PsdData(std::string(name) + ".psd");
        // 30000 x 30000 is 900 million pixels, far more than 128 bytes could describe in the forms
        // tested here.
        ASSERT_LE(fs::file_size(file), 128u);
        CMangaEngine page(nullptr, nullptr);
        page.Initialize(16, 8);
        EXPECT_FALSE(Open(file, page)) << name;
        // A refused file must leave the page as it was, still 16 pixels wide.
        EXPECT_EQ(page.width, 16) << name;
        CImage32 colour;
        CImage8 grey;
        CImage1 bits;
        EXPECT_FALSE(OpenPSD(file, &colour)) << name;
        EXPECT_FALSE(OpenPSDCMYKPlanes(file, &colour)) << name;
        EXPECT_FALSE(OpenPSD(file, &grey, &bits)) << name;
        EXPECT_LE(colour.width, 1) << name;
    }
}

TEST(PsdOpenTest, DamagedOrRefusedFilesAnswerFalse) {
    test::TempFolder dir;
    for (const char* name : {"zip", "many", "past", "inverted", "noblend", "luni", "guides"}) {
        CMangaEngine page(nullptr, nullptr);
        EXPECT_FALSE(Open(MakeCase(dir, name), page)) << name;
    }
    // Header refusals: 16 bits a channel, the large-document version, an unknown mode.
    const fs::path pictures = test::PictureData("make_psd.py");
    // Each option changes one header field, and the same h.psd path is used again for the next
    // one.
    for (const char* options : {"depth=16", "version=2", "mode=7"}) {
        const fs::path file = dir / "h.psd";
        test::RunCommand(test::kPython + " " + test::Quoted(pictures) + " " + test::Quoted(file) + " " +
                         options);
        CMangaEngine page(nullptr, nullptr);
        EXPECT_FALSE(Open(file, page)) << options;
    }
}

// A sound file in a form the reader does not take is refused naming that form; a damaged one
// names nothing. ImageMagick and psd-tools make the files.
TEST(PsdOpenTest, ASoundFileNotReadNamesWhatIsNotSupported) {
    test::TempFolder dir;
    // The text ends inside an open single quote. Each command that uses it adds its own Python
    // statement and then closes the quote before $F.
    const std::string psdTools = test::kPython +
                                 " -c 'import sys; from PIL import Image; from psd_tools import PSDImage; "
                                 "from psd_tools.constants import Compression as C; ";
    struct Case {
        const char* name;
        std::string command; // writes the file named by $F
        TPSDUnsupported expected;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"ImageMagick's default depth", "convert -size 8x8 xc:red PSD:$F", TPSDUnsupported::Depth16,
         L"16-bit PSD channels are not supported"},
        {"a 32-bit file", psdTools + "PSDImage.new(\"RGB\", (4, 4), depth=32).save(sys.argv[1])' $F",
         TPSDUnsupported::Depth32, L"32-bit PSD channels are not supported"},
        {"ZIP-compressed layer channels", "convert -size 8x8 xc:red -depth 8 -compress Zip PSD:$F",
         TPSDUnsupported::ZipChannel, L"ZIP-compressed PSD channels are not supported"},
        {"a ZIP-compressed merged image",
         psdTools + "PSDImage.frompil(Image.new(\"RGB\", (4, 4)), compression=C.ZIP).save(sys.argv[1])' $F",
         TPSDUnsupported::ZipChannel, L"ZIP-compressed PSD channels are not supported"},
        {"the large document format", "convert -size 8x8 xc:red -depth 8 PSB:$F",
         TPSDUnsupported::LargeDocument, L"Large Document Format (PSB) files are not supported"},
    };
    // The texts in the table are English, so the language is set before the loop.
    SetSLocale(kLanguageEnglish);
    for (const Case& c : cases) {
        const fs::path file = dir / "unsupported.psd";
        // The semicolon matters: F has to be assigned before the shell expands $F in the command,
        // which "F=... command" on its own would not do.
        test::RunCommand("F=" + test::Quoted(file) + "; " + c.command);
        ASSERT_TRUE(fs::exists(file)) << c.name;
        CMangaEngine page(nullptr, nullptr);
        COpenPSDInfo info;
        EXPECT_FALSE(Open(file, page, &info)) << c.name;
        EXPECT_EQ(info.unsupported, c.expected) << c.name;
        EXPECT_EQ(PSDUnsupportedText(info.unsupported), c.text) << c.name;
        // Removing the file keeps the next case from passing the exists check on this one's output
        // when its own command fails.
        fs::remove(file);
    }
    // Modes named from a header: Multichannel, Duotone and Lab.
    const std::pair<uint16_t, TPSDUnsupported> modes[] = {{7, TPSDUnsupported::Multichannel},
                                                          {8, TPSDUnsupported::Duotone},
                                                          {9, TPSDUnsupported::Lab},
                                                          {5, TPSDUnsupported::None}};
    // The fields are version 1, 3 channels, 8 x 8 pixels, 8 bits and the mode. Mode 5 is not among
    // the named ones, so it gives None.
    for (auto [mode, expected] : modes)
        EXPECT_EQ(PSDHeaderUnsupported({1, 3, 8, 8, 8, mode}), expected) << mode;
    // Damage names nothing.
    for (const char* name : {"many", "past", "inverted", "noblend"}) {
        CMangaEngine page(nullptr, nullptr);
        COpenPSDInfo info;
        EXPECT_FALSE(Open(MakeCase(dir, name), page, &info)) << name;
        // None tells a damaged file from a sound one in a form that is not read, so a caller does
        // not blame an unsupported feature for damage.
        EXPECT_EQ(info.unsupported, TPSDUnsupported::None) << name;
    }
    EXPECT_EQ(PSDUnsupportedText(TPSDUnsupported::None), L"");
    SetSLocale(kLanguageJapanese);
    // The same value now gives Japanese, so the text is looked up at each call by the current
    // language.
    EXPECT_EQ(PSDUnsupportedText(TPSDUnsupported::Depth16), L"16ビットのPSDチャンネルには対応していません");
}

TEST(PsdOpenTest, FilesWithoutRecordsOpenFromTheMergedImage) {
    test::TempFolder dir;
    struct Case {
        const char* options;
        TLayerType type;
    };
    const Case cases[] = {{"mode=3 channels=4", Layer32bpp},
                          {"mode=1 channels=1", Layer8bpp},
                          {"mode=0 channels=1 depth=1 width=9", Layer1bpp},
                          {"mode=2 channels=1", Layer32bpp}};
    const fs::path script = test::PictureData("make_psd.py");
    for (const Case& c : cases) {
        const fs::path file = dir / "m.psd";
        test::RunCommand(test::kPython + " " + test::Quoted(script) + " " + test::Quoted(file) + " " +
                         c.options);
        CMangaEngine page(nullptr, nullptr);
        ASSERT_TRUE(Open(file, page)) << c.options;
        ASSERT_EQ(page.LayerCount(), 1);
        const CMangaLayer& layer = *page.LayerAt(0);
        EXPECT_EQ(layer.type, c.type) << c.options;
        // Indexed files also open as 32-bit layers, so the type alone does not pick out the RGB
        // case; the options must start with mode=3.
        if (c.type == Layer32bpp && std::string(c.options).find("mode=3") == 0) {
            EXPECT_EQ(layer.img32.PixelGet(1, 2).a, 255) << "a fourth channel is no transparency";
            // The stored byte wraps: 40 + 140 + 90 = 270, which leaves 14.
            EXPECT_EQ(layer.img32.PixelGet(1, 2).g, (40 + 140 + 90) % 256);
        }
        if (c.type == Layer8bpp) {
            // An 8-bit layer holds ink and not light, so the grey is inverted: 255 - 180 = 75.
            EXPECT_EQ(layer.img8.PixelGet(1, 2).v, 255 - (40 + 140));
        }
    }
}

// The arguments are the stored, inverted inks C, M, Y, K and then alpha. Each colour is its ink
// value times K over 255, so 200 with K 100 gives 78, all zeros give black, and alpha passes
// through as it is.
TEST(PsdCmykTest, PlainFormulaOfTheStoredValues) {
    EXPECT_EQ(CMYK2RGB(128, 255, 255, 255, 7).Word(), 0x0780FFFFu);
    EXPECT_EQ(CMYK2RGB(200, 255, 255, 100, 255).r, 78);
    EXPECT_EQ(CMYK2RGB(0, 0, 0, 0, 255).Word(), 0xFF000000u);
}

} // namespace
} // namespace kiln
