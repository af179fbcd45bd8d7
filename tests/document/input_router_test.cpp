// The key road into a document, on a real document in a window that shows nothing: which keys
// reach the page's tools, what a busy page refuses, the repeats X11 sends for a held key, the
// keys that settle a floating move and the late Alt release.
#include "app/document/input_router.h"

#include "app/document/doc_input_rules.h"
#include "core/base/key_state.h"
#include "core/control/manga_key_state.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "document/fake_document_window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override { KeyEventClear(); }
    void TearDown() override { KeyEventClear(); }

    // The key as a window's key front hands it on: the key table first, then the router.
    bool Press(uint16_t key, bool autoRepeat = false) {
        KeyEventDown(key);
        return host.input.OnKey(&document, key, true, autoRepeat);
    }
    bool Release(uint16_t key, bool autoRepeat = false) {
        if (!autoRepeat) KeyEventUp(key);
        return host.input.OnKey(&document, key, false, autoRepeat);
    }
    bool Refreshed(int bit) const {
        return std::any_of(host.updates.begin(), host.updates.end(), [bit](int bits) { return bits & bit; });
    }

    CFakeDocHost host;
    CallLog log;
    CFakeDocumentWindow window{&log, "doc", host};
    CDocument& document = window.Document();
};

TEST_F(InputRouterTest, AKeyReachesThePageToolsUntilItsRealRelease) {
    ASSERT_TRUE(document.NoKeyHeld());
    EXPECT_TRUE(Press(KeyCtrl));
    EXPECT_FALSE(document.NoKeyHeld());
    // X11 sends a release between the repeats of a held key: the key is still down.
    EXPECT_TRUE(Press(KeyCtrl, true));
    EXPECT_TRUE(Release(KeyCtrl, true));
    EXPECT_FALSE(document.NoKeyHeld());
    EXPECT_FALSE(Refreshed(muUndoList));
    EXPECT_TRUE(Release(KeyCtrl));
    EXPECT_TRUE(document.NoKeyHeld());
    EXPECT_TRUE(Refreshed(muUndoList));
}

TEST_F(InputRouterTest, WithoutADocumentOrAKeyCodeTheWidgetKeepsTheKey) {
    EXPECT_FALSE(host.input.OnKey(nullptr, KeyCtrl, true, false));
    EXPECT_FALSE(host.input.OnKey(&document, 0, true, false));
    EXPECT_TRUE(document.NoKeyHeld());
}

TEST_F(InputRouterTest, ABusyPageTakesNoKeys) {
    document.Page().busy = true;
    Press(KeyCtrl);
    Release(KeyCtrl);
    EXPECT_TRUE(document.NoKeyHeld());
    EXPECT_TRUE(host.updates.empty());
}

TEST_F(InputRouterTest, ReturnCommitsAndEscapeDropsAFloatingMoveEvenOnABusyPage) {
    document.Page().busy = true;
    Press(KeyReturn);
    Release(KeyReturn);
    Press(KeyEscape);
    EXPECT_EQ(host.floatingMovesEnded, 1);
    EXPECT_EQ(host.floatingMovesCancelled, 1);
}

TEST_F(InputRouterTest, OnlyALateAltReleaseGoesToThePage) {
    Press(KeyAlt);
    const uint32_t pressed = document.KeyTick();
    EXPECT_FALSE(host.input.AltRelease(&document, KeyAlt, pressed + kAltReleaseQuietMs - 1));
    EXPECT_FALSE(document.NoKeyHeld());
    EXPECT_FALSE(host.input.AltRelease(&document, KeyCtrl, pressed + kAltReleaseQuietMs));
    EXPECT_TRUE(host.input.AltRelease(&document, KeyAlt, pressed + kAltReleaseQuietMs));
    EXPECT_TRUE(document.NoKeyHeld());
    EXPECT_FALSE(IsKeydown(KeyAlt));
}

TEST_F(InputRouterTest, AltWithSpaceAlwaysReachesThePage) {
    document.Page().busy = true;
    KeyEventDown(KeySpace);
    EXPECT_TRUE(host.input.AltSpace(&document, KeyAlt, false));
    EXPECT_TRUE(IsKeydown(KeyAlt));
    EXPECT_FALSE(document.NoKeyHeld());
    // Either key alone is the window's.
    KeyEventClear();
    EXPECT_FALSE(host.input.AltSpace(&document, KeyAlt, false));
}

} // namespace
} // namespace kiln
