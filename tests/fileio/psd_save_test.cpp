/*
 * Saves small pages with SavePSD and SavePSD_CMYK and examines the files that come out: by their
 * bytes, through a dump of their sections, and by what ImageMagick, psd-tools, djpeg and transicc
 * make of them. Apart from the blend key table, each test builds its pages in memory and works in
 * a temporary folder of its own, so no state passes between tests. Save wraps the call, while Find
 * and MergedAt locate a block or the merged image in the raw bytes. BuildFolderPage serves two
 * tests, and a change to its layers changes the records the group test expects.
 */
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_save.h"

#include "core/base/byte_fields.h"
#include "core/fileio/psd_blend_key.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_open.h"
#include "core/image/image32.h"
#include "psd_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::AddNamed;
using test::DumpLines;
using test::PsdDump;
using Bytes = std::vector<unsigned char>;

// The defaults give a raw, unforced save without a thumbnail, so a test names only what it
// changes. The result of SavePSD is handed on unchecked, because some tests expect false.
bool Save(const fs::path& path, CMangaEngine& page, bool compress = false, bool force = false,
          const CImage32* thumb = nullptr, TPSDThumbEncoder encoder = SaveJpegCallback) {
    CSavePSDInfo info;
    info.compress = compress;
    info.forceBlackWhite = force;
    return SavePSD(path, &page, info, thumb, encoder, nullptr);
}

// The offset of the first occurrence of needle in the bytes, or npos.
size_t Find(const Bytes& bytes, const Bytes& needle) {
    // std::search answers end() when nothing matches, which becomes npos here; an empty needle
    // would match at offset 0.
    auto it = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    return it == bytes.end() ? std::string::npos : size_t(it - bytes.begin());
}

// The offset of the merged image data: after header, colour data, resources and layer section.
size_t MergedAt(const Bytes& b) {
    // The header takes 26 bytes, and each of the three sections starts with a 4-byte big-endian
    // length that does not count itself. With lengths 0, 28 and 100 the offset goes 26, 30, 62,
    // 166.
    size_t at = 26;
    for (int section = 0; section < 3; ++section) at += 4 + Be32(&b[at]);
    return at;
}

// The two directions are not inverse everywhere: ModeInverse is written as "norm", just like
// ModeNormal. Reading "norm" therefore leaves the layer's mode as it stands instead of choosing
// one of the two.
TEST(PsdBlendKeyTest, EveryModeHasItsKeyAndReadsBack) {
    const std::vector<std::pair<TLayerMode, std::string>> table = {
        {ModeThrough, "pass"}, {ModeNormal, "norm"},     {ModeMul, "mul "},       {ModeAdd, "lddg"},
        {ModeInverse, "norm"}, {ModeDiv, "fdiv"},        {ModeOverlay, "over"},   {ModeScreen, "scrn"},
        {ModeLight, "lite"},   {ModeDark, "dark"},       {ModeDiff, "diff"},      {ModeExclusion, "smud"},
        {ModeDodge, "div "},   {ModeBurn, "idiv"},       {ModeSoftLight, "sLit"}, {ModeHardLight, "hLit"},
        {ModeHue, "hue "},     {ModeSaturation, "sat "}, {ModeColor, "colr"},     {ModeLuminosity, "lum "},
    };
    for (const auto& [mode, key] : table) {
        EXPECT_EQ(LayerModeToKey(mode), key) << mode;
        CMangaLayer layer;
        // Starting from a mode other than the default shows whether a key was applied: after
        // "scrn" the layer holds ModeScreen, after "norm" it still holds ModeMul.
        layer.prop.mode = ModeMul;
        KeyToLayerMode(key, &layer);
        EXPECT_EQ(layer.prop.mode, key == "norm" ? ModeMul : mode) << key;
    }
    // A fresh layer starts as ModeNormal. Case counts, so "MUL " is not taken for "mul ", and
    // "lbrn" is no key of the table.
    CMangaLayer layer;
    KeyToLayerMode("MUL ", &layer);
    KeyToLayerMode("lbrn", &layer);
    EXPECT_EQ(layer.prop.mode, ModeNormal) << "other keys leave the mode";
}

// The content decides whether layer records are written. The fully opaque 32-bit page and the grey
// and bitmap pages go out as a merged image alone; a single pixel of alpha 254 is enough to give
// the same page a record.
TEST(PsdSaveTest, OnePlainPageSizedLayerIsWrittenFlat) {
    test::TempFolder dir;
    struct Case {
        const char* name;
        TLayerType type;
        bool soft; // one pixel of alpha 254
        const char* header;
        size_t records;
    };
    // The header string holds channels, height, width, bits and colour mode, so the page of 13 x 5
    // shows as "5 13". The 32-bit pages have four planes in mode 3, grey and bitmap one plane in
    // modes 1 and 0.
    const Case cases[] = {
        {"opaque32", Layer32bpp, false, "4 5 13 8 3", 0},
        {"soft32", Layer32bpp, true, "4 5 13 8 3", 1},
        {"grey", Layer8bpp, false, "1 5 13 8 1", 0},
        {"bitmap", Layer1bpp, false, "1 5 13 1 0", 0},
    };
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        CMangaEngine page(nullptr, nullptr);
        page.Initialize(13, 5);
        CMangaLayer* layer = AddNamed(page, c.type, L"only");
        if (c.type == Layer32bpp) {
            layer->img32.Fill(Bpp32(0xFF102030));
            if (c.soft) layer->img32.PixelSet(3, 2, Bpp32(0xFE102030));
        } else if (c.type == Layer8bpp) {
            layer->img8.PixelSet(12, 4, TBpp8{200});
        } else {
            // Pixel 12 is the fifth bit of the row's second byte, so a width of 13 also covers
            // rows that end inside a byte.
            layer->img1.PixelSet(12, 4, Bpp1(1));
            layer->img1.PixelSet(0, 0, Bpp1(1));
        }
        files.push_back(dir / (std::string(c.name) + ".psd"));
        ASSERT_TRUE(Save(files.back(), page)) << c.name;
        const auto dump = PsdDump(files.back());
        EXPECT_EQ(DumpLines(dump, "header"), std::vector<std::string>{c.header}) << c.name;
        EXPECT_EQ(DumpLines(dump, "record").size(), c.records) << c.name;
    }
    // Index 1, the soft page, is left out, as its checks end with the dump.
    test::MagickRgbaFiles({files[0], files[2], files[3]});
    const std::string opaque = test::MagickRgbaOf(files[0]);
    ASSERT_EQ(opaque.size(), 13u * 5 * 4);
    for (size_t i = 0; i < opaque.size(); i += 4)
        ASSERT_EQ(opaque.substr(i, 4), std::string("\x10\x20\x30\xFF", 4)) << "the fourth plane is all 255";
    // Grey is 255 - density; a set bit is black, the leftmost pixel in the high bit.
    for (const auto& [file, ink] : {std::pair{files[2], 55}, std::pair{files[3], 0}}) {
        const std::string rgba = test::MagickRgbaOf(file);
        ASSERT_EQ(rgba.size(), 13u * 5 * 4);
        // The offset is 4 * (13 * 4 + 12) = 256, the red byte of the page's last pixel. Density
        // 200 gives 255 - 200 = 55; the neighbour to the left was not painted and has to stay
        // white.
        EXPECT_EQ(uint8_t(rgba[4 * (13 * 4 + 12)]), ink) << file;
        EXPECT_EQ(uint8_t(rgba[4 * (13 * 4 + 11)]), 255) << file;
    }
    EXPECT_EQ(uint8_t(test::MagickRgbaOf(files[3])[0]), 0);
}

// "S" at the bottom; "G", closed and pass-through, holds the empty "線画" above them; "M" is a
// multiplying, clipped mask layer between.
void BuildFolderPage(CMangaEngine& page) {
    // Layers are added bottom up. A parent is named by its id, so "線画" can be put into G only
    // after G has been added.
    page.Initialize(40, 30);
    CMangaLayer* s = AddNamed(page, Layer32bpp, L"S");
    s->img32.PixelSet(5, 6, Bpp32(0xFF00FF00));
    s->img32.PixelSet(8, 8, Bpp32(0x80FF0000));
    s->prop.alpha = 128;
    s->prop.visible = false;
    s->prop.protectAlpha = true;
    CMangaLayer* m = AddNamed(page, Layer8bpp, L"M");
    m->prop.masking = true;
    m->prop.clipping = true;
    m->prop.mode = ModeMul;
    CMangaLayer* f = AddNamed(page, LayerFolder, L"線画");
    f->prop.mode = ModeNormal;
    CMangaLayer* g = AddNamed(page, LayerFolder, L"G");
    g->SetOpenFolder(false);
    f->parentId = g->id;
}

// A group takes two records: a nameless one of type 3 below its contents and the folder's own
// above them. Written bottom up, G's lower end comes first, then that of "線画", then "線画" and G;
// the two ends are neighbours because "線画" is empty.
TEST(PsdSaveTest, FoldersBecomeGroupsAndRecordsCarryTheLayerFields) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    BuildFolderPage(page);
    ASSERT_TRUE(Save(dir / "f.psd", page));
    const auto dump = PsdDump(dir / "f.psd");
    // The flags are 8, plus 2 for hidden, plus 1 for protected alpha: S has 11, and M has 10
    // although only its masking flag sets it apart from a shown layer. Rectangles are top, left,
    // bottom, right, the last two exclusive, so the pixels (5, 6) and (8, 8) of S give 6,5,9,9. A
    // layer with nothing painted gets a rectangle of one pixel. The final number is 1 for an open
    // folder and 2 for a closed one.
    EXPECT_EQ(DumpLines(dump, "record"), (std::vector<std::string>{
                                             "S|norm|128|0|11|6,5,9,9|",
                                             "M|mul |255|1|10|0,0,1,1|",
                                             "|norm|255|0|8|0,0,1,1|3",
                                             "|norm|255|0|8|0,0,1,1|3",
                                             "線画|norm|255|0|8|0,0,1,1|1",
                                             "G|pass|255|0|8|0,0,1,1|2",
                                         }));
    EXPECT_EQ(DumpLines(dump, "tree"),
              (std::vector<std::string>{"0 G group 1", "1 線画 group 1", "0 M pixel 0", "0 S pixel 0"}));
    // The bare name is UTF-8, 6 bytes padded to 8 with its length byte; "luni" holds 2 units.
    const Bytes bytes = test::ReadBytes(dir / "f.psd");
    // The length 8 after "luni" is made of the 4-byte unit count and two units of 2 bytes.
    EXPECT_NE(Find(bytes, {6,   0xE7, 0xB7, 0x9A, 0xE7, 0x94, 0xBB, 0, '8', 'B', 'I',  'M',  'l',  'u',
                           'n', 'i',  0,    0,    0,    8,    0,    0, 0,   2,   0x7D, 0xDA, 0x75, 0x3B}),
              std::string::npos);
}

// Blocks 1005 and 1024 are written even for a bare page; thumbnail 1036, guides 1032 and profile
// 1039 join when the page or the call supplies them. The order is not ascending, as 1036 stands
// before 1032.
TEST(PsdSaveTest, ResourcesComeInOrderAndOnlyWhenDue) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(50, 40);
    AddNamed(page, Layer32bpp, L"a")->img32.PixelSet(1, 1, Bpp32(0x80FFFFFF));
    ASSERT_TRUE(Save(dir / "plain.psd", page));
    EXPECT_EQ(DumpLines(PsdDump(dir / "plain.psd"), "resources"), std::vector<std::string>{"1005 1024"});

    page.SetDpi(600);
    page.guides = {{0, 100.5}, {1, 12}};
    const Bytes srgb = test::ReadBytes("/usr/share/color/icc/colord/sRGB.icc");
    ASSERT_TRUE(page.cmsPart->OpenProfileRGB(srgb.data(), srgb.size()));
    CImage32 thumb(79, 112);
    thumb.Fill(Bpp32(0xFF336699));
    ASSERT_TRUE(Save(dir / "full.psd", page, false, false, &thumb));
    const auto dump = PsdDump(dir / "full.psd");
    EXPECT_EQ(DumpLines(dump, "resources"), std::vector<std::string>{"1005 1024 1036 1032 1039"});
    EXPECT_EQ(DumpLines(dump, "resolution"), std::vector<std::string>{"600 600"});
    // Guide positions are stored in 1/32 pixel: 100.5 * 32 = 3216 and 12 * 32 = 384. The number
    // after the colon is the guide's direction, unchanged.
    EXPECT_EQ(DumpLines(dump, "guides"), std::vector<std::string>{"3216:0 384:1"});

    // The thumbnail's header, and its JPEG as djpeg decodes it.
    const Bytes bytes = test::ReadBytes(dir / "full.psd");
    // 0x040C is 1036, the id of the thumbnail block.
    const size_t at = Find(bytes, {'8', 'B', 'I', 'M', 0x04, 0x0C});
    ASSERT_NE(at, std::string::npos);
    const unsigned char* d = &bytes[at + 6 + 10 + 4]; // name "Thumbnail" padded to 10, data size
    EXPECT_EQ(Be32(d), 1u);
    EXPECT_EQ(Be32(d + 4), 79u);
    EXPECT_EQ(Be32(d + 8), 112u);
    // The uncompressed row length is padded to a multiple of 4: 79 * 3 = 237 becomes 240. The next
    // field is the whole picture at that length, 240 * 112 = 26880. A width of 80 would need no
    // padding and would not show it.
    EXPECT_EQ(Be32(d + 12), 240u);
    EXPECT_EQ(Be32(d + 16), 26880u);
    const uint32_t jpeg = Be32(d + 20);
    // The data size counts the 28-byte thumbnail header as well as the JPEG, whose own length
    // stands at offset 20 of that header.
    EXPECT_EQ(Be32(d - 4), 28 + jpeg);
    test::WriteBytes(dir / "t.jpg", Bytes(d + 28, d + 28 + jpeg));
    // Nine bytes are exactly the "P6", the newline and the "79 112" of the decoded picture's
    // header.
    EXPECT_EQ(test::RunCommand("djpeg -pnm " + test::Quoted(dir / "t.jpg") + " | head -c 9"), "P6\n79 112");

    // A thumbnail that does not encode leaves its block out.
    ASSERT_TRUE(Save(dir / "nothumb.psd", page, false, false, &thumb,
                     [](const CImage32*, uint8_t**, size_t*) { return false; }));
    EXPECT_EQ(DumpLines(PsdDump(dir / "nothumb.psd"), "resources"),
              std::vector<std::string>{"1005 1024 1032 1039"});
}

// With the checker off, bgColor goes into the file as a page-sized layer named BG below the
// others, so two layers give three records. With forceBlackWhite that layer is white instead of
// bgColor.
TEST(PsdSaveTest, OpaqueBackgroundIsABottomLayerForTheSaveOnly) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(6, 4);
    page.checkerBG = false;
    page.bgColor = Bpp32(0xFFE0D0C0);
    AddNamed(page, Layer32bpp, L"low");
    AddNamed(page, Layer32bpp, L"high")->img32.PixelSet(2, 1, Bpp32(0xFF0000FF));
    // The active layer and the extra selection sit on different indices, so a shift of either one
    // by the save shows up at the end.
    page.SetActive(0);
    page.layers.set_selected(1, true);

    for (const bool force : {false, true}) {
        const fs::path file = dir / (force ? "force.psd" : "colour.psd");
        ASSERT_TRUE(Save(file, page, false, force));
        const auto records = DumpLines(PsdDump(file), "record");
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0], "BG|norm|255|0|8|0,0,4,6|");
        // ImageMagick gives the composite first, then the layers bottom up.
        test::MagickRgbaFiles({file});
        const std::string rgba = test::MagickRgbaOf(file);
        ASSERT_GE(rgba.size(), 2u * 6 * 4 * 4);
        // A 6 x 4 picture takes 96 bytes, so this cuts out bytes 96 to 191, the bottom layer after
        // the composite. BG covers the whole page, which is why its picture has the page's size.
        const std::string bg = rgba.substr(6 * 4 * 4, 6 * 4 * 4);
        const std::string want = force ? "\xFF\xFF\xFF\xFF" : "\xE0\xD0\xC0\xFF";
        for (size_t i = 0; i < bg.size(); i += 4) ASSERT_EQ(bg.substr(i, 4), want) << force;
    }
    // The folder "missing" does not exist, so the file cannot be created. A BG layer left behind
    // would make the count 3 and move "low" to index 1.
    EXPECT_FALSE(Save(dir / "missing" / "x.psd", page)) << "a failed save too gives the page back";
    ASSERT_EQ(page.LayerCount(), 2);
    EXPECT_EQ(page.LayerAt(0)->prop.name, L"low");
    EXPECT_EQ(page.ActiveIndex(), 0);
    EXPECT_TRUE(page.layers.selected(1));
}

// The layer count is stored negative, which tells readers that the merged image's fourth
// plane is its transparency: ImageMagick's merged image of a page with empty areas keeps them
// transparent, and our reader still takes every layer.
TEST(PsdSaveTest, TheMergedImageOfALayeredPageKeepsItsTransparency) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(6, 4);
    AddNamed(page, Layer32bpp, L"low")->img32.PixelSet(1, 1, Bpp32(0xFF102030));
    AddNamed(page, Layer32bpp, L"high")->img32.PixelSet(4, 2, Bpp32(0x80FF0000));
    const fs::path file = dir / "page.psd";
    ASSERT_TRUE(Save(file, page));
    const Bytes bytes = test::ReadBytes(file);
    // Skips the header, the length of the empty colour data, the resources with their length at
    // offset 30, then the lengths of the layer section and of the layer info inside it. The next
    // two bytes are the signed count.
    const size_t layerInfo = 26 + 4 + 4 + Be32(&bytes[30]) + 4 + 4;
    EXPECT_EQ(int16_t(Be16(&bytes[layerInfo])), -2);

    // The suffix [0] picks the merged image; [1] and up would be the layers.
    const std::string merged = test::RunCommand("convert " + test::Quoted(file) + "[0] -depth 8 rgba:-");
    ASSERT_EQ(merged.size(), 6u * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint8_t alpha = uint8_t(merged[size_t(4 * (6 * y + x) + 3)]);
            const uint8_t want = x == 1 && y == 1 ? 255 : x == 4 && y == 2 ? 128 : 0;
            EXPECT_EQ(alpha, want) << x << "," << y;
        }
    EXPECT_EQ(merged.substr(4 * (6 + 1), 4), std::string("\x10\x20\x30\xFF", 4));

    // The reader has to go by the size of the negative count, so -2 means two layers.
    CMangaEngine read(nullptr, nullptr);
    COpenPSDInfo info;
    ASSERT_TRUE(OpenPSD(file, &read, &info, nullptr));
    ASSERT_EQ(read.LayerCount(), 2);
    EXPECT_EQ(read.LayerAt(1)->prop.name, L"high");
}

// Where the page is half transparent, the merged image's colours are matted on white, as other
// programs read them back: ImageMagick's merged image and psd-tools' composite show the page's
// colours within the matte's rounding, the layer records stay straight, and our merged-image
// reader takes the matte off again. A file without layers keeps its colours as stored.
TEST(PsdSaveTest, HalfTransparentColoursOfTheMergedImageReadBackElsewhere) {
    test::TempFolder dir;
    // At alpha 128 a red of 100 is matted to 100 * 128 / 255 + 127 = 177 and comes back as (177 -
    // 127) * 255 / 128, about 100. The last pixel's alpha of 1 keeps the painted area of "low" as
    // wide as the page, so its record can be indexed with the page's x.
    const TBpp32 pixels[] = {Bpp32(0x80649650), Bpp32(0xC8FFFFFF), Bpp32(0x400A64C8),
                             Bpp32(0xFF0AC81E), Bpp32(0x00000000), Bpp32(0x01FF0000)};
    constexpr int n = int(std::size(pixels));
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(n, 1);
    CMangaLayer* low = AddNamed(page, Layer32bpp, L"low");
    for (int x = 0; x < n; ++x) low->img32.PixelSet(x, 0, pixels[x]);
    AddNamed(page, Layer32bpp, L"high");
    const fs::path file = dir / "page.psd";
    ASSERT_TRUE(Save(file, page));

    const std::string magick = test::RunCommand("convert " + test::Quoted(file) + "[0] -depth 8 rgba:-");
    const std::string layer = test::RunCommand("convert " + test::Quoted(file) + "[1] -depth 8 rgba:-");
    const std::string tools = test::RunCommand(
        test::kPython +
        " -c 'import sys; from psd_tools import PSDImage; "
        "sys.stdout.buffer.write(PSDImage.open(sys.argv[1]).topil().convert(\"RGBA\").tobytes())' " +
        test::Quoted(file));
    CImage32 ours;
    ASSERT_TRUE(OpenPSD(file, &ours));
    ASSERT_EQ(magick.size(), 4u * n);
    ASSERT_EQ(layer.size(), 4u * n);
    ASSERT_EQ(tools.size(), 4u * n);
    for (int x = 0; x < n; ++x) {
        const TBpp32 c = pixels[x];
        // The skip has to come before the tolerance, which divides by alpha.
        if (c.a == 0) continue; // a clear pixel's colour is nobody's
        // Matted to a whole value and taken back: off by at most half a step of 255 / alpha.
        const int tolerance = 255 / (2 * c.a) + 1;
        const int want[] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(uint8_t(magick[size_t(4 * x + k)]), want[k], tolerance)
                << "ImageMagick " << x << "." << k;
            EXPECT_NEAR(uint8_t(tools[size_t(4 * x + k)]), want[k], tolerance)
                << "psd-tools " << x << "." << k;
            // No matte is applied to the records, so they must match exactly, even at alpha 1.
            EXPECT_EQ(uint8_t(layer[size_t(4 * x + k)]), want[k]) << "record " << x << "." << k;
        }
        const TBpp32 read = ours.PixelGet(x, 0);
        EXPECT_NEAR(read.r, c.r, tolerance) << x;
        EXPECT_NEAR(read.g, c.g, tolerance) << x;
        EXPECT_NEAR(read.b, c.b, tolerance) << x;
        EXPECT_EQ(read.a, c.a) << x;
        EXPECT_EQ(uint8_t(magick[size_t(4 * x + 3)]), c.a) << x;
        EXPECT_EQ(uint8_t(tools[size_t(4 * x + 3)]), c.a) << x;
    }

    // psd-tools writes a picture with alpha as a merged image without layers, its colours straight.
    const fs::path flat = dir / "flat.psd";
    test::RunCommand(
        test::kPython +
        " -c 'import sys; from PIL import Image; from psd_tools import PSDImage; "
        "PSDImage.frompil(Image.new(\"RGBA\", (2, 1), (100, 150, 80, 128))).save(sys.argv[1])' " +
        test::Quoted(flat));
    CImage32 straight;
    ASSERT_TRUE(OpenPSD(flat, &straight));
    // Taking a matte off these colours would push red to (100 - 127) * 255 / 128, below 0, instead
    // of leaving it at 100.
    EXPECT_EQ(straight.PixelGet(1, 0).Word(), 0x80649650u);
}

TEST(PsdSaveTest, RefusedSavesLeaveTheOldFileAlone) {
    test::TempFolder dir;
    const fs::path file = dir / "old.psd";
    const Bytes old = {'o', 'l', 'd'};
    test::WriteBytes(file, old);

    CMangaEngine wide(nullptr, nullptr);
    // One pixel over the format's limit of 30000 a side.
    wide.Initialize(30001, 1);
    AddNamed(wide, Layer32bpp, L"w");
    EXPECT_FALSE(Save(file, wide));
    // 31 A4 layers at 600 dpi painted all over need more than the section's 4 GiB raw.
    CMangaEngine full(nullptr, nullptr);
    // A layer takes 4961 * 7016 * 4 = 139,225,504 bytes. Thirty of them make 4,176,765,120, still
    // under 4,294,967,296; the 31st brings 4,315,990,624. The fill has to reach every pixel, since
    // a record's rectangle covers just the painted part.
    full.Initialize(4961, 7016);
    for (int i = 0; i < 31; ++i) AddNamed(full, Layer32bpp, L"p")->img32.Fill(Bpp32(0x80FFFFFF));
    EXPECT_FALSE(Save(file, full));
    EXPECT_EQ(test::ReadBytes(file), old);
}

TEST(PsdSaveTest, PackBitsFileReadsAsTheRawOne) {
    test::TempFolder dir;
    CMangaEngine page(nullptr, nullptr);
    BuildFolderPage(page);
    // BuildFolderPage hides S and makes M a mask. Both become ordinary shown layers here, so that
    // their pixels take part in the merged image.
    page.LayerAt(0)->prop.visible = true;
    CMangaLayer* m = page.LayerAt(1);
    m->prop.masking = false;
    m->prop.clipping = false;
    // The ramp climbs from 0 to 234 with no two neighbours equal, which PackBits keeps as
    // literals, while the blank rows around it are runs.
    for (int x = 0; x < 40; ++x) m->img8.PixelSet(x, 20, TBpp8{uint8_t(x * 6)});
    ASSERT_TRUE(Save(dir / "raw.psd", page));
    ASSERT_TRUE(Save(dir / "packed.psd", page, true));
    test::MagickRgbaFiles({dir / "raw.psd", dir / "packed.psd"});
    const std::string raw = test::MagickRgbaOf(dir / "raw.psd");
    // Without this, two conversions that both gave nothing would compare equal.
    ASSERT_GE(raw.size(), 40u * 30 * 4);
    EXPECT_EQ(test::MagickRgbaOf(dir / "packed.psd"), raw);

    // Compression 1, then 4 x height row counts that add up to the rest of the file.
    const Bytes bytes = test::ReadBytes(dir / "packed.psd");
    const size_t at = MergedAt(bytes);
    EXPECT_EQ(Be16(&bytes[at]), 1);
    uint64_t total = 0;
    // One table of 120 counts, 2 bytes each, stands before the row data of all four planes, so the
    // data starts 2 + 240 bytes after the merged image does.
    for (int i = 0; i < 4 * 30; ++i) total += Be16(&bytes[at + 2 + 2 * size_t(i)]);
    EXPECT_EQ(at + 2 + 4 * 30 * 2 + total, bytes.size());
}

TEST(PsdSaveTest, CmykFileHoldsTheTransformsInk) {
    test::TempFolder dir;
    const fs::path srgb = "/usr/share/color/icc/colord/sRGB.icc",
                   cmykProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(3, 2);
    CMangaLayer* layer = AddNamed(page, Layer32bpp, L"c");
    const TBpp32 colours[] = {Bpp32(0xFFFF0000), Bpp32(0xFF00FF00), Bpp32(0xFF0000FF),
                              Bpp32(0xFF808080), Bpp32(0xFF102030), Bpp32(0xFFFFFFFF)};
    for (int i = 0; i < 6; ++i) layer->img32.PixelSet(i % 3, i / 3, colours[i]);
    const fs::path file = dir / "cmyk.psd";
    test::WriteBytes(file, {'o', 'l', 'd'});
    EXPECT_FALSE(SavePSD_CMYK(file, &page, {}, nullptr, nullptr, nullptr)) << "no transform";
    EXPECT_EQ(test::ReadText(file), "old");

    CMangaEngineCMS& cms = *page.cmsPart;
    const Bytes rgbBytes = test::ReadBytes(srgb), cmykBytes = test::ReadBytes(cmykProfile);
    // The profiles and both switches are set before RefreshTransform, so that the transform it
    // builds takes them in. The save that was refused above then succeeds with the same arguments.
    ASSERT_TRUE(cms.OpenProfileRGB(rgbBytes.data(), rgbBytes.size()));
    ASSERT_TRUE(cms.OpenProfileDisp(rgbBytes.data(), rgbBytes.size()));
    ASSERT_TRUE(cms.OpenProfileCMYK(cmykBytes.data(), cmykBytes.size()));
    cms.SetEnabled(true);
    cms.SetCMYKSoftProof(true);
    cms.RefreshTransform();
    ASSERT_TRUE(SavePSD_CMYK(file, &page, {}, nullptr, nullptr, nullptr));
    const auto dump = PsdDump(file);
    EXPECT_EQ(DumpLines(dump, "header"), std::vector<std::string>{"4 2 3 8 4"});
    EXPECT_EQ(DumpLines(dump, "resources"), std::vector<std::string>{"1005 1039"});

    std::string input;
    // One line for each pixel in page order, so that the answers, four inks a line, follow the
    // same order as the bytes of the file's picture.
    for (const TBpp32 c : colours)
        input += std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + "\n";
    test::WriteText(dir / "in.txt", input);
    std::istringstream want(test::RunCommand(
        "transicc -n -i" + test::Quoted(srgb) + " -o" + test::Quoted(cmykProfile) + " -t" +
        std::to_string(cms.IntentLCMS()) + " -b < " + test::Quoted(dir / "in.txt") + " 2>/dev/null"));
    const std::string ink = test::RunCommand("convert " + test::Quoted(file) + " -depth 8 cmyk:-");
    ASSERT_EQ(ink.size(), 6u * 4);
    for (size_t i = 0; i < ink.size(); ++i) {
        double percent = 0;
        ASSERT_TRUE(want >> percent) << i;
        // transicc answers in percent, so 100 corresponds to 255. The margin of 3 levels leaves
        // room for differences in rounding and precision.
        EXPECT_NEAR(uint8_t(ink[i]), percent * 2.55, 3) << i;
    }
}

} // namespace
} // namespace kiln
