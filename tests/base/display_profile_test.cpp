/*
 * Checks the stored display profile path and the replaceable lookup that fills it.
 * NSetDisplayProfilePathAuto asks the lookup and stores its answer, while a missing lookup or an
 * empty answer leaves the path alone. Both settings outlive a single test, so the fixture resets
 * them.
 */
#include "core/base/display_profile.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

class DisplayProfileTest : public testing::Test {
protected:
    // Resetting before and after keeps each test independent of its neighbours in either
    // direction.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        NSetDisplayProfileLookup(nullptr);
        NSetDisplayProfilePath({});
    }
};

TEST_F(DisplayProfileTest, WithoutAPlatformLookupThePathStaysAsItWas) {
    NSetDisplayProfilePathAuto();
    EXPECT_TRUE(NDisplayProfilePath().empty());
    NSetDisplayProfilePath("/home/u/.local/share/icc/set.icc");
    NSetDisplayProfilePathAuto();
    EXPECT_EQ(NDisplayProfilePath(), "/home/u/.local/share/icc/set.icc");
}

TEST_F(DisplayProfileTest, RemembersWhatTheLookupFinds) {
    NSetDisplayProfileLookup([] { return std::filesystem::path("/usr/share/color/icc/screen.icc"); });
    NSetDisplayProfilePathAuto();
    EXPECT_EQ(NDisplayProfilePath(), "/usr/share/color/icc/screen.icc");
}

TEST_F(DisplayProfileTest, ALookupFindingNothingKeepsThePath) {
    NSetDisplayProfilePath("/usr/share/color/icc/old.icc");
    // An empty path is how a lookup says it found nothing.
    NSetDisplayProfileLookup([] { return std::filesystem::path(); });
    NSetDisplayProfilePathAuto();
    EXPECT_EQ(NDisplayProfilePath(), "/usr/share/color/icc/old.icc");
}

} // namespace
} // namespace kiln
