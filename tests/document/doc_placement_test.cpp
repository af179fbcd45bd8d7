#include "app/document/doc_placement.h"

#include "base/test_files.h"
#include "fake_doc_host.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(DocPlacementTest, NewWindowsFillTheSpaceBesideTheToolsAndStepDownwards) {
    CFakeDocHost host;
    const TDocPlacementArea area{1600, 1000, 200};
    EXPECT_EQ(NewDocWindowRect(host.config, area, 1), NRECT(0, 0, 908, 875));
    EXPECT_EQ(NewDocWindowRect(host.config, area, 2), NRECT(25, 25, 908, 875));
    EXPECT_EQ(NewDocWindowRect(host.config, area, 3), NRECT(50, 50, 908, 875));
}

TEST(DocPlacementTest, TheCascadeWrapsInsideTheDocumentArea) {
    CFakeDocHost host;
    host.config.placementDefault = false;
    host.config.ChildLeft = 10;
    host.config.ChildWidth = 640;
    host.config.ChildHeight = 480;
    // Room for three steps across and four down: the fifth window takes the first place again.
    const TDocPlacementArea area{1600, 1000, 200, 10 + 640 + 80, 480 + 100};
    for (int count = 1; count <= 9; ++count) {
        const NRECT rect = NewDocWindowRect(host.config, area, count);
        const int step = 25 * ((count - 1) % 4);
        EXPECT_EQ(rect, NRECT(10 + step, step, 640, 480)) << count;
        EXPECT_LE(rect.x + rect.width, area.areaWidth) << count;
    }
    // A window as large as the area, or larger, stays at the first place.
    for (int width : {650, 600})
        EXPECT_EQ(NewDocWindowRect(host.config, TDocPlacementArea{1600, 1000, 200, width, 480}, 3),
                  NRECT(10, 0, 640, 480))
            << width;
}

TEST(DocPlacementTest, SmallMainWindowsGiveTheSmallestWindow) {
    CFakeDocHost host;
    EXPECT_EQ(NewDocWindowRect(host.config, TDocPlacementArea{800, 320, 200}, 1), NRECT(0, 0, 200, 200));
    EXPECT_EQ(NewDocWindowRect(host.config, TDocPlacementArea{893, 326, 200}, 1), NRECT(0, 0, 201, 201));
}

TEST(DocPlacementTest, AStoredWidthKeepsTheRememberedRectangle) {
    CFakeDocHost host;
    host.config.placementDefault = false;
    host.config.ChildLeft = 10;
    host.config.ChildTop = 20;
    host.config.ChildWidth = 640;
    host.config.ChildHeight = 480;
    EXPECT_EQ(NewDocWindowRect(host.config, TDocPlacementArea{1600, 1000, 200}, 2), NRECT(35, 45, 640, 480));
}

TEST(DocPlacementTest, AutoSaveIdsAreNeverShared) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "1700000002");
    CFakeDocHost host;
    host.autoSaveFolder = folder.path();
    EXPECT_EQ(MakeAutoSaveId(1700000000, host), "1700000000");
    // Another window made in the same second, and a folder left for recovery, are passed over.
    host.heldIds = {"1700000000", "1700000001"};
    EXPECT_EQ(MakeAutoSaveId(1700000000, host), "1700000003");
}

} // namespace
} // namespace kiln
