/*
 * Feeds key presses and releases to a recorder and checks what it remembers: the set of keys now
 * held, a ring of recent changes counted back from the newest, and how long a tap lasted. A fake
 * clock is set before the key call whose time matters. The last test drives the live key state,
 * which free functions feed and which the recorder only queries.
 */
#include "core/base/key_sequence.h"
#include "core/base/key_state.h"
#include "fake_tick.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

constexpr unsigned short kCtrl = 17, kShift = 16, kS = 'S', kA = 'A', kB = 'B', kSpace = 32;

TEST(KeySequenceTest, RepeatedPressesAndStrayReleasesRecordNothing) {
    CKeySequence seq;
    EXPECT_TRUE(seq.OnKeyDown(kSpace));
    EXPECT_FALSE(seq.OnKeyDown(kSpace)); // auto-repeat
    EXPECT_FALSE(seq.OnKeyUp(kA));       // never pressed
    EXPECT_EQ(seq.Index(0), 0);          // one change recorded, in slot 0
    EXPECT_EQ(seq.String(), "32,");
    EXPECT_TRUE(seq.OnKeyUp(kSpace));
    EXPECT_TRUE(seq.NoKeydown());
    EXPECT_EQ(seq.KeyState(1)[kSpace], 1); // the snapshot before the release
}

TEST(KeySequenceTest, TapOfOneKeyReportsHowLongItWasHeld) {
    CFakeTick clock(1000);
    CKeySequence seq;
    seq.OnKeyDown(kA);
    clock.Set(1180);
    seq.OnKeyUp(kA);
    unsigned long long held = 0;
    // The held time is the gap between the two clock readings, 1180 - 1000 = 180.
    ASSERT_TRUE(seq.UniqueDownUp(kA, &held));
    EXPECT_EQ(held, 180u);

    seq.OnKeyDown(kB);
    seq.OnKeyDown(kA);
    seq.OnKeyUp(kB);
    held = 7;
    EXPECT_FALSE(seq.UniqueDownUp(kB, &held)); // the change before the release is a press of A
    EXPECT_EQ(held, 7u);
}

TEST(KeySequenceTest, RingKeepsTheLast64ChangesAndCodesUseTheirLowByte) {
    CKeySequence seq;
    for (int i = 0; i < 65; ++i) {
        // The codes run from 0x100 to 0x140, so the low bytes 0 to 64 all differ and none is
        // refused as a repeat.
        const unsigned short key = static_cast<unsigned short>(0x100 + i); // low byte i
        ASSERT_TRUE(seq.OnKeyDown(key));
    }
    unsigned short key = 0;
    bool down = false;
    unsigned long long tick = 0;
    // The last argument counts back from the newest change: 64 - 63 = 1, while the press of key 0
    // has been overwritten.
    seq.GetKey(&key, &down, &tick, 63);
    EXPECT_EQ(key, 1); // the second change ever recorded
    EXPECT_TRUE(down);
    seq.GetKey(&key, &down, &tick, 0);
    EXPECT_EQ(key, 64);
    EXPECT_EQ(seq.KeyState(0)[64], 1);
}

TEST(KeySequenceTest, JustKeydownMatchesTheExactSetOfHeldKeys) {
    CKeySequence seq;
    // The vector is spelled out because a bare {} would also fit a single key code.
    EXPECT_TRUE(seq.JustKeydown(std::vector<unsigned short>{}));
    seq.OnKeyDown(kCtrl);
    seq.OnKeyDown(kS);
    EXPECT_TRUE(seq.JustKeydown({kCtrl, kS}));
    EXPECT_FALSE(seq.JustKeydown({kCtrl, kS, kS}));
    EXPECT_FALSE(seq.JustKeydown(kS));
    EXPECT_EQ(seq.String(), "17,83,");
    seq.OnKeyDown(kShift);
    EXPECT_FALSE(seq.JustKeydown({kCtrl, kS}));
    seq.Clear();
    EXPECT_TRUE(seq.NoKeydown());
    EXPECT_EQ(seq.String(), "");
}

TEST(KeyStateTest, LiveStateFollowsTheFeedersAndClearReleasesEverything) {
    CKeySequence seq;
    // The live state sits outside the recorder, so keys left down earlier would spoil the first
    // check.
    KeyEventClear();
    EXPECT_TRUE(seq.NoKeydownRT());
    KeyEventDown(0x100 + 121); // F10 under its low byte
    EXPECT_TRUE(IsKeydown(121));
    EXPECT_FALSE(seq.NoKeydownRT());
    KeyEventUp(121);
    KeyEventDown(MK_Ctrl);
    EXPECT_TRUE(ModifierKeydown(MK_Ctrl));
    EXPECT_FALSE(seq.NoKeydownRT());
    KeyEventDown(0x5B); // the Windows key is not one the check asks about
    KeyEventUp(MK_Ctrl);
    EXPECT_TRUE(seq.NoKeydownRT());
    KeyEventClear();
    EXPECT_FALSE(IsKeydown(0x5B));
}

} // namespace
} // namespace kiln
