#pragma once
// What the held keys mean for one document: each test asks whether exactly a set of keys is
// down in the latest state of the document's key history (Space alone pans, Space and Ctrl zoom,
// Alt picks colours...), and the selection tests let the current tool's selection preset stand
// in for a held Shift or Ctrl. From them comes the input dispatcher's temporary key mode.
#include "core/base/key_sequence.h"
#include "core/control/manga_tool.h"

#include <cstdint>
#include <initializer_list>

namespace kiln {

// Windows virtual-key codes of the keys the tests look at.
enum TMangaKey : unsigned short {
    KeyShift = 16,
    KeyCtrl = 17,
    KeyAlt = 18,
    KeyReturn = 13,
    KeyNonConvert = 29,
    KeyEscape = 27,
    KeySpace = 32,
    KeyA = 65,
    KeyZ = 90,
};

enum TMangaKeyMode : int32_t {
    KeyModeNone = 0,
    KeyModeHandMove = 1,
    KeyModeHandRot = 2,
    KeyModePenSize = 3,
    KeyModeZoomIn = 6,
    KeyModeZoomOut = 7,
    KeyModeSpoit = 8,
    KeyModeStampGet = 9,
    KeyModeStraightBrush = 10,
    KeyModeActive = 11,
};

class CMangaKeyState {
public:
    // Neither is owned; the tool's selection preset is read at every test.
    explicit CMangaKeyState(const CKeySequence* keys, const CMangaTool* tool = MangaTool())
        : m_keys(keys), m_tool(tool) {}

    // A selection drag may start: no key, or an add or subtract condition.
    bool OnSelectable() const;
    bool OnSelectAdd() const;
    bool OnSelectSub() const;
    bool OnSelectNew() const;
    // A press inside the selection may move the selected pixels.
    bool OnMovable() const;
    bool OnPenSize() const;
    bool OnEraser() const;
    bool OnActive() const;
    bool OnHandMove() const;
    bool OnHandRot() const;
    bool OnSpoit() const;
    bool OnStampGet() const;
    bool OnZoomIn() const;
    bool OnZoomOut() const;
    bool OnStraightBrush() const;
    // Escape is down on the keyboard right now (not in the history): pending points are dropped.
    bool AtClearPoints() const;

private:
    bool Just(std::initializer_list<unsigned short> keys) const { return m_keys->JustKeydown(keys); }
    bool AddCondition() const { return Just({KeyShift}) || m_tool->selectOp == 1; }
    bool SubCondition() const { return Just({KeyCtrl}) || m_tool->selectOp == 2; }

    const CKeySequence* m_keys;
    const CMangaTool* m_tool;
};

// The key mode the held keys give: the zoom, pan, rotate, pen-size and layer-pick modes, then
// the eyedropper or, with the stamp brush, its source pick, then the straight brush line while
// the pointer is inside the canvas. The key sets are exact, so at most one of them holds.
TMangaKeyMode KeyModeOf(const CMangaKeyState& keys, const CMangaTool& tool, bool pointerInside);

// The selection operation of a new selection: 2 subtract, 1 add, 0 new.
int SelectOpOf(const CMangaKeyState& keys);

} // namespace kiln
