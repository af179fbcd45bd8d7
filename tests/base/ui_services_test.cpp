/*
 * Checks that the free functions ProcessMessages, BeginWaitCursor and EndWaitCursor forward to the
 * installed CUiServices and are harmless when none is installed.
 */
#include "core/base/ui_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

class CFakeUiServices : public CUiServices {
public:
    std::vector<TCursor> cursors{1};
    int pumps = 0;

    void ProcessMessages() override { ++pumps; }
    TCursor BeginWaitCursor() override {
        cursors.push_back(99);
        // The element before the one just pushed is the cursor shown until now, which the caller
        // hands back to EndWaitCursor.
        return cursors[cursors.size() - 2];
    }
    void EndWaitCursor(TCursor previous) override { cursors.push_back(previous); }
};

TEST(UiServicesTest, CallsReachTheInstalledServicesAndDoNothingWithoutThem) {
    ProcessMessages();
    EndWaitCursor(BeginWaitCursor());

    CFakeUiServices fake;
    NSetUiServices(&fake);
    ProcessMessages();
    EndWaitCursor(BeginWaitCursor());
    // Uninstalled before the local fake goes out of scope.
    NSetUiServices(nullptr);

    EXPECT_EQ(fake.pumps, 1);
    // 1 at the start, 99 while waiting, then 1 restored; the calls made before installation left
    // no trace.
    EXPECT_EQ(fake.cursors, (std::vector<TCursor>{1, 99, 1}));
}

} // namespace
} // namespace kiln
