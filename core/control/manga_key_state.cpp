/*
 * Answers what the held keys mean, then condenses the answers into one temporary key mode and one
 * selection operation. Nothing is cached: each call asks the key history again, and the selection
 * tests also read the tool's preset. Escape is the exception, as it is read from the keyboard
 * itself.
 */
#include "core/control/manga_key_state.h"

#include "core/base/key_state.h"

namespace kiln {

// With an add or subtract preset this holds whatever keys are down, since the preset alone meets
// the condition.
bool CMangaKeyState::OnSelectable() const {
    return m_keys->NoKeydown() || AddCondition() || SubCondition();
}

bool CMangaKeyState::OnSelectAdd() const {
    return AddCondition();
}

bool CMangaKeyState::OnSelectSub() const {
    return SubCondition();
}

bool CMangaKeyState::OnSelectNew() const {
    return !AddCondition() && !SubCondition();
}

bool CMangaKeyState::OnMovable() const {
    return OnSelectable() || Just({KeyShift, KeyCtrl});
}

bool CMangaKeyState::OnPenSize() const {
    return Just({KeyAlt, KeyCtrl});
}

bool CMangaKeyState::OnEraser() const {
    return Just({KeyZ});
}

bool CMangaKeyState::OnActive() const {
    return Just({KeyA});
}

bool CMangaKeyState::OnHandMove() const {
    return Just({KeySpace});
}

bool CMangaKeyState::OnHandRot() const {
    return Just({KeyNonConvert}) || Just({KeySpace, KeyShift}) || Just({KeySpace, KeyAlt});
}

bool CMangaKeyState::OnSpoit() const {
    return Just({KeyAlt});
}

bool CMangaKeyState::OnStampGet() const {
    return Just({KeyAlt});
}

bool CMangaKeyState::OnZoomIn() const {
    return Just({KeySpace, KeyCtrl});
}

bool CMangaKeyState::OnZoomOut() const {
    return Just({KeySpace, KeyCtrl, KeyAlt});
}

bool CMangaKeyState::OnStraightBrush() const {
    return Just({KeyShift});
}

bool CMangaKeyState::AtClearPoints() const {
    return IsKeydown(KeyEscape);
}

TMangaKeyMode KeyModeOf(const CMangaKeyState& keys, const CMangaTool& tool, bool pointerInside) {
    TMangaKeyMode mode = KeyModeNone;
    if (keys.OnHandMove()) mode = KeyModeHandMove;
    if (keys.OnHandRot()) mode = KeyModeHandRot;
    if (keys.OnPenSize()) mode = KeyModePenSize;
    if (keys.OnActive()) mode = KeyModeActive;
    if (keys.OnZoomIn()) mode = KeyModeZoomIn;
    if (keys.OnZoomOut()) mode = KeyModeZoomOut;
    // Alt alone satisfies both OnStampGet and OnSpoit, so the tool decides which of the two modes
    // it means.
    if (tool.IsBrushStamp()) {
        if (keys.OnStampGet()) mode = KeyModeStampGet;
    } else if (keys.OnSpoit()) {
        mode = KeyModeSpoit;
    }
    if (pointerInside && keys.OnStraightBrush()) mode = KeyModeStraightBrush;
    return mode;
}

// Subtract is tested first and wins when both conditions hold: Ctrl overrides an add preset, but
// Shift does not override a subtract preset.
int SelectOpOf(const CMangaKeyState& keys) {
    if (keys.OnSelectSub()) return 2;
    return keys.OnSelectAdd() ? 1 : 0;
}

} // namespace kiln
