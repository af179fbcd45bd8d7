// A page holding every kind of layer and every page value a document carries opens as it was
// saved, from the ".wqd"/".wqdbin" pair and from the ".wqm".
#include "base/test_files.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/engine/snap_data.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "engine/page_builder.h"
#include "fileio/page_compare.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiln {
namespace {

// Both profiles come from packages installed on the machine, and the comparison reads the same
// files again, so they must be present and stay unchanged while the tests run.
const std::filesystem::path kRGB = "/usr/share/color/icc/colord/sRGB.icc";
const std::filesystem::path kCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// SetUp fills one reference page, which the tests save. ExpectAsSaved holds a newly opened engine
// against that page and also against literals repeated from SetUp, so a value changed in one place
// has to be changed in the other.
class DocumentRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // The two numbers are a layer's id and the id of its folder, with -1 for none. LayerAt
        // takes the position in this list, not the id: the tone has id 4, sits at index 2, and
        // lies in the folder with id 3 at index 6. Children stand before their folder.
        test::BuildStack(page,
                         {{Layer32bpp, 1, -1, L"下書き"},
                          {Layer32bpp, 2, -1, L"clipped"},
                          {Layer8bpp, 4, 3, L"tone"},
                          {Layer1bpp, 6, 5, L"mask"},
                          {Layer32bpp, 7, 5, L"stencil"},
                          {LayerFolder, 5, 3, L"inner"},
                          {LayerFolder, 3, -1, L"folder"},
                          {LayerText, 8, -1, L"words"}},
                         520, 300);
        page.SetDpi(350);
        CMangaLayer* base = page.LayerAt(0);
        test::PaintCells(base->img32, 1);
        base->prop.draft = true;
        base->prop.effect = 2;
        base->prop.wcEdgePx = 5;
        base->prop.wcEdgeAlpha = 120;
        base->group = 1;
        CMangaLayerOverlayProp placed;
        placed.x = 12, placed.y = 30, placed.mulx = 0.5, placed.muly = 0.5;
        CImage32 picture(40, 30);
        picture.Fill(Bpp32(0xFF884422));
        base->materials.AddImg(picture, placed, false);
        CMangaLayer* clipped = page.LayerAt(1);
        test::PaintCells(clipped->img32, 2);
        clipped->prop.clipping = true;
        clipped->prop.locked = true;
        clipped->prop.alpha = 77;
        clipped->prop.mode = ModeMul;
        clipped->group = 1;
        CMangaLayer* tone = page.LayerAt(2);
        test::PaintCells(tone->img8, 3);
        tone->prop.color = Bpp32(0xFF0000FF);
        tone->prop.halftoneType = HalftoneXLine;
        tone->prop.halftoneLine = 85;
        tone->prop.halftoneDensityType = 1;
        tone->prop.halftoneDensityValue = 40;
        // Index 6 is the outer folder, closed here so that its state is among the things checked
        // after reading.
        page.LayerAt(6)->SetOpenFolder(false);
        CMangaLayer* mask = page.LayerAt(3);
        test::PaintCells(mask->img1, 4);
        mask->prop.masking = true;
        mask->prop.color = Bpp32(0xFF00FF00);
        // The second mask is of another kind: 32-bit, hidden and with maskingType 1, while the
        // 1-bit mask keeps the maskingType it was built with.
        CMangaLayer* stencil = page.LayerAt(4);
        test::PaintCells(stencil->img32, 5);
        stencil->prop.masking = true;
        stencil->prop.maskingType = 1;
        stencil->prop.visible = false;
        page.LayerAt(7)->text.AddLine(L"ふきだし");

        page.snaps = {Snap(L"parallel", 0), Snap(L"消失点", 4)};
        page.snaps[1].vanishPoints = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
        // The count has to agree with the points filled in above, here four pairs.
        page.snaps[1].vanishCount = 4;
        page.guides = {{0, 12.5}, {1, 100}};
        // Filled by position, so the order of the struct's members matters: the sixth value, 25.7,
        // is the innerHeight that ExpectAsSaved looks up.
        page.comicGuide = {true, true, false, 0.5, 18, 25.7, 21, 29.7, 1.25};
        const auto rgb = test::ReadBytes(kRGB), cmyk = test::ReadBytes(kCMYK);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a profile that does not
        // open stops the test here.
        ASSERT_TRUE(page.cmsPart->OpenProfileRGB(rgb.data(), rgb.size()));
        ASSERT_TRUE(page.cmsPart->OpenProfileCMYK(cmyk.data(), cmyk.size()));
        page.cmsPart->SetEnabled(true);
    }
    static CSnapData Snap(const wchar_t* name, int type) {
        CSnapData snap;
        snap.name = name;
        snap.type = type;
        return snap;
    }

    void ExpectAsSaved(const CMangaEngine& read) {
        test::ExpectSamePages(read, page);
        // The counts must agree before layers are fetched by fixed indices up to 7. A failed
        // ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(read.LayerCount(), page.LayerCount());
        const CMangaLayer& base = *read.LayerAt(0);
        EXPECT_EQ(base.prop.effect, 2);
        EXPECT_EQ(base.prop.wcEdgePx, 5);
        EXPECT_EQ(base.prop.wcEdgeAlpha, 120);
        ASSERT_TRUE(base.materials.Exists());
        EXPECT_EQ(read.LayerAt(1)->prop.mode, ModeMul);
        const CMangaLayer& tone = *read.LayerAt(2);
        EXPECT_EQ(tone.prop.halftoneType, HalftoneXLine);
        EXPECT_EQ(tone.prop.halftoneLine, 85);
        EXPECT_EQ(tone.prop.halftoneDensityType, 1);
        EXPECT_EQ(tone.prop.halftoneDensityValue, 40);
        EXPECT_FALSE(read.LayerAt(6)->OpenFolder());
        EXPECT_EQ(read.LayerAt(7)->text.FirstLine(), L"ふきだし");
        EXPECT_EQ(read.Dpi(), 350);
        ASSERT_EQ(read.snaps.size(), 2u);
        EXPECT_EQ(read.snaps[1].name, L"消失点");
        EXPECT_EQ(read.snaps[1].vanishPoints, page.snaps[1].vanishPoints);
        ASSERT_EQ(read.guides.size(), 2u);
        EXPECT_EQ(read.guides[1].pos, 100);
        EXPECT_TRUE(read.comicGuide.enabled);
        // Compared exactly: 25.7 has to come back as the very same double, not merely a close one.
        EXPECT_EQ(read.comicGuide.innerHeight, 25.7);
        EXPECT_TRUE(read.cmsPart->Enabled());
        EXPECT_EQ(read.cmsPart->ProfileDataRGB(), test::ReadBytes(kRGB));
        EXPECT_EQ(read.cmsPart->ProfileDataCMYK(), test::ReadBytes(kCMYK));
    }

    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
};

// Each saved form is opened into its own new engine, so nothing read from the pair can stand in
// for something lost in the ".wqm".
TEST_F(DocumentRoundTrip, PairAndWqmOpenAsSaved) {
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQDProject(&page, folder / "page.wqd", &info));
    // The exit status is 0 only if xmllint finds the XML well formed, so the tool has to be
    // installed for this test to pass.
    EXPECT_EQ(std::system(("xmllint --noout '" + (folder / "page.wqd").string() + "'").c_str()), 0);
    CMangaEngine fromPair{nullptr, nullptr};
    CWQDOpenInfo open;
    // The blocks fill the whole ".wqdbin", hence offset 0 and the full file size as the range to
    // read.
    ASSERT_TRUE(OpenWQDProject(&fromPair, folder / "page.wqd", folder / "page.wqdbin", 0,
                               int64_t(std::filesystem::file_size(folder / "page.wqdbin")), nullptr, &open,
                               nullptr));
    // Checked apart from the return value, so that a successful open with layers listed as missing
    // still fails the test.
    EXPECT_TRUE(open.missingLayers.empty());
    ExpectAsSaved(fromPair);

    ASSERT_TRUE(SaveWQMProject(&page, folder / "page.wqm", &info));
    CMangaEngine fromWqm{nullptr, nullptr};
    CWQDOpenInfo openWqm;
    ASSERT_TRUE(OpenWQMProject(&fromWqm, folder / "page.wqm", nullptr, &openWqm, nullptr));
    ExpectAsSaved(fromWqm);
}

// The ".wqm" save writes its joined file once, compressing the blocks straight into it: its
// bytes are those of the pair saved at the same moment and joined.
TEST_F(DocumentRoundTrip, TheWqmHoldsThePairJoinedByteForByte) {
    int index = 0;
    CMangaLayer* vectors = page.AddLayerVector(&index, false);
    ASSERT_NE(vectors, nullptr);
    page.AddVector(vectors, -1)->SetStroke({{1, 2, 0.5}, {30, 40.25, 1}}, 3, 0.5, true);
    CImageTile32 colour;
    colour.Resize(140, 130);
    test::PaintCells(colour);
    page.AddVector(vectors, -1)->SetImg32(colour, VectorImage);
    // A fixed clock gives both saves the same time; otherwise a second ticking over between them
    // could make the bytes differ. The unary plus turns the captureless lambda into a plain
    // function pointer.
    SetWQDSaveClock(+[] { return int64_t(1700000000); });
    for (bool zlib : {true, false}) {
        // Taken before the first save and put back before the second, so that both start from the
        // same stamps and a change made by the first cannot show up as a difference.
        const CPageStamps stamps(page);
        CWQDSaveInfo pairInfo(zlib, nullptr);
        ASSERT_TRUE(SaveWQDProject(&page, folder / "pair.wqd", &pairInfo));
        ASSERT_TRUE(MergeWQMProject(folder / "pair.wqd", folder / "pair.wqdbin", folder / "joined.wqm"));
        stamps.Restore(&page);
        CWQDSaveInfo info(zlib, nullptr);
        ASSERT_TRUE(SaveWQMProject(&page, folder / "once.wqm", &info));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both files;
        // only the zlib setting is shown.
        EXPECT_TRUE(test::ReadBytes(folder / "once.wqm") == test::ReadBytes(folder / "joined.wqm")) << zlib;
    }
    // The clock is set through a free function and not through the fixture, so it is cleared by
    // hand for later tests in the process.
    SetWQDSaveClock(nullptr);
}

} // namespace
} // namespace kiln
