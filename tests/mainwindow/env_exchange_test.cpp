// The preferences exchange, one table: each row edits the filled controls and says what the
// settings hold after OK. Rows with a document open fill the lock controls disabled.
#include "app/mainwindow/env_exchange.h"
#include "core/fileio/lock_info.h"
#include "core/control/main_config.h"
#include "core/control/manga_system.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

// Takes settings through a full round trip: FillEnvControls turns the three objects held here into
// dialog controls, a row's edit changes those as a user would, ReadEnvControls writes them back,
// and the row's check looks at the result. Each row starts from freshly made settings, so rows do
// not depend on their order. A last test makes the same trip with no edit between.
struct TEnvSettings {
    CMainConfig config;
    CLockInfo lock;
    CMangaSystem system;
};

// The edit runs between the fill and the read back, so it can also check how the controls were
// filled, as the lock rows do. The check sees only the settings.
struct TEnvCase {
    const char* name;
    // Goes to FillEnvControls alone; ReadEnvControls is not given it.
    bool documentOpen;
    std::function<void(TEnvControls&)> edit;
    std::function<void(const TEnvSettings&)> check;
};

TEST(EnvExchangeTest, ControlsFilledAndReadBack) {
    // The size rows cover the range of the width: 300 is stored as typed, 0 is raised to 1 and
    // 5000 is lowered to 2048.
    const TEnvCase cases[] = {
        {"size not in the list", false, [](TEnvControls& c) { c.thumbWidth = L"300"; },
         [](const TEnvSettings& s) { EXPECT_EQ(s.config.ThumbWidth, 300); }},
        {"size 0", false, [](TEnvControls& c) { c.thumbWidth = L"0"; },
         [](const TEnvSettings& s) { EXPECT_EQ(s.config.ThumbWidth, 1); }},
        {"size 5000", false, [](TEnvControls& c) { c.thumbWidth = L"5000"; },
         [](const TEnvSettings& s) { EXPECT_EQ(s.config.ThumbWidth, 2048); }},
        {"size abc keeps it, the rest is stored", false,
         [](TEnvControls& c) {
             // Text that is no number leaves the width at its starting 256. The controls set after
             // it show that one bad entry does not stop the others from being stored.
             c.thumbWidth = L"abc";
             c.thumbFolderName = L"thumbs";
             c.naviHQ = true;
             c.layerNames[13] = L"Inks";
         },
         [](const TEnvSettings& s) {
             EXPECT_EQ(s.config.ThumbWidth, 256);
             EXPECT_EQ(s.config.ThumbFolderName, L"thumbs");
             EXPECT_TRUE(s.config.NaviHQ);
             EXPECT_EQ(s.config.LayerName[13], L"Inks");
         }},
        {"rotation 15", false, [](TEnvControls& c) { c.rotationIndex = 3; },
         [](const TEnvSettings& s) { EXPECT_EQ(s.system.viewRotDeg, 15); }},
        {"rotation index outside the list", false, [](TEnvControls& c) { c.rotationIndex = 7; },
         [](const TEnvSettings& s) { EXPECT_EQ(s.system.viewRotDeg, 45); }},
        {"view settings", false,
         [](TEnvControls& c) {
             c.frameMarginX = 4;
             c.frameMarginUnit = 1;
             c.skipGrid = true;
             c.dragZoomDir = 1;
             c.rightSpoit = true;
             c.groupNames[0] = L"Skin";
         },
         [](const TEnvSettings& s) {
             EXPECT_EQ(s.system.frameMarginX, 4);
             EXPECT_EQ(s.system.frameMarginUnit, 1);
             EXPECT_TRUE(s.system.skipGrid);
             EXPECT_EQ(s.system.dragZoomDir, 1);
             EXPECT_TRUE(s.system.rightSpoit);
             EXPECT_EQ(s.config.PaletteLabel[0], L"Skin");
         }},
        {"lock without a document", false,
         [](TEnvControls& c) {
             EXPECT_TRUE(c.lockEditable);
             c.lock = true;
             c.lockUser = L"Mika";
         },
         [](const TEnvSettings& s) {
             EXPECT_TRUE(s.lock.enabled);
             EXPECT_EQ(s.lock.user, L"Mika");
         }},
        {"lock with a document open", true,
         [](TEnvControls& c) {
             EXPECT_FALSE(c.lockEditable);
             // Set although the control is disabled, to show that the read back ignores the lock
             // fields rather than relying on the dialog to leave them alone.
             c.lock = true;
             c.lockUser = L"Mika";
         },
         [](const TEnvSettings& s) {
             EXPECT_FALSE(s.lock.enabled);
             // The name a new CLockInfo starts with, since this row's edit must not get through.
             EXPECT_EQ(s.lock.user, L"UserName");
         }},
    };
    for (const TEnvCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEnvSettings settings;
        // Known starting values: a row that expects its input to be refused looks for 256 or 45
        // again afterwards.
        settings.config.ThumbWidth = 256;
        settings.system.viewRotDeg = 45;
        TEnvControls controls =
            FillEnvControls(settings.config, settings.lock, settings.system, c.documentOpen);
        EXPECT_EQ(controls.thumbWidth, L"256");
        // The rotation control holds a position in a list, not degrees: 45 is at index 1 and 15 at
        // index 3. Index 7 is outside the list and leaves the 45 in place.
        EXPECT_EQ(controls.rotationIndex, 1) << "a step of 45 selects the second item";
        c.edit(controls);
        ReadEnvControls(controls, settings.config, settings.lock, settings.system);
        c.check(settings);
    }
}

// Filled and read back untouched, every setting stays as it was.
TEST(EnvExchangeTest, UntouchedControlsChangeNothing) {
    TEnvSettings settings;
    settings.config.ThumbWidth = 512;
    settings.config.AutoBackupFolderName = L"_backup_";
    settings.config.PaletteLabel[5] = L"E";
    // The exception to the rule above: 12 is not among the listed steps, so it does not survive
    // the trip.
    settings.system.viewRotDeg = 12;
    settings.system.frameMarginY = 6;
    const TEnvControls controls = FillEnvControls(settings.config, settings.lock, settings.system, false);
    ReadEnvControls(controls, settings.config, settings.lock, settings.system);
    EXPECT_EQ(settings.config.ThumbWidth, 512);
    EXPECT_EQ(settings.config.AutoBackupFolderName, L"_backup_");
    EXPECT_EQ(settings.config.PaletteLabel[5], L"E");
    EXPECT_EQ(settings.system.viewRotDeg, 90) << "a step off the list shows, and is stored, as 90";
    EXPECT_EQ(settings.system.frameMarginY, 6);
}

} // namespace
} // namespace kiln
