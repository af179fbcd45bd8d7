// The brushes a new brush list starts with, as the brush panel makes them at its first start
// and whenever "brush.xml" gives no brushes.
#include "app/toolpanels/brush_control_rules.h"
#include "app/toolpanels/builtin_brushes.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_brush_control.h"
#include "app/toolpanels/form_resource.h"
#include "core/brush/brush_info.h"
#include "panel_fixture.h"

#include <QFile>

#include <fstream>
#include <set>
#include <sstream>

namespace kiln {
namespace {

// The order matters, because the tests index the list by place. Places 0 to 8 are the engine's own
// brushes and 9 to 18 the script brushes, so Bichu is 9, Polka dot 14 and Thorn 18. A brush added
// or moved here shifts the numbers used further down.
const std::vector<std::wstring> kEnglishNames = {
    L"Pen",       L"Pen (FadeIn/Out)", L"Pencil",         L"Airbrush", L"Watercolor", L"EdgePen", L"Blur",
    L"Smudge",    L"Eraser",           L"Bichu",          L"Fluffy",   L"Kakeami",    L"Marker",  L"Osage",
    L"Polka dot", L"Symmetry Rot",     L"Symmetry Rot 2", L"Symmetry", L"Thorn"};

// A set, because a directory is read in no fixed order. Comparing whole sets also fails on a stray
// extra file, not just on a missing one.
const std::set<std::string> kScriptFiles = {"bichu.bs",  "fluffy.bs",    "kakeami.bs",  "marker.bs",
                                            "osage.bs",  "polka-dot.bs", "symm_rot.bs", "symm_rot2.bs",
                                            "symm_x.bs", "thorn.bs"};

// Binary mode keeps line ends as they are on disk, which the byte comparison with the shipped
// script needs. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each panel works in the host's folder, so a second panel made in the same test plays the part of
// a restart and meets the files the first one left.
class BuiltInBrushesTest : public PanelFixture {
protected:
    std::unique_ptr<TFormBrush> MakePanel() {
        auto panel = std::make_unique<TFormBrush>(host, pictures, drawing);
        panel->FormCreate();
        return panel;
    }
    std::filesystem::path ScriptFolder() const { return host.folder / "brush_script"; }
    // Needs the script folder to exist: the directory iterator throws if it is missing or is a
    // plain file.
    std::set<std::string> ScriptFolderFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ScriptFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }
    static std::vector<std::wstring> Names(const std::vector<CBrushInfo>& brushes) {
        std::vector<std::wstring> names;
        for (const CBrushInfo& b : brushes) names.push_back(b.name);
        return names;
    }

    TFormResource pictures;
};

TEST_F(BuiltInBrushesTest, TheFirstStartOffersTheSetWithPenChosen) {
    auto panel = MakePanel();
    const std::vector<CBrushInfo>& brushes = panel->Brushes();
    EXPECT_EQ(Names(brushes), kEnglishNames);
    EXPECT_EQ(panel->ListView().ActiveIndex(), 0);
    EXPECT_EQ(panel->CurrentBrush()->name, L"Pen");
    EXPECT_EQ(ScriptFolderFiles(), kScriptFiles);
    // The default layout keeps room for the brush size window of every built-in brush.
    EXPECT_EQ(TallestBrushControl(brushes, TFormBrushControl::kStatusBarHeight), kBuiltInBrushControlHeight);
    // The script brushes name their files alone and took their settings from them.
    for (size_t i = 9; i < brushes.size(); ++i) {
        EXPECT_EQ(brushes[i].type, BrushProgram);
        // The wide name is narrowed character by character, which is enough for these ASCII names.
        // A name stored with its folder would not be in the set.
        EXPECT_TRUE(
            kScriptFiles.count(std::string(brushes[i].scriptFile.begin(), brushes[i].scriptFile.end())))
            << brushes[i].scriptFile.size();
        EXPECT_EQ(brushes[i].opacity, 1.0);
        EXPECT_TRUE(brushes[i].pressWidth);
        EXPECT_FALSE(brushes[i].pressTrans);
        EXPECT_EQ(brushes[i].useBase, i >= 15 && i <= 17) << i;
    }
    const CBrushInfo& bichu = brushes[9];
    EXPECT_EQ(bichu.size, 50);
    EXPECT_EQ(bichu.minRatio, 1.0);
    EXPECT_EQ(bichu.property.names[0], L"Random");
    EXPECT_EQ(bichu.property.values[0], 5);
    const CBrushProperty& polka = brushes[14].property;
    ASSERT_EQ(polka.count, 2);
    EXPECT_EQ(polka.names[0], L"Interval");
    EXPECT_EQ(std::tuple(polka.minimums[0], polka.maximums[0], polka.values[0]), std::tuple(10, 100, 36));
    EXPECT_EQ(polka.names[1], L"Num");
    EXPECT_EQ(std::tuple(polka.minimums[1], polka.maximums[1], polka.values[1]), std::tuple(2, 100, 8));
    const CBrushProperty& thorn = brushes[18].property;
    ASSERT_EQ(thorn.count, 3);
    EXPECT_EQ(thorn.names[2], L"Opacity/Pressure");
    EXPECT_EQ(thorn.values[2], 1);
}

TEST_F(BuiltInBrushesTest, EngineBrushesFollowTheirRows) {
    std::vector<CBrushInfo> list;
    InitBrush(list, host.folder);
    ASSERT_EQ(list.size(), 19u);
    // One row for each of the first nine places, in list order; the script brushes behind them are
    // checked through the panel above.
    struct Row {
        TBrushType type;
        double size;
        bool pressWidth, pressTrans;
        double minRatio;
        bool softEdge, iriNuki;
    } const rows[] = {
        {BrushPen, 15, true, false, 0, false, false},     {BrushPen, 15, true, false, 0, false, true},
        {BrushPen, 10, true, true, 0.3, false, false},    {BrushAir, 50, true, true, 0.8, false, false},
        {BrushWC, 40, true, true, 0.7, true, false},      {BrushEdge, 20, true, false, 0.2, false, false},
        {BrushBlur, 40, true, true, 0.7, false, false},   {BrushFinger, 50, true, true, 0, false, false},
        {BrushErase, 8.5, true, true, 0.6, false, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const CBrushInfo& b = list[i];
        const Row& r = rows[i];
        EXPECT_EQ(b.type, r.type);
        EXPECT_EQ(b.size, r.size);
        // A new brush starts at its registered size, the one a reset returns to.
        EXPECT_EQ(b.registeredSize, r.size);
        EXPECT_EQ(b.pressWidth, r.pressWidth);
        EXPECT_EQ(b.pressTrans, r.pressTrans);
        EXPECT_EQ(b.minRatio, r.minRatio);
        EXPECT_EQ(b.softEdge, r.softEdge);
        EXPECT_EQ(b.iriNuki, r.iriNuki);
        EXPECT_EQ(b.opacity, 1.0);
        EXPECT_EQ(b.group, -1);
    }
    // The kinds' own parameters: watercolour mixing and refill, edge width, blur amount.
    EXPECT_EQ(std::tuple(list[4].property.values[0], list[4].property.values[1]), std::tuple(70, 30));
    EXPECT_EQ(list[5].property.values[0], 25);
    EXPECT_EQ(list[6].property.values[0], 40);
}

// Names are stored as text in brush.xml: a list saved in English reads back in English under a
// Japanese interface. A list made anew takes the current language.
TEST_F(BuiltInBrushesTest, NamesComeFromTheLanguageOfTheMomentAndStay) {
    {
        auto panel = MakePanel();
        panel->SaveBrushFile();
    }
    SetSLocale(kLanguageJapanese);
    auto reread = MakePanel();
    EXPECT_EQ(Names(reread->Brushes()), kEnglishNames);

    // A set made while the interface is Japanese is named, and its scripts speak, in Japanese.
    std::filesystem::remove(host.folder / "brush.xml");
    // With brush.xml gone the panel builds its list again, although the script folder is still
    // there from the first panel.
    auto fresh = MakePanel();
    const std::vector<CBrushInfo>& brushes = fresh->Brushes();
    ASSERT_EQ(brushes.size(), 19u);
    EXPECT_EQ(brushes[0].name, L"ペン");
    EXPECT_EQ(brushes[8].name, L"消しゴム");
    EXPECT_EQ(brushes[9].name, L"備中鍬");
    EXPECT_EQ(brushes[9].property.names[0], L"ランダム");
    EXPECT_EQ(brushes[18].name, L"とげ");
    EXPECT_EQ(brushes[18].property.names[0], L"密度");
    // The language outlives this test's panels, so it is put back for the tests that expect
    // English names.
    SetSLocale(kLanguageEnglish);
}

TEST_F(BuiltInBrushesTest, AnEmptiedListIsRebuiltAndItsScriptsRewritten) {
    {
        auto panel = MakePanel();
        panel->Brushes().clear();
        // The list was emptied behind the view's back, so the active index is cleared before
        // SetCurrentBrush looks for a brush.
        panel->ListView().SetActiveIndex(-1);
        panel->SetCurrentBrush();
        panel->SaveBrushFile();
    }
    // The artist edited one script and deleted another meanwhile.
    { std::ofstream(ScriptFolder() / "thorn.bs") << "-- mine"; }
    std::filesystem::remove(ScriptFolder() / "bichu.bs");
    auto panel = MakePanel();
    EXPECT_EQ(Names(panel->Brushes()), kEnglishNames);
    EXPECT_EQ(panel->ListView().ActiveIndex(), 0);
    EXPECT_EQ(ScriptFolderFiles(), kScriptFiles);
    QFile shipped(QStringLiteral(":/brush_script/WQD_BS_THORN"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The rebuilt file equals the shipped one byte for byte, so the artist's edit is overwritten
    // along with the list.
    EXPECT_EQ(ReadAll(ScriptFolder() / "thorn.bs"), shipped.readAll().toStdString());
    // The brush's settings come from the rewritten script; the one-line text put there by the test
    // has no three parameters to give.
    EXPECT_EQ(panel->Brushes()[18].property.count, 3);
}

TEST_F(BuiltInBrushesTest, ScriptsThatCannotBeWrittenLeaveOnlyTheirBrushesOut) {
    // A file where the script folder should be: no script can be written into it.
    { std::ofstream(ScriptFolder()) << "not a folder"; }
    auto panel = MakePanel();
    // The nine engine brushes need no file, so they stay, while each of the ten script brushes is
    // dropped.
    EXPECT_EQ(Names(panel->Brushes()),
              std::vector<std::wstring>(kEnglishNames.begin(), kEnglishNames.begin() + 9));
    EXPECT_EQ(panel->CurrentBrush()->name, L"Pen");

    std::vector<CBrushInfo> list;
    // A resource name that does not exist must leave no trace: the call returns false, adds no
    // list entry and writes no file.
    EXPECT_FALSE(AddBs(list, "WQD_BS_NONE", host.folder, L"none.bs", L"None"));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(std::filesystem::exists(host.folder / "none.bs"));
}

} // namespace
} // namespace kiln
