/*
 * Checks what sets of held keys mean, first as single tests on CMangaKeyState, then as the one
 * selection operation or key mode picked from them. Held builds a CKeySequence from key presses,
 * and the state reads it together with a CMangaTool, whose selection preset and stamp brush change
 * some answers. The last test uses the separate keyboard state set by KeyEventDown, which has to
 * be cleared before and after use because it is shared between tests.
 */
#include "core/base/key_state.h"
#include "core/control/manga_key_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace kiln {
namespace {

// Presses the keys in list order and never releases them. Callers keep the result in a local,
// because CMangaKeyState is given its address.
CKeySequence Held(std::initializer_list<unsigned short> keys) {
    CKeySequence sequence;
    for (unsigned short key : keys) sequence.OnKeyDown(key);
    return sequence;
}

TEST(MangaKeyStateTest, HeldKeySetsAndWhatTheyMean) {
    // Columns: HandMove, HandRot, PenSize, ZoomIn, ZoomOut, Spoit/StampGet, StraightBrush,
    // Eraser, Active.
    struct Case {
        std::initializer_list<unsigned short> keys;
        bool answers[9];
    };
    // A key's meaning depends on the whole set: Space alone moves the hand, but with Shift it
    // rotates and no longer moves. A and Z each answer alone, yet together answer nothing.
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{KeySpace}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{KeySpace, KeyShift}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {{KeySpace, KeyAlt}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {{KeyNonConvert}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {{KeyAlt, KeyCtrl}, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {{KeySpace, KeyCtrl}, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {{KeyCtrl, KeySpace, KeyAlt}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {{KeyAlt}, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {{KeyShift}, {0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{KeyZ}, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {{KeyA}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {{KeyA, KeyZ}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const CMangaTool tool;
    for (const Case& c : cases) {
        const CKeySequence keys = Held(c.keys);
        const CMangaKeyState state(&keys, &tool);
        const bool answers[9] = {state.OnHandMove(),      state.OnHandRot(), state.OnPenSize(),
                                 state.OnZoomIn(),        state.OnZoomOut(), state.OnSpoit(),
                                 state.OnStraightBrush(), state.OnEraser(),  state.OnActive()};
        // The stamp test has no column of its own because it must agree with the eyedropper;
        // KeyModeOf tells them apart by the tool's brush.
        EXPECT_EQ(state.OnStampGet(), state.OnSpoit());
        for (int i = 0; i < 9; ++i) EXPECT_EQ(answers[i], c.answers[i]) << keys.String() << " test " << i;
    }
}

TEST(MangaKeyStateTest, SelectionTestsTakeTheToolsPresetForShiftOrCtrl) {
    // Columns: Selectable, Movable, SelectAdd, SelectSub, SelectNew; then SelectOp.
    struct Case {
        std::initializer_list<unsigned short> keys;
        int preset;
        bool answers[5];
        int op;
    };
    // Shift adds (1) and Ctrl subtracts (2), but both together cancel out to a new selection (0).
    // A preset counts as if its key were held, so Shift with preset 2 answers both add and
    // subtract, and SelectOpOf then gives 2. Alt blocks selecting without a preset but not with
    // preset 1.
    const Case cases[] = {
        {{}, 0, {1, 1, 0, 0, 1}, 0},        {{KeyShift}, 0, {1, 1, 1, 0, 0}, 1},
        {{KeyCtrl}, 0, {1, 1, 0, 1, 0}, 2}, {{KeyShift, KeyCtrl}, 0, {0, 1, 0, 0, 1}, 0},
        {{KeyAlt}, 0, {0, 0, 0, 0, 1}, 0},  {{}, 2, {1, 1, 0, 1, 0}, 2},
        {{KeyAlt}, 1, {1, 1, 1, 0, 0}, 1},  {{KeyShift}, 2, {1, 1, 1, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        CMangaTool tool;
        tool.selectOp = c.preset;
        const CKeySequence keys = Held(c.keys);
        const CMangaKeyState state(&keys, &tool);
        const bool answers[5] = {state.OnSelectable(), state.OnMovable(), state.OnSelectAdd(),
                                 state.OnSelectSub(), state.OnSelectNew()};
        const std::string row = keys.String() + " preset " + std::to_string(c.preset);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(answers[i], c.answers[i]) << row << " test " << i;
        EXPECT_EQ(SelectOpOf(state), c.op) << row;
    }
}

TEST(MangaKeyStateTest, KeyModeOfTheHeldKeys) {
    struct Case {
        std::initializer_list<unsigned short> keys;
        bool stamp;
        bool inside;
        TMangaKeyMode mode;
    };
    // The inside flag matters for Shift: outside there is no straight brush. Alt means stamp or
    // eyedropper by the tool's brush. Z answers OnEraser in the first test but has no mode here.
    const Case cases[] = {
        {{}, false, true, KeyModeNone},
        {{KeySpace}, false, true, KeyModeHandMove},
        {{KeySpace, KeyCtrl}, false, true, KeyModeZoomIn},
        {{KeySpace, KeyCtrl, KeyAlt}, false, true, KeyModeZoomOut},
        {{KeyCtrl, KeyAlt}, false, true, KeyModePenSize},
        {{KeySpace, KeyAlt}, false, true, KeyModeHandRot},
        {{KeyNonConvert}, false, true, KeyModeHandRot},
        {{KeyA}, false, true, KeyModeActive},
        {{KeyShift}, false, false, KeyModeNone},
        {{KeyShift}, false, true, KeyModeStraightBrush},
        {{KeyAlt}, true, true, KeyModeStampGet},
        {{KeyAlt}, false, true, KeyModeSpoit},
        {{KeyZ}, false, true, KeyModeNone},
    };
    for (const Case& c : cases) {
        CMangaTool tool;
        if (c.stamp) tool.SetBrushStamp();
        const CKeySequence keys = Held(c.keys);
        const CMangaKeyState state(&keys, &tool);
        EXPECT_EQ(KeyModeOf(state, tool, c.inside), c.mode) << keys.String() << (c.stamp ? " stamp" : "");
    }
}

TEST(MangaKeyStateTest, ClearingPointsAsksTheKeyboardNotTheHistory) {
    const CKeySequence keys = Held({KeyEscape});
    // The sequence holds Escape, yet AtClearPoints must stay false until KeyEventDown reports the
    // key.
    const CMangaKeyState state(&keys);
    KeyEventClear();
    EXPECT_FALSE(state.AtClearPoints());
    KeyEventDown(KeyEscape);
    EXPECT_TRUE(state.AtClearPoints());
    // Leaves no Escape held for tests that run later in the same process.
    KeyEventClear();
}

} // namespace
} // namespace kiln
