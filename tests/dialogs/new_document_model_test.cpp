/*
 * Tests the new document dialog's logic without widgets: sizes and units, presets, settings,
 * templates, profiles and the drawn preview. Most tests call Shown to run the opening steps,
 * change fields or call handlers, then read the status text or the request from Accept. Accept
 * also stores the size as a preset, so a refused one must leave the preset count alone. Settings
 * travel through the config object and presets through the style file, which a second model reads
 * back to prove the round trip.
 */
#include "app/dialogs/new_document_model.h"

#include "app/dialogs/profile_files.h"
#include "app/i18n/message_tables.h"
#include "base/test_files.h"
#include "core/base/config_file.h"
#include "core/engine/color_profiles.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_save.h"
#include "core/text/language_index.h"
#include "icc_fixtures.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kiln {
namespace {

// Positions in the format list. The position of a chosen format is also what Accept reports as
// comicTemplate, as the kDoujin case shows.
constexpr int kA4 = 9;
constexpr int kDoujin = 1;

// A template document of the size, with the thumbnail the writer stores.
void WriteTemplate(const std::filesystem::path& path, int width, int height) {
    // The ASSERT macros return from the enclosing function, which is why this helper is void; a
    // failure ends the helper, not the calling test.
    CMangaEngine page(nullptr, nullptr);
    ASSERT_TRUE(page.Initialize(width, height, Layer32bpp));
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, path, &info));
}

class NewDocumentModel : public ::testing::Test {
protected:
    // The model member is already built when this body runs, but its texts are filled later, from
    // FormCreate on, so the language still takes effect in time.
    NewDocumentModel() {
        SetSLocale(kLanguageEnglish);
        std::filesystem::create_directories(templates);
    }

    // Runs the opening steps in the dialog's order. FormCreate reads config and style, so a test
    // that plants settings must do it before this call. FormShow drops profile files that are
    // gone, and FormActivate reads the template folder.
    CNewDocumentModel& Shown() {
        model.FormCreate(config, style);
        model.BeforeShow();
        model.FormShow();
        model.FormActivate();
        return model;
    }

    test::TempFolder folder;
    std::filesystem::path templates = folder / "template";
    std::filesystem::path style = folder / "style.xml";
    // The model is constructed with these lists and the template path, so both are declared before
    // it.
    CColorProfiles profiles;
    CConfigFile config;
    CNewDocumentModel model{profiles, templates};
};

TEST_F(NewDocumentModel, SizesFollowFormatsResolutionAndUnits) {
    Shown();
    EXPECT_EQ(model.StatusText(), L"2000 * 2000 pixel");
    // "cm" for 2000 px at 600 dpi.
    model.SelectUnitX(1);
    EXPECT_EQ(model.widthEdit.shown, L"8.47");
    // The shown text is rounded but the size is not: 2000 * 2.54 / 600 = 8.4667 is shown as 8.47,
    // which read back would give about 2000.8 pixels.
    EXPECT_DOUBLE_EQ(model.PixelWidth(), 2000.0);

    // Choosing a format switches both units to centimetres, whatever they were.
    model.SelectFormat(kA4);
    EXPECT_EQ(model.unitX.index, 1);
    EXPECT_EQ(model.unitY.index, 1);
    EXPECT_EQ(model.widthEdit.shown, L"21");
    EXPECT_EQ(model.heightEdit.shown, L"29.7");
    EXPECT_EQ(model.StatusText(), L"4961 * 7016 pixel");

    // In centimetres the paper size stays and the pixels follow: 21 / 2.54 * 300 = 2480.3 and 29.7
    // / 2.54 * 300 = 3507.9. The format is dropped, although the centimetres still match it.
    model.DpiChanged(L"300");
    EXPECT_EQ(model.widthEdit.shown, L"21");
    EXPECT_EQ(model.heightEdit.shown, L"29.7");
    EXPECT_EQ(model.StatusText(), L"2480 * 3508 pixel");
    EXPECT_EQ(model.formatIndex, -1);

    // Chosen at 300 dpi and then raised to 600, so the pixels are worked out anew: 7039 pixels at
    // 600 dpi are about 29.8 cm.
    model.SelectFormat(kDoujin);
    model.DpiChanged(L"600");
    EXPECT_EQ(model.StatusText(), L"4961 * 7039 pixel");

    // In pixels a change of resolution keeps the pixels.
    model.SelectUnitX(0);
    model.SelectUnitY(0);
    model.DpiChanged(L"150");
    EXPECT_EQ(model.StatusText(), L"4961 * 7039 pixel");
    // A resolution that is no number changes nothing, and a unit cannot be chosen without one.
    model.DpiChanged(L"15o");
    // Converting between units needs a resolution, and "15o" ends in a letter. Unit and text must
    // both stay as they were.
    model.SelectUnitX(2);
    EXPECT_EQ(model.unitX.index, 0);
    EXPECT_EQ(model.widthEdit.shown, L"4961");
}

TEST_F(NewDocumentModel, TextThatIsNoNumberKeepsTheSize) {
    Shown();
    model.SelectFormat(kA4);
    const std::wstring status = model.StatusText();
    model.EditWidthChanged(L"abc");
    EXPECT_EQ(model.formatIndex, -1);
    EXPECT_EQ(model.widthEdit.shown, L"abc");
    EXPECT_EQ(model.StatusText(), status);
    // OK is disabled, and would make nothing and remember nothing.
    EXPECT_FALSE(model.OkEnabled());
    const int presets = model.Styles().Count();
    EXPECT_EQ(model.Accept().kind, TNewDocumentRequest::Nothing);
    EXPECT_EQ(model.Styles().Count(), presets);
    // Each row sets all three fields, so no row depends on the one before. Zero and empty text
    // block OK, but the upper limit does not: the unit is still centimetres, and 210 cm at 600 dpi
    // is 49606 pixels, which Accept would clamp.
    for (const auto& [width, height, dpi, ok] : {std::tuple{L"210", L"297", L"600", true},
                                                 {L"0", L"297", L"600", false},
                                                 {L"210", L"", L"600", false},
                                                 {L"210", L"297", L"b", false}}) {
        model.EditWidthChanged(width);
        model.EditHeightChanged(height);
        model.DpiChanged(dpi);
        EXPECT_EQ(model.OkEnabled(), ok) << width << " x " << height << " at " << dpi;
    }
}

TEST_F(NewDocumentModel, TypedNumbersTakeEitherDecimalSeparator) {
    // The third argument is the decimal separator used for showing numbers. Typed text may use it
    // or the point, as the two edits below show.
    CNewDocumentModel comma{profiles, templates, L','};
    comma.FormCreate(config, style);
    comma.SelectFormat(kA4);
    EXPECT_EQ(comma.heightEdit.shown, L"29,7");
    comma.EditWidthChanged(L"10,5");
    EXPECT_NEAR(comma.PixelWidth(), 10.5 * 600 / 2.54, 1e-9);
    comma.EditWidthChanged(L"12.5");
    EXPECT_NEAR(comma.PixelWidth(), 12.5 * 600 / 2.54, 1e-9);
    ASSERT_EQ(comma.Accept().kind, TNewDocumentRequest::BlankPage);
    // Preset lines have two decimals and the model's separator; the newest preset is at index 0.
    EXPECT_EQ(comma.StyleLine(comma.Styles()[0]), L"12,50 cm * 29,70 cm (600 dpi)");
}

TEST_F(NewDocumentModel, PresetsListAndRestoreSizes) {
    Shown();
    model.SelectFormat(kA4);
    ASSERT_EQ(model.Accept().kind, TNewDocumentRequest::BlankPage);
    // Moves from centimetres to pixels, so that the two presets differ in unit as well as in size.
    model.SelectUnitX(0);
    model.SelectUnitY(0);
    model.EditWidthChanged(L"2000");
    model.EditHeightChanged(L"2000");
    ASSERT_EQ(model.Accept().kind, TNewDocumentRequest::BlankPage);
    // Stands for the next opening of the dialog, where the lines must match the stored presets,
    // newest first.
    model.BeforeShow();
    ASSERT_EQ(model.styleLines.size(), 2u);
    EXPECT_EQ(model.styleLines[0], L"2000 pixel * 2000 pixel (600 dpi)");
    EXPECT_EQ(model.styleLines[1], L"21.00 cm * 29.70 cm (600 dpi)");

    // Changes the resolution away from 600 first, so that the 600 below can come only from the
    // chosen preset.
    model.DpiChanged(L"300");
    model.SelectStyle(1);
    EXPECT_TRUE(model.deleteEnabled);
    EXPECT_EQ(model.dpiText, L"600");
    EXPECT_EQ(model.StatusText(), L"4961 * 7016 pixel");
    // Removes the selected preset. Nothing is selected afterwards, so deleting is disabled until
    // another is chosen.
    model.DeleteStyle();
    EXPECT_FALSE(model.deleteEnabled);
    ASSERT_EQ(model.styleLines.size(), 1u);

    // The presets reach "style.xml" with the settings.
    ASSERT_TRUE(model.SaveConfig(config, style));
    // A fresh model shares no presets with the first, so equal lines prove that the style file
    // carried them.
    CNewDocumentModel again{profiles, templates};
    again.FormCreate(config, style);
    EXPECT_EQ(again.styleLines, model.styleLines);
}

// One row of the OK test: the two list positions set on the model, and the layer type and
// background flag expected in the request.
struct AcceptCase {
    int layerIndex;
    TLayerType layerType;
    int alphaIndex;
    bool background;
};

TEST_F(NewDocumentModel, OkDescribesThePage) {
    Shown();
    for (const AcceptCase& c : {AcceptCase{0, Layer1bpp, 0, false}, AcceptCase{1, Layer8bpp, 1, true},
                                AcceptCase{2, Layer32bpp, 0, false}, AcceptCase{3, LayerVector, 1, true}}) {
        // Position 0 to 3 of the layer list selects 1-bit, 8-bit, 32-bit or vector; position 1 of
        // the alpha list asks for a filled background.
        model.layerIndex = c.layerIndex;
        model.alphaIndex = c.alphaIndex;
        const TNewDocumentRequest request = model.Accept();
        ASSERT_EQ(request.kind, TNewDocumentRequest::BlankPage);
        EXPECT_EQ(request.page.layerType, c.layerType);
        EXPECT_EQ(request.page.background, c.background);
    }
    // The colour is given with alpha 0 but must come out with 255: a chosen background is opaque.
    model.ChooseBackground(TBpp32{10, 20, 30, 0});
    EXPECT_EQ(model.alphaIndex, 1);
    model.SelectFormat(kDoujin);
    TNewDocumentRequest request = model.Accept();
    EXPECT_EQ(request.page.comicTemplate, kDoujin);
    EXPECT_EQ(request.page.backgroundColor, (TBpp32{10, 20, 30, 255}));
    EXPECT_EQ(request.page.width, 4961);
    EXPECT_EQ(request.page.height, 7039);
    // A format edited away adds no guide.
    model.EditHeightChanged(L"30");
    EXPECT_EQ(model.Accept().page.comicTemplate, -1);
}

TEST_F(NewDocumentModel, OkClampsSidesAndResolution) {
    Shown();
    model.SelectUnitX(0);
    model.SelectUnitY(0);
    // Sides are held within 1 to 32760 pixels: 40000 is cut to the upper end, and 0.2 is raised to
    // 1 so that no page has an empty side.
    model.EditWidthChanged(L"40000");
    model.EditHeightChanged(L"0.2");
    TNewDocumentRequest request = model.Accept();
    EXPECT_EQ(request.page.width, 32760);
    EXPECT_EQ(request.page.height, 1);
    // Zero is a number, so it is not refused like "abc" below. It is replaced by 600, both in the
    // request and in the stored preset.
    model.DpiChanged(L"0");
    request = model.Accept();
    EXPECT_EQ(request.page.dpi, 600);
    EXPECT_EQ(model.Styles()[0].dpi, 600);
    model.DpiChanged(L"abc");
    const int presets = model.Styles().Count();
    EXPECT_EQ(model.Accept().kind, TNewDocumentRequest::Nothing);
    EXPECT_EQ(model.Styles().Count(), presets);
}

TEST_F(NewDocumentModel, SettingsKeepTheLastChoices) {
    Shown();
    model.SelectFormat(kA4);
    model.DpiChanged(L"300");
    model.layerIndex = 1;
    model.ChooseBackground(TBpp32{1, 2, 3, 255});
    model.SaveConfig(config, style);
    // The unit starts at -1 because 0 already stands for pixels and could hide a value that was
    // not read.
    int width = 0, dpi = 0, unit = -1, red = 0;
    ConfigGetNum(config, "NewWindow", "Width", width);
    ConfigGetNum(config, "NewWindow", "Dpi", dpi);
    ConfigGetNum(config, "NewWindow", "UnitX", unit);
    ConfigGetNum(config, "NewWindow", "ColorR", red);
    EXPECT_EQ(width, 2480);
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(unit, 1);
    // Red is the third part of TBpp32, so {1, 2, 3} stores 3 as "ColorR".
    EXPECT_EQ(red, 3);

    CNewDocumentModel again{profiles, templates};
    again.FormCreate(config, style);
    // "Width" holds whole pixels: 2480 at 300 dpi is 20.997 cm.
    EXPECT_EQ(again.widthEdit.shown, L"21.00");
    EXPECT_EQ(again.dpiText, L"300");
    EXPECT_EQ(again.layerIndex, 1);
    EXPECT_EQ(again.background, (TBpp32{1, 2, 3, 255}));

    // A resolution that is no number is not written; the rest still is.
    model.DpiChanged(L"high");
    // Changed together with the bad resolution, so the test can tell one skipped value from a save
    // given up altogether.
    model.layerIndex = 3;
    model.SaveConfig(config, style);
    // Reads the stored resolution again: the 300 from the earlier save must still be there.
    ConfigGetNum(config, "NewWindow", "Dpi", dpi);
    int layer = 0;
    ConfigGetNum(config, "NewWindow", "Layer", layer);
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(layer, 3);
}

TEST_F(NewDocumentModel, DamagedSettingsGiveAPageWithinTheLimits) {
    // A settings file is ours, but a damaged or hand-edited one can hold any whole number.
    const std::pair<const char*, int> values[] = {
        {"UnitX", -9}, {"UnitY", 77}, {"Width", -5000}, {"Height", 2000000000}, {"Dpi", -300},
        {"Layer", 99}, {"Alpha", -1}, {"ColorR", 300},  {"ColorG", -5},         {"ColorB", 128}};
    // Must come before Shown, whose FormCreate reads these values.
    for (const auto& [key, value] : values) ConfigSetNum(config, "NewWindow", key, value);
    Shown();
    EXPECT_GE(model.layerIndex, 0);
    EXPECT_LT(model.layerIndex, CNewDocumentModel::kLayerItems);
    // Colour parts out of a byte's range are clamped, not wrapped.
    EXPECT_EQ(model.background, (TBpp32{128, 0, 255, 255}));
    // Gives a valid resolution, so Accept yields a page and the side limits can be checked
    // whatever became of the damaged -300.
    model.DpiChanged(L"300");
    const TNewDocumentRequest request = model.Accept();
    ASSERT_EQ(request.kind, TNewDocumentRequest::BlankPage);
    EXPECT_GE(request.page.width, 1);
    EXPECT_LE(request.page.width, 32760);
    EXPECT_GE(request.page.height, 1);
    EXPECT_LE(request.page.height, 32760);
}

TEST_F(NewDocumentModel, TemplatesAreListedAndTakenWhole) {
    Shown();
    model.PageControlChange(CNewDocumentModel::TabTemplate);
    EXPECT_FALSE(model.OkEnabled());
    EXPECT_FALSE(model.profilesEnabled);
    EXPECT_EQ(model.StatusText(), NewStr(6));

    // Written out of order and with mixed case: the list must be sorted, accept the extension in
    // either case and leave out the text file.
    WriteTemplate(templates / "b.wqm", 300, 200);
    WriteTemplate(templates / "a.WQM", 100, 100);
    test::WriteText(templates / "notes.txt", "x");
    // Activating the dialog reads the folder again, so files added while it is open appear. None
    // is selected yet, so OK stays disabled.
    model.FormActivate();
    ASSERT_EQ(model.templates, (std::vector<std::wstring>{L"a.WQM", L"b.wqm"}));
    EXPECT_FALSE(model.OkEnabled());
    model.SelectTemplate(1);
    EXPECT_TRUE(model.OkEnabled());
    EXPECT_EQ(model.StatusText(), L"300 * 200 pixel");
    CImage32 preview;
    // Fitted to the width of 121, the thumbnail is about 81 high and leaves some 36 grey rows
    // above and below. Row 76 is therefore inside the picture and row 5 in the margin.
    model.DrawPreview(&preview);
    // The 256 x 171 thumbnail fitted into the 121 x 153 preview, centred.
    EXPECT_NE(preview.PixelGet(60, 76), (TBpp32{112, 112, 112, 255}));
    EXPECT_EQ(preview.PixelGet(60, 5), (TBpp32{112, 112, 112, 255}));

    const TNewDocumentRequest request = model.Accept();
    EXPECT_EQ(request.kind, TNewDocumentRequest::FromTemplate);
    EXPECT_EQ(request.templatePath, templates / "b.wqm");
    // A template gone by OK opens nothing.
    std::filesystem::remove(templates / "b.wqm");
    // Accept looks at the file again instead of relying on the earlier selection.
    EXPECT_EQ(model.Accept().kind, TNewDocumentRequest::Nothing);
}

TEST_F(NewDocumentModel, ProfilesGoneAreDroppedAndNamed) {
    test::IccFolders icc;
    // Fills the shared lists before FormCreate, so the model has profiles to offer.
    ListProfiles(profiles, icc.Folders());
    const std::filesystem::path stored = folder / "mine.icc";
    std::filesystem::copy_file(test::kSystemSRGB, stored);
    ConfigSetStrW(config, "NewWindow", "RGBProfile", stored.wstring());
    model.FormCreate(config, style);
    // Removed between FormCreate and FormShow: the path was valid when the settings were read, so
    // it is the showing that must notice the loss.
    std::filesystem::remove(stored);
    model.FormShow();
    EXPECT_TRUE(model.rgbProfile.empty());
    EXPECT_EQ(model.labelRGB, L"-----");
    // Of the five fixture profiles just sRGB and Adobe RGB suit this list; with the two fixed
    // entries at 0 and 1 that makes four. Grey, Lab and CMYK are left out.
    ASSERT_EQ(model.rgbItems.size(), 4u);
    EXPECT_EQ(model.rgbItems[1], L"* Do not Color Management");

    model.SelectProfileRGB(CNewDocumentModel::kFirstProfileItem);
    model.SelectProfileCMYK(CNewDocumentModel::kFirstProfileItem);
    EXPECT_NE(model.labelRGB, L"-----");
    EXPECT_NE(model.labelCMYK, L"-----");
    CMangaEngineCMS cms;
    TProfileApply applied = model.ApplyProfile(&cms);
    EXPECT_TRUE(applied.loaded);
    EXPECT_TRUE(applied.failures.empty());
    EXPECT_TRUE(cms.HasProfileRGB());
    EXPECT_TRUE(cms.HasProfileCMYK());

    // A chosen file removed before the page is made: the page keeps its profile, the file is named.
    const std::wstring cmykPath = model.cmykProfile.wstring();
    // Deletes the copy in the fixture's folder, not the system's own profile.
    std::filesystem::remove(model.cmykProfile);
    CMangaEngineCMS second;
    // Gives the page a CMYK profile of its own, which the failed load must not take away.
    test::OpenSlot(second, CMangaEngineCMS::kSlotCMYK, test::kSystemCMYK);
    applied = model.ApplyProfile(&second);
    // Loaded is still true because the RGB profile was read; one failure does not stop the other
    // profile.
    EXPECT_TRUE(applied.loaded);
    ASSERT_EQ(applied.failures.size(), 1u);
    EXPECT_EQ(applied.failures[0], L"Failed to read the file\n\n" + cmykPath);
    EXPECT_TRUE(second.HasProfileCMYK());

    model.SelectProfileRGB(CNewDocumentModel::kNoProfileItem);
    EXPECT_TRUE(model.rgbProfile.empty());
    EXPECT_EQ(model.labelRGB, L"-----");
}

TEST_F(NewDocumentModel, PreviewShowsPageBackgroundAndCentimetreGrid) {
    Shown();
    model.SelectUnitX(0);
    model.SelectUnitY(0);
    // 2 x 4 cm at 254 dpi: 200 x 400 pixels, fitted 76 x 153 and centred at x 22.
    model.DpiChanged(L"254");
    model.EditWidthChanged(L"200");
    model.EditHeightChanged(L"400");
    CImage32 preview, swatch;
    model.DrawPreview(&preview);
    ASSERT_EQ(preview.width, 121);
    // Left of the page, which starts at x 22, there is plain grey.
    EXPECT_EQ(preview.PixelGet(10, 70), (TBpp32{112, 112, 112, 255}));
    // The checker's 4 x 4 squares start white at the preview's origin.
    EXPECT_EQ(preview.PixelGet(24, 1), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(preview.PixelGet(28, 1), (TBpp32{224, 224, 224, 255}));
    // Grid lines at x 22, 60 and 98, blue at a quarter over the checker.
    const TBpp32 line = preview.PixelGet(60, 2);
    // At 254 dpi a centimetre is 100 pixels, or 38.25 in the preview, so the second line falls at
    // 22 + 38 = 60. More blue than red marks a line, since the checker itself is neutral.
    EXPECT_GT(line.b, line.r);
    // The column just before the line is still untouched checker: 59 / 4 = 14, an even square, so
    // white.
    EXPECT_EQ(preview.PixelGet(59, 2), (TBpp32{255, 255, 255, 255}));
    // The first horizontal line below the top edge lies at y 38, again one centimetre down.
    const TBpp32 across = preview.PixelGet(40, 38);
    EXPECT_GT(across.b, across.r);
    // Without a resolution there is no centimetre scale, so the grid is left out and the same
    // pixel turns neutral.
    model.DpiChanged(L"x");
    model.DrawPreview(&preview);
    EXPECT_EQ(preview.PixelGet(60, 2).b, preview.PixelGet(60, 2).r);

    model.DrawSwatch(&swatch);
    EXPECT_EQ(swatch.width, 29);
    // Blue, green, red order again: this is pure red, which the frame then darkens to about 127.
    model.ChooseBackground(TBpp32{0, 0, 255, 255});
    model.DrawSwatch(&swatch);
    EXPECT_EQ(swatch.PixelGet(10, 10), (TBpp32{0, 0, 255, 255}));
    // The frame: black at half over red.
    EXPECT_NEAR(swatch.PixelGet(0, 0).r, 127, 1);
}

} // namespace
} // namespace kiln
