// The menu state of the main window over snapshots: which entries each top menu enables, checks,
// shows and captions for the page, settings and tools it is opened on.
#include "app/i18n/message_tables.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/mainwindow/menus/menu_state.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kiln {
namespace {

// The first test walks these names, and MenuState must answer each of them with a non-empty state
// even for default facts. A top menu missing here has its entry names checked by nothing in that
// test.
constexpr const char* kTopMenus[] = {"FileItem", "EditItem",  "SelectItem", "FilterItem", "ViewItem",
                                     "SnapItem", "ColorItem", "ToolItem",   "WindowItem", "HelpItem"};

// The order matters twice. EnabledFilters lists names in this order, and the expected lists below
// are compared with its result as whole vectors. The lastFilter numbers the repeat test uses also
// count from 1 along it: 1 is the levels entry, 8 FilterColorMonoYItem and 23, the last, the
// unsharp entry.
constexpr const char* kFilterItems[] = {
    "FilterColorLevelItem",        "FilterColorTonecurveItem", "FilterColorChannelItem",
    "FilterColorARGBItem",         "FilterColorHSVItem",       "FilterColorBalanceItem",
    "FilterColorChromaticAbeItem", "FilterColorMonoYItem",     "FilterColorMonoRGBItem",
    "FilterColorPosterItem",       "FilterBlurGaussItem",      "FilterBlurMotionItem",
    "FilterBlurRadialItem",        "FilterBlurLensItem",       "FilterPixelMosaicItem",
    "FilterPixelNoiseItem",        "FilterDrawConcentItem",    "FilterDrawRyusenItem",
    "FilterDrawUniItem",           "FilterDrawCloudItem",      "FilterDrawSandItem",
    "FilterDrawWagaraItem",        "FilterSharpUnsharpItem",
};

// An open document whose active layer is the only one selected.
TMenuFacts Document(TLayerType type = Layer32bpp) {
    TMenuFacts facts;
    facts.document = true;
    // The list of windows and the page's own title are separate inputs: the window test changes
    // only windowTitles, the save test only page.title. A test that needs both to agree has to set
    // both.
    facts.windowTitles = {L"Untitled"};
    facts.activeWindow = 0;
    facts.page.title = L"Untitled";
    facts.page.layerCount = 1;
    // One selected layer is what lets the filter entries be enabled at all; a test that raises
    // this to 2 expects every filter to be off.
    facts.page.selectedLayers = 1;
    facts.page.hasLayer = true;
    facts.page.layerType = type;
    return facts;
}

// What the state says of an entry's field; nothing when it leaves the field alone.
std::optional<bool> Enabled(const TMenuState& state, const std::string& name) {
    // Uses find, as indexing the map would add the entry. An absent entry and an entry whose field
    // was left alone both come back as nullopt, which equals neither true nor false. So
    // EXPECT_EQ(Enabled(...), false) passes only when the rules switched the entry off explicitly,
    // not when they forgot it.
    const auto found = state.find(name);
    return found == state.end() ? std::nullopt : found->second.enabled;
}
std::optional<bool> Checked(const TMenuState& state, const std::string& name) {
    const auto found = state.find(name);
    return found == state.end() ? std::nullopt : found->second.checked;
}
// Nothing here means the entry keeps the caption it already shows, which differs from an empty
// caption that would blank it.
std::optional<std::wstring> Caption(const TMenuState& state, const std::string& name) {
    const auto found = state.find(name);
    return found == state.end() ? std::nullopt : found->second.caption;
}

// The top menu of each named entry of the menu table.
std::map<std::string, std::string> TopMenuOfEntries() {
    // The table is flat: a row of level 0 opens a top menu, and the rows after it belong to that
    // menu until the next row of level 0. The result therefore depends on the order of the table.
    std::map<std::string, std::string> top;
    std::string menu;
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        // Runs before the test for a name, so a row of level 0 must have one; only deeper rows may
        // go without.
        if (entry.level == 0) menu = entry.name;
        // A top menu is entered too, under its own name, so rules that set the top entry itself
        // also pass the check. Should a name occur twice, the later row decides.
        if (entry.name) top[entry.name] = menu;
    }
    return top;
}

// A misspelt name would leave its entry as it was; every name the rules set is an entry of the
// menu they are the rules of.
TEST(MenuStateTest, EveryEntryTheStateSetsIsAnEntryOfItsMenu) {
    // The facts below are picked to reach different branches of the rules, because a misspelt name
    // shows up only if the branch that sets it runs.
    const std::map<std::string, std::string> top = TopMenuOfEntries();
    TMenuFacts transform = Document();
    transform.page.transform = true;
    TMenuFacts repeat = Document(Layer8bpp);
    // 23 is a valid filter number, so the rules for repeating the last filter are run as well.
    repeat.lastFilter = 23;
    TMenuFacts windows = Document();
    // Seven titles are more than the five the window menu lists, so a rule that ran past the last
    // window entry of the table would be caught by the lookup.
    windows.windowTitles.assign(7, L"/w/p.wqm");
    for (const TMenuFacts& facts : {TMenuFacts(), Document(), transform, repeat, windows}) {
        for (const char* menu : kTopMenus) {
            const TMenuState state = MenuState(menu, facts);
            EXPECT_FALSE(state.empty()) << menu;
            for (const auto& [name, item] : state) {
                const auto found = top.find(name);
                // ASSERT and not EXPECT: the next line reads through the iterator, which must not
                // be the end.
                ASSERT_NE(found, top.end()) << name;
                EXPECT_EQ(found->second, menu) << name;
            }
        }
    }
    // An unknown menu name gives an empty state and no failure, so callers can pass any name.
    EXPECT_TRUE(MenuState("NoSuchItem", Document()).empty());
}

TEST(MenuStateTest, WithoutADocumentTheFileMenuOffersOnlyWhatNeedsNone) {
    // Default facts stand for a main window with nothing open. The entries must be set to false,
    // not merely left out, or they would keep the state of an earlier opening.
    const TMenuState state = MenuState("FileItem", TMenuFacts());
    for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileSaveAsFolderItem", "FileCloseItem",
                             "FilePrintItem", "FileRasterNewItem", "FileRasterClipItem", "FileRasterCMYKItem",
                             "FileSerialItem", "FileNewClipItem"})
        EXPECT_EQ(Enabled(state, name), false) << name;
    EXPECT_EQ(Enabled(state, "FileNewProjectItem"), true);
    EXPECT_EQ(Enabled(state, "FileTabletItem"), true);
}

TEST(MenuStateTest, TheTabletEntriesFollowTheSettings) {
    // One API entry and one mode entry are checked per row. The high quality entry is live only in
    // mode 0, and its check needs that too: in the last row tabletHQ is true, but mode 1 leaves it
    // both disabled and unchecked.
    struct Case {
        int api, mode;
        bool hq;
        const char* checkedApi;
        const char* checkedMode;
        bool highEnabled, highChecked;
    };
    const Case cases[] = {
        {0, 0, true, "FileTabletApiBoth", "FileTabletMode0Item", true, true},
        {1, 0, false, "FileTabletApiWintab", "FileTabletMode0Item", true, false},
        {2, 1, true, "FileTabletApiWin32", "FileTabletMode1Item", false, false},
    };
    for (const Case& c : cases) {
        // No document is set, so the tablet entries are shown to depend on the settings alone.
        TMenuFacts facts;
        facts.tabletApi = c.api;
        facts.tabletMode = c.mode;
        facts.tabletHQ = c.hq;
        const TMenuState state = MenuState("FileItem", facts);
        // Exactly two of the five names may be checked. The std::string in the comparison makes it
        // compare text; two plain char pointers would compare addresses.
        for (const char* name : {"FileTabletApiBoth", "FileTabletApiWintab", "FileTabletApiWin32",
                                 "FileTabletMode0Item", "FileTabletMode1Item"})
            EXPECT_EQ(Checked(state, name),
                      name == std::string(c.checkedApi) || name == std::string(c.checkedMode))
                << c.api << " " << c.mode << " " << name;
        EXPECT_EQ(Enabled(state, "FileTabletHighItem"), c.highEnabled) << c.mode;
        EXPECT_EQ(Checked(state, "FileTabletHighItem"), c.highChecked) << c.mode;
    }
}

TEST(MenuStateTest, SaveNeedsATitleTheSaveRoadWrites) {
    // The bare title of a new document counts as savable, but the same word at the end of a path
    // does not, as it has no known extension there. The extension is matched whole and without
    // regard to case: .PNG passes, .wqms does not pass for .wqm.
    const std::pair<const wchar_t*, bool> titles[] = {
        {L"Untitled", true},  {L"/w/a.wqm", true},   {L"/w/a.PNG", true},     {L"/w/a.jpeg", true},
        {L"/w/a.foo", false}, {L"/w/a.wqms", false}, {L"/w/Untitled", false}, {L"/w/a", false},
    };
    for (const auto& [title, savable] : titles) {
        TMenuFacts facts = Document();
        facts.page.title = title;
        const TMenuState state = MenuState("FileItem", facts);
        // The message narrows the title character by character, which is enough because every
        // title in the table is ASCII.
        EXPECT_EQ(Enabled(state, "FileSaveItem"), savable) << std::string(title, title + wcslen(title));
        // Save as and close do not look at the title, so a document that cannot be saved in place
        // can still be written elsewhere or closed.
        EXPECT_EQ(Enabled(state, "FileSaveAsItem"), true);
        EXPECT_EQ(Enabled(state, "FileCloseItem"), true);
    }
}

TEST(MenuStateTest, AnOpenTransformOrAProgressWindowKeepsTheDocumentEntriesOff) {
    TMenuFacts facts = Document();
    // The onion setting and the recent folder are what the serial and folder entries need beyond
    // an open document; the last part of the test drops both facts and expects both entries off.
    facts.page.onion = true;
    facts.recentFolders = 1;
    TMenuState state = MenuState("FileItem", facts);
    for (const char* name : {"FileSaveItem", "FileSerialItem", "FileSaveAsFolderItem", "FilePrintItem"})
        EXPECT_EQ(Enabled(state, name), true) << name;

    // Only this flag changes, so each entry that was on above and is off below was switched off by
    // the transform.
    facts.page.transform = true;
    state = MenuState("FileItem", facts);
    for (const char* name :
         {"FileSaveItem", "FileSaveAsItem", "FileSerialItem", "FileCloseItem", "FilePrintItem"})
        EXPECT_EQ(Enabled(state, name), false) << name;

    // The transform is lifted first, so that the refusals in the three menus come from the
    // progress window alone.
    facts.page.transform = false;
    facts.progressShown = true;
    EXPECT_EQ(Enabled(MenuState("FileItem", facts), "FileSaveAsItem"), false);
    EXPECT_EQ(Enabled(MenuState("EditItem", facts), "EditResizeItem"), false);
    EXPECT_EQ(Enabled(MenuState("FilterItem", facts), "FilterBlurGaussItem"), false);

    // Starting over from Document() clears the progress flag as well, which leaves the missing
    // onion and folder facts as the reason for the two refusals.
    facts = Document();
    state = MenuState("FileItem", facts);
    EXPECT_EQ(Enabled(state, "FileSerialItem"), false);
    EXPECT_EQ(Enabled(state, "FileSaveAsFolderItem"), false);
}

TEST(MenuStateTest, TheEditEntriesFollowTheActiveLayerAndTheClipboard) {
    // On a bitmap layer cut follows the selection and the lock, and copy is always offered. On a
    // vector layer the number of objects takes the place of the selection: the empty vector row
    // has a selection and still offers neither cut nor copy.
    struct Case {
        const char* what;
        TLayerType type;
        bool locked, selection;
        int vectors;
        bool xml, image;
        bool cut, copy, paste;
    };
    // Paste takes either clipboard format on a bitmap or a vector layer. A lock stops it only on
    // the vector layer: the locked bitmap row still pastes, the locked vector row has both formats
    // and does not. The text and folder rows have an empty clipboard, so they show nothing about
    // pasting onto those layers.
    const Case cases[] = {
        {"bitmap, selection", Layer32bpp, false, true, 0, false, true, true, true, true},
        {"bitmap, no selection", Layer8bpp, false, false, 0, true, false, false, true, true},
        {"locked bitmap", Layer1bpp, true, true, 0, false, true, false, true, true},
        {"empty clipboard", Layer32bpp, false, true, 0, false, false, true, true, false},
        {"vector with objects", LayerVector, false, false, 2, true, false, true, true, true},
        {"empty vector", LayerVector, false, true, 0, false, true, false, false, true},
        {"locked vector", LayerVector, true, false, 1, true, true, true, true, false},
        {"text", LayerText, false, true, 0, false, false, false, true, false},
        {"folder", LayerFolder, false, true, 0, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        TMenuFacts facts = Document(c.type);
        facts.page.layerLocked = c.locked;
        facts.page.selection = c.selection;
        facts.page.vectorCount = c.vectors;
        facts.clipboardXML = c.xml;
        facts.clipboardImage = c.image;
        const TMenuState state = MenuState("EditItem", facts);
        EXPECT_EQ(Enabled(state, "EditCutItem"), c.cut) << c.what;
        EXPECT_EQ(Enabled(state, "EditCopyItem"), c.copy) << c.what;
        EXPECT_EQ(Enabled(state, "EditPasteItem"), c.paste) << c.what;
    }
}

TEST(MenuStateTest, TheOtherEditEntriesFollowThePageAndTheWindow) {
    // A plain document has one layer, no selection and no history, so the first list is off while
    // the entries that work on the whole page stay on.
    TMenuFacts facts = Document();
    TMenuState state = MenuState("EditItem", facts);
    for (const char* name : {"EditUndoItem", "EditRedoItem", "EditCropItem", "EditLayerMergeItem",
                             "EditDraftDeleteItem", "EditFillItem", "EditClearItem", "EditFillPatternItem"})
        EXPECT_EQ(Enabled(state, name), false) << name;
    for (const char* name : {"EditResizeItem", "EditResampleItem", "EditRotateItem"})
        EXPECT_EQ(Enabled(state, name), true) << name;

    // Everything the eight entries ask for is granted at once; the test shows that together the
    // facts are enough, not which fact serves which entry.
    facts.page.doc.canUndo = facts.page.doc.canRedo = facts.page.doc.canDraftDelete = true;
    facts.page.selectionTile = true;
    facts.page.layerCount = 2;
    facts.page.canFillLayer = facts.page.canClearLayer = true;
    facts.brushPattern = true;
    state = MenuState("EditItem", facts);
    for (const char* name : {"EditUndoItem", "EditRedoItem", "EditCropItem", "EditLayerMergeItem",
                             "EditDraftDeleteItem", "EditFillItem", "EditClearItem", "EditFillPatternItem"})
        EXPECT_EQ(Enabled(state, name), true) << name;

    // The fill pattern is refused for two selected layers although the brush pattern and the
    // layer's own permission are still there.
    facts.page.selectedLayers = 2;
    EXPECT_EQ(Enabled(MenuState("EditItem", facts), "EditFillPatternItem"), false);
    facts.page.transform = true;
    // Undo and redo were granted above and remain so. The loop compares an optional with a bool,
    // so every entry in the state must have been given an explicit enabled value; one left alone
    // would fail.
    state = MenuState("EditItem", facts);
    // Undo and redo ask whether to apply the transform first.
    for (const auto& [name, item] : state)
        EXPECT_EQ(item.enabled, name == "EditUndoItem" || name == "EditRedoItem") << name;
}

TEST(MenuStateTest, DuringATransformTheSelectMenuOffersOnlyToApplyIt) {
    // The two kinds of transform share the flag page.transform, and doc.meshTransform tells which
    // of the two entries applies it.
    for (const bool mesh : {false, true}) {
        TMenuFacts facts = Document();
        facts.page.transform = true;
        facts.page.doc.meshTransform = mesh;
        // These facts would normally enable other entries of the menu, so their being off is due
        // to the open transform.
        facts.page.selection = facts.page.canTransformLayer = facts.page.canLayerToSelect = true;
        const TMenuState state = MenuState("SelectItem", facts);
        const std::string apply = mesh ? "SelectMeshItem" : "SelectTransformItem";
        const std::string other = mesh ? "SelectTransformItem" : "SelectMeshItem";
        // Entries whose enabled field was left alone are skipped; those that are set must be on
        // for the applying entry and off for all others.
        for (const auto& [name, item] : state)
            if (item.enabled) {
                EXPECT_EQ(*item.enabled, name == apply) << name;
            }
        // The applying entry takes text 27 while the other keeps its usual one. With mesh true,
        // SelectMeshItem shows 27 and SelectTransformItem its normal 26; with mesh false,
        // SelectMeshItem shows its normal 48.
        EXPECT_EQ(Caption(state, apply), MainStr(27));
        EXPECT_EQ(Caption(state, other), MainStr(mesh ? 26 : 48));
    }
    // With no transform open both entries go back to their own captions, so the apply text does
    // not stick from one opening to the next.
    const TMenuState state = MenuState("SelectItem", Document());
    EXPECT_EQ(Caption(state, "SelectTransformItem"), MainStr(26));
    EXPECT_EQ(Caption(state, "SelectMeshItem"), MainStr(48));
    EXPECT_EQ(Enabled(state, "SelectAllItem"), true);
    EXPECT_EQ(Enabled(state, "SelectClearItem"), false);
}

TEST(MenuStateTest, TheSelectEntriesFollowTheSelection) {
    // The clear column is read from the inverse entry, which needs only a selection. The border
    // entry also needs a bitmap layer, so the vector row has it off. Of the selections here only
    // those of kind 2 enable the rect entry, on a vector layer as well.
    struct Case {
        bool selection, tile;
        int kind;
        TLayerType type;
        bool clear, border, rect;
    };
    const Case cases[] = {
        {true, true, 2, Layer32bpp, true, true, true},      {true, true, 1, Layer8bpp, true, true, false},
        {true, false, 3, Layer1bpp, true, true, false},     {true, true, 2, LayerVector, true, false, true},
        {false, false, 0, Layer32bpp, false, false, false},
    };
    for (const Case& c : cases) {
        TMenuFacts facts = Document(c.type);
        facts.page.selection = c.selection;
        facts.page.selectionTile = c.tile;
        facts.page.selectionKind = c.kind;
        const TMenuState state = MenuState("SelectItem", facts);
        EXPECT_EQ(Enabled(state, "SelectInverseItem"), c.clear) << c.kind;
        EXPECT_EQ(Enabled(state, "SelectBorderItem"), c.border) << c.kind << " " << c.type;
        EXPECT_EQ(Enabled(state, "SelectRectItem"), c.rect) << c.kind;
    }
    // The display setting is read without a document, and the value 3 checks both entries at once:
    // they are not alternatives.
    TMenuFacts facts;
    facts.selectDisplay = 3;
    const TMenuState state = MenuState("SelectItem", facts);
    EXPECT_EQ(Checked(state, "SelectAntsItem"), true);
    EXPECT_EQ(Checked(state, "SelectColorItem"), true);
}

// Collects in the order of kFilterItems. Comparing with true also drops an entry the rules left
// alone, so an empty result means no filter was switched on, not that each was switched off.
std::vector<std::string> EnabledFilters(const TMenuState& state) {
    std::vector<std::string> names;
    for (const char* name : kFilterItems)
        if (Enabled(state, name) == true) names.emplace_back(name);
    return names;
}

TEST(MenuStateTest, ALockedLayerOrTwoSelectedLayersTakeNoFilter) {
    TMenuFacts locked = Document();
    locked.page.layerLocked = true;
    TMenuFacts two = Document();
    two.page.selectedLayers = 2;
    // Copied by value because the body sets lastFilter, and the elements of a braced list are
    // const.
    for (TMenuFacts facts : {locked, two}) {
        // A valid filter number, so that the repeat entry is refused because of the layer and not
        // for want of a filter.
        facts.lastFilter = 11;
        const TMenuState state = MenuState("FilterItem", facts);
        EXPECT_TRUE(EnabledFilters(state).empty());
        EXPECT_EQ(Enabled(state, "FilterRetryItem"), false);
        // The entry keeps the caption it had.
        EXPECT_EQ(Caption(state, "FilterRetryItem"), std::nullopt);
        // This entry is not among kFilterItems and stays enabled even when no filter can run.
        EXPECT_EQ(Enabled(state, "FilterBlurItem"), true);
    }
}

// The lists shrink with the depth of the layer: all 23 filters for 32 bits, 15 for 8 bits, 5 for 1
// bit and none for the other layer types. A filter added to the table has to be placed in each
// expected list it belongs to.
TEST(MenuStateTest, EachLayerDepthTakesItsFilters) {
    TMenuFacts selected = Document(Layer32bpp);
    // An outlined selection takes away just one filter, FilterColorARGBItem; without a selection
    // the 32-bit layer gets the full table.
    selected.page.selectionOutline = true;
    std::vector<std::string> allButChannels(std::begin(kFilterItems), std::end(kFilterItems));
    std::erase(allButChannels, "FilterColorARGBItem");
    EXPECT_EQ(EnabledFilters(MenuState("FilterItem", selected)), allButChannels);
    // Comparing sizes is enough, since EnabledFilters can return only names from the table, each
    // at most once.
    EXPECT_EQ(EnabledFilters(MenuState("FilterItem", Document(Layer32bpp))).size(), std::size(kFilterItems));

    const std::vector<std::string> ink = {
        "FilterColorLevelItem",  "FilterColorTonecurveItem", "FilterColorPosterItem", "FilterBlurGaussItem",
        "FilterBlurMotionItem",  "FilterBlurRadialItem",     "FilterPixelMosaicItem", "FilterPixelNoiseItem",
        "FilterDrawConcentItem", "FilterDrawRyusenItem",     "FilterDrawUniItem",     "FilterDrawCloudItem",
        "FilterDrawSandItem",    "FilterDrawWagaraItem",     "FilterSharpUnsharpItem"};
    EXPECT_EQ(EnabledFilters(MenuState("FilterItem", Document(Layer8bpp))), ink);
    const std::vector<std::string> bits = {"FilterPixelNoiseItem", "FilterDrawConcentItem",
                                           "FilterDrawRyusenItem", "FilterDrawUniItem",
                                           "FilterDrawWagaraItem"};
    EXPECT_EQ(EnabledFilters(MenuState("FilterItem", Document(Layer1bpp))), bits);
    for (const TLayerType other : {LayerVector, LayerText, LayerFolder})
        EXPECT_TRUE(EnabledFilters(MenuState("FilterItem", Document(other))).empty()) << other;
}

TEST(MenuStateTest, RepeatTakesTheStateAndCaptionOfTheLastFilter) {
    // The language is global to the process, so it is saved here and put back at the end;
    // otherwise later tests would read captions in the language this one left behind. The EXPECT
    // macros do not leave the function on failure, so the last line is still reached.
    const int language = SLocale();
    SetSLocale(kLanguageJapanese);
    TMenuFacts facts = Document(Layer8bpp);
    // 1 is the levels filter, which an 8-bit layer takes, so the repeat entry is on.
    facts.lastFilter = 1;
    TMenuState state = MenuState("FilterItem", facts);
    EXPECT_EQ(Enabled(state, "FilterRetryItem"), true);
    EXPECT_EQ(Caption(state, "FilterRetryItem"), L"レベル補正...");
    // Luminance monochrome needs colour; its own brackets stay.
    facts.lastFilter = 8;
    // The caption is set even though the filter cannot run on this layer. That differs from a
    // locked layer, where the caption is left alone.
    state = MenuState("FilterItem", facts);
    EXPECT_EQ(Enabled(state, "FilterRetryItem"), false);
    EXPECT_EQ(Caption(state, "FilterRetryItem"), L"モノクロ (輝度)");
    SetSLocale(kLanguageEnglish);
    facts.lastFilter = 23;
    EXPECT_EQ(Caption(MenuState("FilterItem", facts), "FilterRetryItem"), L"Unsharp Mask...");
    // Valid numbers run from 1 to 23. Zero, one past the end and a negative number must all
    // disable the entry rather than index the table.
    for (const int none : {0, 24, -1}) {
        facts.lastFilter = none;
        EXPECT_EQ(Enabled(MenuState("FilterItem", facts), "FilterRetryItem"), false) << none;
    }
    SetSLocale(language);
}

TEST(MenuStateTest, RemoveKakkoTakesOnlyTheAcceleratorGroup) {
    // The group is an opening bracket, an ampersand, exactly one character and a closing bracket.
    // Text behind it is kept, so "Levels(&L)..." becomes "Levels...". An unclosed group or one
    // with two letters stays as it is, as do brackets without an ampersand, and a caption that is
    // only the group becomes empty.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Levels(&L)", L"Levels"},
        {L"Levels(&L)...", L"Levels..."},
        {L"Levels...", L"Levels..."},
        {L"黑白 (亮度)(&Y)", L"黑白 (亮度)"},
        {L"(&A)", L""},
        {L"Ends (&", L"Ends (&"},
        {L"Two (&AB)", L"Two (&AB)"},
        {L"", L""},
    };
    for (const auto& [caption, bare] : cases) EXPECT_EQ(RemoveKakko(caption), bare);
}

TEST(MenuStateTest, DrawingAlongTheCurveNeedsThreePointsOnABitmapLayer) {
    // Drawing needs brush snap 6, at least three points, a bitmap layer and a ruler that is not
    // being set. The tapered variant needs an open curve on top: the row with 3 points and closed
    // true draws but does not taper.
    struct Case {
        int brushSnap, points;
        bool closed, setting;
        TLayerType type;
        bool draw, taper;
    };
    const Case cases[] = {
        {6, 2, false, false, Layer32bpp, false, false}, {6, 3, false, false, Layer8bpp, true, true},
        {6, 3, true, false, Layer1bpp, true, false},    {6, 5, false, false, LayerVector, false, false},
        {6, 3, false, true, Layer32bpp, false, false},  {1, 3, false, false, Layer32bpp, false, false},
    };
    for (const Case& c : cases) {
        TMenuFacts facts = Document(c.type);
        facts.brushSnap = c.brushSnap;
        facts.curvePoints = c.points;
        facts.curveClosed = c.closed;
        facts.rulerSetting = c.setting;
        const TMenuState state = MenuState("SnapItem", facts);
        EXPECT_EQ(Enabled(state, "SnapDrawItem"), c.draw) << c.points << " " << c.type;
        EXPECT_EQ(Enabled(state, "SnapDrawIriItem"), c.taper) << c.points << " " << c.closed;
    }
    // Snap mode and points would suffice here, but there is no layer to draw on.
    TMenuFacts noDocument;
    noDocument.brushSnap = 6;
    noDocument.curvePoints = 3;
    EXPECT_EQ(Enabled(MenuState("SnapItem", noDocument), "SnapDrawItem"), false);
}

TEST(MenuStateTest, TheSnapChecksFollowTheToolAndTheModes) {
    TMenuFacts facts;
    facts.tool.SetBrushNormal();
    // Brush and shapes have a snap mode each. Here the brush has one and the shapes have none, so
    // a rule that read the wrong one would show.
    facts.brushSnap = 5;
    facts.shapeSnap = 0;
    TMenuState state = MenuState("SnapItem", facts);
    EXPECT_EQ(Checked(state, "SnapBrushCircleItem"), true);
    EXPECT_EQ(Checked(state, "SnapBrushParaItem"), false);
    EXPECT_EQ(Enabled(state, "SnapBrushItem"), true);
    EXPECT_EQ(Enabled(state, "SnapShapeItem"), false);
    // The brush has a ruler: Off is not what it draws with, whatever the shapes have.
    EXPECT_EQ(Checked(state, "SnapOffItem"), false);

    // The tool now draws shapes, so shapeSnap decides the Off entry. brushSnap stays 5 throughout,
    // yet Off becomes checked as soon as shapeSnap is 0.
    facts.tool.SetSelectRect();
    facts.shapeSnap = 2;
    state = MenuState("SnapItem", facts);
    EXPECT_EQ(Checked(state, "SnapShapeCmItem"), true);
    EXPECT_EQ(Enabled(state, "SnapShapeItem"), true);
    EXPECT_EQ(Checked(state, "SnapOffItem"), false);
    facts.shapeSnap = 0;
    EXPECT_EQ(Checked(MenuState("SnapItem", facts), "SnapOffItem"), true);
    // The selection pen paints with brushes.
    facts.selectPenActive = true;
    state = MenuState("SnapItem", facts);
    EXPECT_EQ(Enabled(state, "SnapBrushItem"), true);
    EXPECT_EQ(Enabled(state, "SnapShapeItem"), false);
}

TEST(MenuStateTest, TheToolMenuChecksTheCurrentToolOnly) {
    TMenuFacts facts;
    facts.tool.SetSelectRope();
    TMenuState state = MenuState("ToolItem", facts);
    // Entries without a check of their own are skipped; among the rest, a check on anything but
    // the lasso fails.
    for (const auto& [name, item] : state)
        if (item.checked) {
            EXPECT_EQ(*item.checked, name == "ToolSelectLassoItem") << name;
        }
    facts.tool.SetFillFrameRect();
    EXPECT_EQ(Checked(MenuState("ToolItem", facts), "ToolFrameRectItem"), true);
    facts.tool.SetViewRuler();
    EXPECT_EQ(Checked(MenuState("ToolItem", facts), "ToolRulerItem"), true);
}

TEST(MenuStateTest, TheColorMenuChecksTheDrawingColourAndThePicker) {
    // Colour and picker are settings of the program, so no document is needed. In each pair one
    // entry is checked and the other explicitly unchecked, which clears the check of an earlier
    // opening.
    TMenuFacts facts;
    facts.transparentColor = true;
    facts.pickerType = 1;
    const TMenuState state = MenuState("ColorItem", facts);
    EXPECT_EQ(Checked(state, "ColorForeBgItem"), false);
    EXPECT_EQ(Checked(state, "ColorTransItem"), true);
    EXPECT_EQ(Checked(state, "ColorBarItem"), false);
    EXPECT_EQ(Checked(state, "ColorWheelItem"), true);
}

TEST(MenuStateTest, TheViewEntriesFollowTheDocumentAndItsColourManagement) {
    TMenuFacts facts;
    // The grid is a setting of the program and shows its check without a document, while the
    // checker belongs to the page and is unchecked when there is none.
    facts.gridShown = true;
    TMenuState state = MenuState("ViewItem", facts);
    for (const char* name :
         {"ViewZoomInItem", "ViewMirrorItem", "ViewCMSItem", "ViewBGColorItem", "ViewAllEndItem"})
        EXPECT_EQ(Enabled(state, name), false) << name;
    EXPECT_EQ(Checked(state, "ViewCheckerItem"), false);
    EXPECT_EQ(Checked(state, "ViewGridItem"), true);

    facts = Document();
    // A shown checker takes the place of the background colour, so the entry for that colour is
    // off although a document is open.
    facts.page.checker = true;
    facts.page.cmsCanTransformDisp = true;
    facts.page.cmsCanTransformCMYK = true;
    state = MenuState("ViewItem", facts);
    EXPECT_EQ(Enabled(state, "ViewZoomInItem"), true);
    EXPECT_EQ(Checked(state, "ViewCheckerItem"), true);
    EXPECT_EQ(Enabled(state, "ViewBGColorItem"), false);
    EXPECT_EQ(Enabled(state, "ViewCMSItem"), true);
    // The soft proof needs the display transform switched on.
    EXPECT_EQ(Enabled(state, "ViewCMSCMYKItem"), false);
    // Only now does the CMYK entry come on: cmsCanTransformCMYK was already true above and was not
    // enough by itself.
    facts.page.cmsEnabled = true;
    facts.page.doc.rotatedOrMirrored = true;
    state = MenuState("ViewItem", facts);
    EXPECT_EQ(Enabled(state, "ViewCMSCMYKItem"), true);
    EXPECT_EQ(Enabled(state, "ViewAllEndItem"), true);
}

TEST(MenuStateTest, TheWindowMenuListsFiveDocumentsAndChecksTheActiveOne) {
    TMenuFacts facts = Document();
    // Six titles for five places: the sixth document gets no entry among those checked. The
    // ampersand in the second title is there to test the escaping.
    facts.windowTitles = {L"Untitled", L"/w/R&D.wqm", L"a", L"b", L"c", L"d"};
    facts.activeWindow = 1;
    // Not const, because the lines below index the map. Indexing a missing name adds an empty item
    // whose fields equal no expected value, so a missing entry still fails.
    TMenuState state = MenuState("WindowItem", facts);
    EXPECT_EQ(state["MDIChildSepalate"].visible, true);
    EXPECT_EQ(state["MDIChildItem0"].caption, L"&1 Untitled");
    // The ampersand before the number marks the access key, so one inside the title is doubled to
    // appear as a plain character. Numbers shown start at 1, entry names at 0.
    EXPECT_EQ(state["MDIChildItem1"].caption, L"&2 /w/R&&D.wqm");
    EXPECT_EQ(state["MDIChildItem4"].caption, L"&5 c");
    for (int k = 0; k < 5; ++k) {
        const std::string name = "MDIChildItem" + std::to_string(k);
        EXPECT_EQ(state[name].visible, true) << k;
        EXPECT_EQ(state[name].checked, k == 1) << k;
    }
    // A window left alone where new windows go has nothing to store.
    EXPECT_EQ(Enabled(state, "WindowCanvasFixItem"), false);
    // Storing the bounds needs a window in its normal state that is not already at the stored
    // bounds; the second flag switches the entry off again.
    facts.windowNormal = true;
    EXPECT_EQ(Enabled(MenuState("WindowItem", facts), "WindowCanvasFixItem"), true);
    facts.windowAtStoredBounds = true;
    EXPECT_EQ(Enabled(MenuState("WindowItem", facts), "WindowCanvasFixItem"), false);

    // With no windows the separator and the entries are hidden explicitly, since those of
    // documents closed meanwhile would otherwise stay visible.
    state = MenuState("WindowItem", TMenuFacts());
    EXPECT_EQ(state["MDIChildSepalate"].visible, false);
    EXPECT_EQ(state["MDIChildItem0"].visible, false);
    EXPECT_EQ(Enabled(state, "WindowCanvasFixItem"), false);
}

TEST(MenuStateTest, TheLanguageIsChosenWithOrWithoutADocument) {
    TMenuFacts facts;
    // Index 2 checks the English entry and unchecks the automatic one.
    facts.langIndex = 2;
    TMenuState state = MenuState("HelpItem", facts);
    EXPECT_EQ(Enabled(state, "HelpLangItem"), true);
    EXPECT_EQ(Checked(state, "HelpLangEnglishItem"), true);
    EXPECT_EQ(Checked(state, "HelpLangAutoItem"), false);
    EXPECT_EQ(Enabled(state, "HelpDevUVFItem"), false);
    // The test window's entry is left to its command: opening the menu never disables it.
    EXPECT_EQ(state.count("HelpDevTestItem"), 0u);
    facts = Document();
    // This flag belongs to the document, which is why its entry was disabled above, where none was
    // open.
    facts.page.doc.updateViewFast = true;
    state = MenuState("HelpItem", facts);
    EXPECT_EQ(Enabled(state, "HelpLangItem"), true);
    EXPECT_EQ(Checked(state, "HelpDevUVFItem"), true);
}

} // namespace
} // namespace kiln
