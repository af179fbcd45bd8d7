/*
 * Runs the message box, colour chooser, folder picker and monitor list against a fake
 * CSystemServices that records what it is asked and returns prepared answers. The fixture installs
 * the fake through the global NSetSystemServices and removes it after each test. The tests then
 * compare what the caller passed, what reached the fake and what came back. The last test uses no
 * fixture and so meets the state without services.
 */
#include "core/base/display_list.h"
#include "core/base/system_dialogs.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

class CFakeSystemServices : public CSystemServices {
public:
    std::wstring caption, text;
    TDialogType type = DT_None;
    TDialogButton buttons = DB_OK;
    TDialogAnswer answer = DA_Yes;
    uint32_t offered = 0;
    bool acceptColour = true;
    std::wstring prompt;
    std::filesystem::path folder;
    std::vector<NRECT> monitors;

    TDialogAnswer MessageBox(const std::wstring& c, const std::wstring& t, TDialogType ty,
                             TDialogButton b) override {
        caption = c, text = t, type = ty, buttons = b;
        return answer;
    }
    // Writes the colour only when accepting; offered keeps the value as it arrived, so a test can
    // see what was masked off before the call.
    bool ChooseColor(uint32_t* colour) override {
        offered = *colour;
        if (acceptColour) *colour = 0x00123456;
        return acceptColour;
    }
    std::filesystem::path ChooseFolder(const std::wstring& p) override {
        prompt = p;
        return folder;
    }
    std::vector<NRECT> Monitors() override { return monitors; }
};

class SystemDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { NSetSystemServices(&fake); }
    // The installed pointer refers to a fixture member, so it is withdrawn before that member is
    // destroyed. The dialog title also outlives a test and is emptied for the next one.
    void TearDown() override {
        NSetSystemServices(nullptr);
        SetDialogTitle(L"");
    }
    CFakeSystemServices fake;
};

TEST_F(SystemDialogsTest, MessageBoxTakesTheProgramTitleAndNormalisesItsArguments) {
    // The two-argument form of the call below passes no caption and has to pick this one up.
    SetDialogTitle(L"Tolvex+");
    EXPECT_EQ(ShowDialog(L"Save?", DT_Question, DB_YesNo), DA_Yes);
    EXPECT_EQ(fake.caption, L"Tolvex+");
    EXPECT_EQ(fake.text, L"Save?");
    EXPECT_EQ(fake.type, DT_Question);
    EXPECT_EQ(fake.buttons, DB_YesNo);

    ShowDialog(L"Own", L"x", 9, 7); // unknown icon and buttons: no icon, plain OK
    EXPECT_EQ(fake.caption, L"Own");
    EXPECT_EQ(fake.type, DT_None);
    EXPECT_EQ(fake.buttons, DB_OK);
}

TEST_F(SystemDialogsTest, ColourChooserSeesOnlyTheLowThreeBytes) {
    // The top byte 0xAB must not reach the chooser: 0xAB00FF00 arrives as 0x0000FF00. On refusal
    // the caller's variable keeps all four bytes, 0xAB included.
    uint32_t colour = 0xAB00FF00;
    ASSERT_TRUE(ColorDialog(0x102, &colour));
    EXPECT_EQ(fake.offered, 0x0000FF00u);
    EXPECT_EQ(colour, 0x00123456u);

    fake.acceptColour = false;
    colour = 0xAB00FF00;
    EXPECT_FALSE(ColorDialog(0x102, &colour));
    EXPECT_EQ(colour, 0xAB00FF00u);
}

TEST_F(SystemDialogsTest, FolderPickerAsksWithTheCallersTitleAndEndsThePathWithASeparator) {
    CFolderDialog dialog;
    // The fake's folder is still empty here, which stands for a cancelled picker; no separator may
    // be added to an empty path.
    EXPECT_TRUE(dialog.GetPath(L"Choose a folder").empty()); // cancelled
    EXPECT_EQ(fake.prompt, L"Choose a folder");
    fake.folder = "/home/u/pages";
    EXPECT_EQ(dialog.GetPath(L"Choose a folder"), std::filesystem::path("/home/u/pages/"));
}

TEST_F(SystemDialogsTest, PointsOutsideEveryMonitorAreNotInside) {
    CDisplayList list;
    // With an empty list every point counts as inside, even one as far off as this.
    EXPECT_TRUE(list.IsInsideDisplay(-50000, 7)); // nothing listed yet
    fake.monitors = {NRECT(0, 0, 1920, 1080)};
    list.ListUpDisplay();
    ASSERT_EQ(list.Num(), 1);
    // The right edge is exclusive: a monitor 1920 wide covers x from 0 to 1919.
    EXPECT_FALSE(list.IsInsideDisplay(1920, 0));
    EXPECT_TRUE(list.IsInsideDisplay(1919, 1079));
    // NRECT takes a position and then a width and height, so this monitor begins exactly where the
    // first one ends and now covers x = 1920.
    list.AddDisplay(NRECT(1920, 0, 1280, 1024));
    EXPECT_TRUE(list.IsInsideDisplay(1920, 0));
}

// A plain TEST, so no SetUp installs the fake; it relies on the fixture's TearDown having left the
// services null.
TEST(SystemDialogsWithoutServicesTest, EverythingAnswersAsCancelled) {
    uint32_t colour = 5;
    EXPECT_EQ(ShowDialog(L"x", DT_Warning, DB_OK), DA_None);
    EXPECT_FALSE(ColorDialog(0, &colour));
    EXPECT_TRUE(CFolderDialog().GetPath(L"Choose a folder").empty());
}

} // namespace
} // namespace kiln
