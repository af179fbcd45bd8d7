// The effect-line dialogs' preview rules on a stepped clock: fast previews at once, the full
// preview after the quiet time, one-pixel lines once a full preview proved slow, Reset and the
// seed.
#include "app/filterdialogs/effect_line_protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {
namespace {

// Drives CEffectLineProtocol without a dialog, through three callbacks that supply the clock, the
// control values and the preview. Tests change controls, report it by a protocol call, then let
// Rest step now and Tick. Each preview appends one letter to previews, f for fast, l for fast with
// one-pixel lines and F for full, so one string shows both count and order. A full preview also
// moves now on by fullMs, which gives it a measurable duration.
class EffectLineProtocolTest : public ::testing::Test {
protected:
    EffectLineProtocolTest()
        : protocol([this] { return now; }, [this] { return controls; },
                   [this](bool fast, bool lineMode) {
                       previews += fast ? (lineMode ? "l" : "f") : "F";
                       // A full preview that takes its time.
                       if (!fast) now += fullMs;
                   }) {
        protocol.InitState();
    }

    // A slider moves to position.
    void Move(int position) {
        // The value must be stored first, because the protocol reads the sliders back through the
        // controls callback.
        controls[0] = position;
        protocol.SliderChanged();
    }
    // Timer ticks 100 ms apart for so many milliseconds.
    void Rest(int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            protocol.Tick();
        }
    }

    uint32_t now = 5000;
    uint32_t fullMs = 0;
    std::vector<int> controls{50, 33, 25};
    std::string previews;
    // Declared last so that the fields its callbacks use are already initialised when it is
    // constructed.
    CEffectLineProtocol protocol;
};

TEST_F(EffectLineProtocolTest, AMovePreviewsFastAtOnceAndInFullOnlyPast800Ms) {
    Move(51);
    EXPECT_EQ(previews, "f");
    Rest(800);
    EXPECT_EQ(previews, "f") << "a full preview at 800 ms";
    Rest(100);
    EXPECT_EQ(previews, "fF");
    Rest(2000);
    EXPECT_EQ(previews, "fF") << "the snapshot was taken";
}

TEST_F(EffectLineProtocolTest, EveryMoveRestartsTheQuietTime) {
    for (int i = 0; i < 5; ++i) {
        Move(60 + i);
        Rest(500);
    }
    // 2500 ms have passed in all, but only 500 since the last move; 400 more make 900 and exceed
    // 800.
    EXPECT_EQ(previews, "fffff");
    Rest(400);
    EXPECT_EQ(previews, "fffffF");
}

TEST_F(EffectLineProtocolTest, AMoveBackToTheSnapshotNeedsNoFullPreview) {
    Move(51);
    Move(50);
    Rest(2000);
    EXPECT_EQ(previews, "ff");
}

TEST_F(EffectLineProtocolTest, FastPreviewsDrawOnePixelLinesOnceAFullPreviewTook151Ms) {
    const struct {
        uint32_t fullMs;
        const char* previews;
    } cases[] = {{150, "fFf"}, {151, "fFl"}, {900, "lFl"}};
    // The measured duration carries over between cases: the third starts with l because the
    // second's full previews took 151 ms.
    for (const auto& c : cases) {
        previews.clear();
        fullMs = c.fullMs;
        Move(controls[0] + 1);
        Rest(900);
        Move(controls[0] + 1);
        EXPECT_EQ(previews, c.previews) << c.fullMs;
        Rest(900);
        EXPECT_EQ(protocol.LastFullPreviewMs(), c.fullMs);
    }
}

TEST_F(EffectLineProtocolTest, ResetMovesTheSlidersSilentlyAndPreviewsOnceInFull) {
    Move(70);
    previews.clear();
    protocol.Reset([this] {
        EXPECT_TRUE(protocol.Resetting());
        // Move normally adds an f; inside Reset it adds nothing, and the single F comes before any
        // tick.
        Move(50);
        controls[1] = 10;
        protocol.SliderChanged();
        protocol.Touched();
    });
    EXPECT_FALSE(protocol.Resetting());
    EXPECT_EQ(previews, "F");
    Rest(2000);
    EXPECT_EQ(previews, "F") << "the snapshot follows the reset";
}

TEST_F(EffectLineProtocolTest, AnEndedDragPreviewsInFullThoughNoControlMoved) {
    protocol.Dragged();
    Rest(1000);
    EXPECT_EQ(previews, "f") << "the drag has not ended";
    protocol.DragEnded();
    EXPECT_TRUE(protocol.StateChanged());
    // This tick is 1100 ms after Dragged but only 100 after DragEnded, so ending a drag does not
    // restart the quiet time.
    Rest(100);
    EXPECT_EQ(previews, "fF");
    EXPECT_FALSE(protocol.StateChanged());
}

TEST_F(EffectLineProtocolTest, TheWaveNumberIsPreviewedByTheTimerOnly) {
    controls[2] = 4;
    protocol.Touched();
    Rest(800);
    EXPECT_EQ(previews, "");
    Rest(100);
    EXPECT_EQ(previews, "F");
}

TEST_F(EffectLineProtocolTest, TheQuietTimeHoldsAcrossTheWrapOfTheTick) {
    // The clock wraps 256 ms later, on the third tick, where now becomes 44; elapsed time must
    // therefore be an unsigned difference.
    now = 0xFFFFFF00u;
    Move(51);
    Rest(800);
    EXPECT_EQ(previews, "f");
    Rest(100);
    EXPECT_EQ(previews, "fF");
}

TEST_F(EffectLineProtocolTest, TheSeedStaysUntilRenewedFromTheClock) {
    CEffectLineProtocol other([] { return 1234u; }, [] { return std::vector<int>{}; }, [](bool, bool) {});
    EXPECT_EQ(other.Seed(), 1234u);
    EXPECT_EQ(protocol.Seed(), 5000u);
    Move(60);
    Rest(1000);
    protocol.FullPreview();
    EXPECT_EQ(protocol.Seed(), 5000u);
    protocol.NewSeed();
    EXPECT_EQ(protocol.Seed(), now);
}

TEST_F(EffectLineProtocolTest, TheSnapshotHookRunsAtEverySnapshot) {
    int snapshots = 0;
    // The hook is set after InitState; the full preview within Rest and the Reset count once each,
    // the fast preview not at all.
    protocol.OnSnapshot([&] { ++snapshots; });
    Move(60);
    Rest(1000);
    protocol.Reset([] {});
    EXPECT_EQ(snapshots, 2);
}

} // namespace
} // namespace kiln
