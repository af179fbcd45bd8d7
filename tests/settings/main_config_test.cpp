/*
 * Checks how the settings object is filled from its config file, how stored values are mended on
 * the way, and what is written back. A test puts raw keys into the in-memory file, and LoadConfig
 * spreads them over the settings object and the system object; SaveConfig gathers both into the
 * same file again. Loading must therefore come after the keys are stored, and saving needs the
 * system object that was loaded. The palette labels take a similar path through a second file, and
 * the choice of tablet interfaces is tested on the field alone.
 */
#include "core/control/main_config.h"

#include "core/control/manga_system.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

// The keys have to be stored under the same folder name the settings are read from; under another
// name they would be ignored and the defaults would come back.
constexpr char kFolder[] = "MainWindow";

// LoadConfig divides the values between these two objects: grid, zoom and selection display go to
// the system, while tablet, JPEG and thumbnail settings stay in the config. Checks need both.
struct Loaded {
    CMainConfig config;
    CMangaSystem system;
};

// A settings object loaded from a config file that the setup filled.
void LoadWith(Loaded& loaded, const std::function<void(CConfigFile&)>& setup, double uiMag = 1.0) {
    // The setup works on the file object inside the config, so it has to run before LoadConfig
    // reads that object.
    setup(loaded.config.config);
    loaded.config.LoadConfig(&loaded.system, uiMag);
}

// Gives the keys in the order the file holds them, which the save tests compare. A file without
// the folder gives an empty list.
std::vector<std::string> MainWindowKeys(const CConfigFile& file) {
    size_t folder = 0;
    std::vector<std::string> keys;
    if (!file.FolderExists(kFolder, &folder)) return keys;
    for (const CConfigValue& value : file.FolderValues()[folder]) keys.push_back(value.key);
    return keys;
}

// A missing key yields a default-made value instead of a null pointer, so the comparison in the
// test fails and the run goes on.
CConfigValue Value(CConfigFile& file, const std::string& key) {
    CConfigValue* value = nullptr;
    return file.GetValue(kFolder, key, &value) ? *value : CConfigValue{};
}

TEST(MainConfigTest, WithoutAFileEveryValueTakesItsDefault) {
    Loaded l;
    // Nothing is stored, so what the checks below see are defaults.
    LoadWith(l, [](CConfigFile&) {});
    const CMainConfig& c = l.config;
    EXPECT_TRUE(c.placementDefault);
    EXPECT_EQ(c.ChildLeft, 0);
    EXPECT_EQ(c.ChildWidth, 550);
    EXPECT_EQ(c.ChildHeight, 550);
    EXPECT_TRUE(l.system.fitZoom);
    EXPECT_FALSE(l.system.grid.shown);
    EXPECT_EQ(l.system.dragZoomType, 1);
    // 3 means that both the ants and the colour are shown. The cases further down give 2 with the
    // ants off, and 1 with both off, so the value does not drop to 0.
    EXPECT_EQ(l.system.selectDisplay, 3);
    EXPECT_EQ(l.system.LayerThumb(), 36);
    EXPECT_EQ(c.JpegQuality, 80);
    EXPECT_EQ(c.TransformFilter, 2);
    EXPECT_EQ(c.ThumbWidth, 256);
    EXPECT_EQ(c.ThumbFolderName, L"_thumb_");
    EXPECT_EQ(c.AutoBackupFolderName, L"_backup_");
    EXPECT_TRUE(c.TabletHQ && c.AutoSave && c.FontCaution && c.NaviHQ && c.TransformCenter);
    EXPECT_TRUE(c.TabNavi && c.TabUndo && c.TabProject);
    // Names count from 1 while the array counts from 0, so element 13 is "Undefined 14".
    EXPECT_EQ(c.LayerName[0], L"Undefined 1");
    EXPECT_EQ(c.LayerName[13], L"Undefined 14");
    for (const std::wstring& font : c.RecentFont) EXPECT_TRUE(font.empty());
}

TEST(MainConfigTest, FontCautionIsOnUnlessTheFileTurnsItOff) {
    // Never loaded, so it shows the value set at construction. Loading a file without the key must
    // agree with it, or the setting would change merely by being loaded.
    const CMainConfig fresh;
    Loaded withoutKey;
    // Another key is stored so that the folder exists and FontCaution alone is missing, which is a
    // different situation from an empty file.
    LoadWith(withoutKey, [](CConfigFile& f) { ConfigSetBool(f, kFolder, "AutoSave", false); });
    EXPECT_TRUE(fresh.FontCaution);
    EXPECT_EQ(withoutKey.config.FontCaution, fresh.FontCaution);
    Loaded off;
    LoadWith(off, [](CConfigFile& f) { ConfigSetBool(f, kFolder, "FontCaution", false); });
    EXPECT_FALSE(off.config.FontCaution);
}

TEST(MainConfigTest, ChildWidthAloneEndsTheComputedPlacement) {
    Loaded l;
    // One stored placement key is enough to clear placementDefault. The other three then take
    // their plain defaults: 0, 0 and a height of 550.
    LoadWith(l, [](CConfigFile& f) { ConfigSetNum(f, kFolder, "ChildWidth", 700); });
    EXPECT_FALSE(l.config.placementDefault);
    EXPECT_EQ(l.config.ChildLeft, 0);
    EXPECT_EQ(l.config.ChildTop, 0);
    EXPECT_EQ(l.config.ChildWidth, 700);
    EXPECT_EQ(l.config.ChildHeight, 550);
}

// One row of the table below: the name labels a failure, store writes the raw values into the
// file, and check looks at what loading made of them.
struct EdgeCase {
    const char* name;
    std::function<void(CConfigFile&)> store;
    std::function<void(const Loaded&)> check;
};

TEST(MainConfigTest, StoredValuesAreClampedAndMendedAsLoaded) {
    // Values are mended in different ways. TabletAPI, TabletMode and JpegQuality are clamped, the
    // last to 5 through 95. QuickMaskAlpha keeps just its low byte, so 300 becomes 300 - 256 = 44.
    // SelectColorValue 255 is 0x000000FF with an alpha of 0, and is made opaque as 0xFF0000FF.
    // JpegQuality stored as text is of the wrong kind, so the default 80 stands rather than 50.
    const std::vector<EdgeCase> cases = {
        {"TabletAPI 7", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "TabletAPI", 7); },
         [](const Loaded& l) { EXPECT_EQ(l.config.TabletAPI, 2); }},
        {"TabletAPI -1", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "TabletAPI", -1); },
         [](const Loaded& l) { EXPECT_EQ(l.config.TabletAPI, 0); }},
        {"TabletMode 5", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "TabletMode", 5); },
         [](const Loaded& l) { EXPECT_EQ(l.config.TabletMode, 1); }},
        {"TabletMode -3", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "TabletMode", -3); },
         [](const Loaded& l) { EXPECT_EQ(l.config.TabletMode, 0); }},
        {"nearest neighbour becomes bicubic",
         [](CConfigFile& f) {
             // A TransformFilter of 0 is replaced by the default 2, while the mesh filter's 1 is
             // valid and stays.
             ConfigSetNum(f, kFolder, "TransformFilter", 0);
             ConfigSetNum(f, kFolder, "MeshFilter", 1);
         },
         [](const Loaded& l) {
             EXPECT_EQ(l.config.TransformFilter, 2);
             EXPECT_EQ(l.config.MeshFilter, 1);
         }},
        {"GridPixelX 3", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "GridPixelX", 3); },
         [](const Loaded& l) {
             // Pixel spacing is held between 5 and 1000, so 3 is raised to 5. The unit was not
             // stored and stays at pixels.
             EXPECT_EQ(l.system.grid.pixelX, 5);
             EXPECT_EQ(l.system.grid.unit, CMangaGrid::UnitPixel);
         }},
        {"GridPixelX 4000 under GridUnit 1",
         [](CConfigFile& f) {
             // The pixel spacing is clamped even though the unit is centimetres, because each
             // value is mended on its own; switching the unit later then finds a usable number.
             ConfigSetNum(f, kFolder, "GridPixelX", 4000);
             ConfigSetNum(f, kFolder, "GridUnit", 1);
         },
         [](const Loaded& l) {
             EXPECT_EQ(l.system.grid.pixelX, 1000);
             EXPECT_EQ(l.system.grid.unit, CMangaGrid::UnitCm);
         }},
        {"GridCmY 0.05", [](CConfigFile& f) { ConfigSetReal(f, kFolder, "GridCmY", 0.05); },
         [](const Loaded& l) { EXPECT_DOUBLE_EQ(l.system.grid.cmY, 0.1); }},
        {"GridCmY 250", [](CConfigFile& f) { ConfigSetReal(f, kFolder, "GridCmY", 250.0); },
         [](const Loaded& l) { EXPECT_DOUBLE_EQ(l.system.grid.cmY, 100.0); }},
        {"no ants, no colour",
         [](CConfigFile& f) {
             // With both ways of showing a selection off, loading falls back to 1, so a selection
             // display remains set.
             ConfigSetBool(f, kFolder, "SelectAnts", false);
             ConfigSetBool(f, kFolder, "SelectColor", false);
         },
         [](const Loaded& l) { EXPECT_EQ(l.system.selectDisplay, 1); }},
        {"no ants", [](CConfigFile& f) { ConfigSetBool(f, kFolder, "SelectAnts", false); },
         [](const Loaded& l) { EXPECT_EQ(l.system.selectDisplay, 2); }},
        {"transparent selection colour",
         [](CConfigFile& f) { ConfigSetNum(f, kFolder, "SelectColorValue", 255); },
         [](const Loaded& l) { EXPECT_EQ(l.system.selectColor.Word(), 0xFF0000FFu); }},
        {"QuickMaskAlpha 300", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "QuickMaskAlpha", 300); },
         [](const Loaded& l) { EXPECT_EQ(l.system.quickMaskAlpha, 44); }},
        {"drag zoom values out of range",
         [](CConfigFile& f) {
             // Out-of-range values are not simply cut to one shared limit: the same 2 becomes 1,
             // the default, for the type and 0 for the direction.
             ConfigSetNum(f, kFolder, "DragZoomType", 2);
             ConfigSetNum(f, kFolder, "DragZoomDir", 2);
         },
         [](const Loaded& l) {
             EXPECT_EQ(l.system.dragZoomType, 1);
             EXPECT_EQ(l.system.dragZoomDir, 0);
         }},
        {"JpegQuality stored as text", [](CConfigFile& f) { ConfigSetStr(f, kFolder, "JpegQuality", "50"); },
         [](const Loaded& l) { EXPECT_EQ(l.config.JpegQuality, 80); }},
        {"JpegQuality 0", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "JpegQuality", 0); },
         [](const Loaded& l) { EXPECT_EQ(l.config.JpegQuality, 5); }},
        {"JpegQuality 100", [](CConfigFile& f) { ConfigSetNum(f, kFolder, "JpegQuality", 100); },
         [](const Loaded& l) { EXPECT_EQ(l.config.JpegQuality, 95); }},
        {"GridZoom 0 and ThumbWidth -3",
         [](CConfigFile& f) {
             // Neither value works as a size. They are replaced by 8 and 256 instead of being
             // raised to the nearest allowed number.
             ConfigSetNum(f, kFolder, "GridZoom", 0);
             ConfigSetNum(f, kFolder, "ThumbWidth", -3);
         },
         [](const Loaded& l) {
             EXPECT_EQ(l.system.gridZoom, 8);
             EXPECT_EQ(l.config.ThumbWidth, 256);
         }},
        {"recent fonts and layer names",
         [](CConfigFile& f) {
             // Keys count from 1, so RecentFont1 fills element 0 and LayerName14 fills element 13.
             // The Japanese name also shows that wide text survives being stored and read, and
             // element 12 that a neighbour without a key keeps its default.
             ConfigSetStrW(f, kFolder, "RecentFont1", L"IPAGothic");
             ConfigSetStrW(f, kFolder, "LayerName14", L"線画");
         },
         [](const Loaded& l) {
             EXPECT_EQ(l.config.RecentFont[0], L"IPAGothic");
             EXPECT_EQ(l.config.LayerName[13], L"線画");
             EXPECT_EQ(l.config.LayerName[12], L"Undefined 13");
         }},
    };
    for (const EdgeCase& c : cases) {
        // Adds the case name to each failure inside this pass of the loop, since the checks
        // themselves share no other label.
        SCOPED_TRACE(c.name);
        // A fresh pair for each case keeps one case's stored keys from reaching the next.
        Loaded l;
        LoadWith(l, c.store);
        c.check(l);
    }
}

TEST(MainConfigTest, LayerThumbnailsScaleWithTheInterface) {
    Loaded l;
    LoadWith(
        l, [](CConfigFile&) {}, 1.5);
    // The thumbnail size is 36 at normal scale, and 36 * 1.5 = 54.
    EXPECT_EQ(l.system.LayerThumb(), 54);
}

TEST(MainConfigTest, SaveWritesTheNinetyKeysInOrderWithTheirKinds) {
    Loaded l;
    LoadWith(l, [](CConfigFile&) {});
    // The system object is passed in because the grid, zoom and selection values live there and
    // not in the config.
    l.config.SaveConfig(&l.system);
    // The order matters as well as the names: the whole list is compared with the file, so a new
    // setting must be added here at the place where SaveConfig writes it.
    std::vector<std::string> expected = {"ChildLeft",
                                         "ChildTop",
                                         "ChildWidth",
                                         "ChildHeight",
                                         "GridShow",
                                         "GridZoom",
                                         "GridZoomEnabled",
                                         "GridUnit",
                                         "GridPixelX",
                                         "GridPixelY",
                                         "GridCmX",
                                         "GridCmY",
                                         "RulerShow",
                                         "BrushsizeShow",
                                         "SkipGrid",
                                         "FitZoom",
                                         "LayerPreview",
                                         "SelectAnts",
                                         "SelectColor",
                                         "SelectColorAlpha",
                                         "SelectColorValue",
                                         "QuickMaskAlpha",
                                         "QuickMaskColor",
                                         "LastOpenIndex",
                                         "TabletAPI",
                                         "TabletMode",
                                         "TailMode",
                                         "TabletHQ",
                                         "FrameMarginX",
                                         "FrameMarginY",
                                         "FrameMarginUnit",
                                         "LangIndex",
                                         "JpegQuality",
                                         "TransformFilter",
                                         "MeshFilter",
                                         "TransformCenter",
                                         "ThumbSave",
                                         "ThumbFolder",
                                         "ThumbFolderName",
                                         "ThumbWidth",
                                         "TextSave",
                                         "AutoBackup",
                                         "AutoBackupFolderName",
                                         "NaviHQ",
                                         "DisplayFullPath",
                                         "AutoSave",
                                         "FontCaution",
                                         "ViewRotDeg",
                                         "ZoomCenter",
                                         "DragZoomType",
                                         "DragZoomDir",
                                         "RightSpoit",
                                         "LastOpenFile",
                                         "LastSaveFile",
                                         "TabNavi",
                                         "TabLayer",
                                         "TabObject",
                                         "TabBrush",
                                         "TabBrushControl",
                                         "TabColor",
                                         "TabPalette",
                                         "TabToolbar",
                                         "TabControl",
                                         "TabAlign",
                                         "TabProject",
                                         "TabUndo"};
    // The 66 names above, 14 layer names and 10 recent fonts make 90. The suffixes start at 1, as
    // in the files that are loaded.
    for (int i = 1; i <= 14; ++i) expected.push_back("LayerName" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) expected.push_back("RecentFont" + std::to_string(i));
    // Guards the list itself, so that a name dropped or doubled here is reported as a wrong count
    // before the long comparison.
    ASSERT_EQ(expected.size(), 90u);
    EXPECT_EQ(MainWindowKeys(l.config.config), expected);

    CConfigFile& f = l.config.config;
    // The kind is part of the format: a value stored under another kind is not read back, as the
    // JpegQuality text case shows.
    EXPECT_EQ(Value(f, "GridCmX").kind, kConfigReal);
    EXPECT_EQ(Value(f, "SelectAnts").kind, kConfigBool);
    EXPECT_EQ(Value(f, "ThumbFolderName").kind, kConfigStr);
    EXPECT_EQ(Value(f, "SelectColorAlpha").numValue, 96);
    // The top bit of this colour is set, so the cast compares the 32 bits even if the number is
    // held as a negative value.
    EXPECT_EQ(static_cast<uint32_t>(Value(f, "QuickMaskColor").numValue), 0xFFFF0000u);
    EXPECT_EQ(Value(f, "LayerName3").strValue, "Undefined 3");
}

TEST(MainConfigTest, LoadThenSaveWritesBackTheClampedValuesInTheirPlaces) {
    Loaded l;
    LoadWith(l, [](CConfigFile& f) {
        ConfigSetNum(f, kFolder, "Left", 40); // the main window's own key comes first
        ConfigSetNum(f, kFolder, "TabletAPI", 7);
        ConfigSetNum(f, kFolder, "TransformFilter", 0);
        ConfigSetNum(f, kFolder, "GridPixelY", 2);
    });
    // Values set in memory after loading are mended on the way out as well.
    l.config.JpegQuality = 0;
    // Keys already in the file keep their places and get new values; missing ones are appended in
    // the usual order. The four stored above therefore fill places 0 to 3, and ChildLeft follows
    // at 4.
    l.config.SaveConfig(&l.system);
    CConfigFile& f = l.config.config;
    const std::vector<std::string> keys = MainWindowKeys(f);
    // The usual 90 plus "Left", which is not among them and must survive the save. The other three
    // stored keys are part of the 90.
    ASSERT_EQ(keys.size(), 91u);
    EXPECT_EQ(keys[0], "Left");
    EXPECT_EQ(keys[1], "TabletAPI");
    EXPECT_EQ(keys[4], "ChildLeft");
    // The file now holds the mended numbers: 7 became 2, the filter's 0 became 2, and the spacing
    // of 2 became 5.
    EXPECT_EQ(Value(f, "TabletAPI").numValue, 2);
    EXPECT_EQ(Value(f, "TransformFilter").numValue, 2);
    EXPECT_EQ(Value(f, "GridPixelY").numValue, 5);
    EXPECT_EQ(Value(f, "GridUnit").numValue, 0);
    EXPECT_EQ(Value(f, "JpegQuality").numValue, 5);
}

TEST(MainConfigTest, PaletteLabelsFillFromTheirDefaults) {
    CMainConfig config;
    // Only A is stored, so the other five labels have to come from their defaults, while A keeps
    // its own text.
    ConfigSetStrW(config.label, "Palette", "A", L"肌色");
    config.LoadConfigLabel();
    const std::array<std::wstring, 6> expected = {L"--", L"肌色", L"B", L"C", L"D", L"E"};
    EXPECT_EQ(config.PaletteLabel, expected);

    config.PaletteLabel[0] = L"Mono";
    config.SaveConfigLabel();
    CMainConfig reread;
    // Copying the file object stands in for writing and rereading it on disk; the second config
    // shares nothing else with the first, so "Mono" can only have come through the saved label.
    reread.label = config.label;
    reread.LoadConfigLabel();
    EXPECT_EQ(reread.PaletteLabel[0], L"Mono");
    size_t folder = 0;
    ASSERT_TRUE(config.label.FolderExists("Palette", &folder));
    // A was in the file before the save and stays first. Label 0 is appended after it under the
    // key "__", which is not the same text as its default label "--".
    EXPECT_EQ(config.label.FolderValues()[folder][0].key, "A");
    EXPECT_EQ(config.label.FolderValues()[folder][1].key, "__");
}

// A value of 0 turns on both interfaces, 1 just Wintab and 2 just the pointer one.
TEST(MainConfigTest, TabletInterfacesFollowTabletAPI) {
    struct Row {
        int api;
        bool wintab, pointer;
    };
    for (const Row row :
         {Row{0, true, true}, Row{1, true, false}, Row{2, false, true}, Row{-1, false, false}}) {
        CMainConfig config;
        // Set directly on the field, because loading would clamp the -1 of the last row to 0 and
        // turn both interfaces on.
        config.TabletAPI = row.api;
        EXPECT_EQ(config.WintabEnabled(), row.wintab) << row.api;
        EXPECT_EQ(config.TabletPCEnabled(), row.pointer) << row.api;
    }
}

} // namespace
} // namespace kiln
