/*
 * Checks which cursor number the event object reports for a mix of tool, held keys, pointer
 * position, active layer, tablet state and input lock. A table pairs a setup function with the
 * expected number, and a loop runs each row on a new fixture: setup first, then one Cursor() call.
 * Rows in which two conditions hold at once pin down which of them wins. Held keys and the lock
 * are reached through free functions, so the fixture has to reset them itself.
 */
#include "control/event_fixture.h"
#include "core/base/key_state.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

using test::EventFixture;

// A 512 x 384 colour page seen at zoom 1 in an 800 x 600 window, the brush tool, the pointer at
// (50, 50); each case sets up what differs.
struct CursorFixture : EventFixture {
    CursorFixture() {
        KeyEventClear();
        PointerAt(50, 50);
    }
    // The last row leaves input locked and many rows leave keys down. The constructor does not
    // release the lock, so without this a later test in the same process would start locked.
    ~CursorFixture() {
        KeyEventClear();
        SetEventLocked(false);
    }
    // Records each key in the shared key state before sending it to the event object, so a handler
    // that looks at that state finds the key already down. Nothing releases the keys until the
    // destructor.
    void Hold(std::initializer_list<unsigned short> held) {
        for (unsigned short key : held) {
            KeyEventDown(key);
            event.OnKeyDown(window, key);
        }
    }
    void PointerAt(double x, double y) { event.OnMouseMove(window, ButtonNone, x, y, 1.0); }
    // The new layer has to be made active through the index that AddLayerVector fills in;
    // otherwise the rows would still be testing the bitmap layer.
    CMangaLayer& AddVectorLayer() {
        int index = -1;
        CMangaLayer* layer = page.AddLayerVector(&index, false);
        page.SetActive(index);
        return *layer;
    }
    // A selection that holds only the page columns 128 to 255.
    void SelectElsewhere() { page.ActiveSelect()->m_image.SetFlat(1, 0, Bpp8(255)); }

    // Stands in for view.page in the row without an active layer. It borrows align and system from
    // the base class, which is constructed before this member.
    CMangaEngine emptyPage{&align, &system};
};

TEST(CanvasCursorTest, RulesInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(CursorFixture&)> setup;
        int expected;
    };
    const std::vector<Case> cases = {
        {"no active layer", [](CursorFixture& f) { f.view.page = &f.emptyPage; }, 0},
        {"brush", [](CursorFixture&) {}, 1},
        {"brush outside the selection", [](CursorFixture& f) { f.SelectElsewhere(); }, 27},
        {"selection drawing outside the selection",
         [](CursorFixture& f) {
             // The pointer at x = 50 lies outside columns 128 to 255, which alone gives 27; the
             // flag brings back the plain brush cursor, 1.
             f.SelectElsewhere();
             f.system.selectPenActive = true;
         },
         1},
        {"brush on a locked layer", [](CursorFixture& f) { f.Layer().prop.locked = true; }, 21},
        {"Z", [](CursorFixture& f) { f.Hold({KeyZ}); }, 32},
        {"Z on a vector layer",
         [](CursorFixture& f) {
             // Z gives 32 on the bitmap layer, so 21 here shows that the unsuitable layer outranks
             // the key.
             f.AddVectorLayer();
             f.Hold({KeyZ});
         },
         21},
        {"eraser end of an open reader",
         [](CursorFixture& f) {
             f.tablet.Open(true);
             f.tablet.Press(0.5, -1.0);
         },
         10},
        {"eraser end of a closed reader",
         [](CursorFixture& f) {
             // The same press as in the row above, but closing the reader afterwards must make the
             // eraser end stop counting, so the result drops from 10 to 1.
             f.tablet.Open(true);
             f.tablet.Press(0.5, -1.0);
             f.tablet.Open(false);
         },
         1},
        {"stamp picking its source with Alt",
         [](CursorFixture& f) {
             f.tool.SetBrushStamp();
             f.Hold({KeyAlt});
         },
         23},
        {"Alt with the brush", [](CursorFixture& f) { f.Hold({KeyAlt}); }, 19},
        {"Space", [](CursorFixture& f) { f.Hold({KeySpace}); }, 3},
        {"Space with the wand",
         [](CursorFixture& f) {
             f.tool.SetSelectWand();
             f.Hold({KeySpace});
         },
         3},
        {"over the curve ruler's panel",
         [](CursorFixture& f) {
             f.align.SetBrush(AlignBrushCurve);
             f.align.curveBar = NRECT(0, 0, 200, 80);
         },
         2},
        {"Space + Ctrl over the curve ruler's panel",
         [](CursorFixture& f) {
             // The pointer is still over the panel, which alone gives 2; the held keys win.
             f.align.SetBrush(AlignBrushCurve);
             f.align.curveBar = NRECT(0, 0, 200, 80);
             f.Hold({KeySpace, KeyCtrl});
         },
         6},
        {"wand outside the page",
         [](CursorFixture& f) {
             // x = 600 is past the page's 512 columns but still inside the 800 pixel window.
             f.tool.SetSelectWand();
             f.PointerAt(600, 100);
         },
         21},
        {"wand with Shift inside",
         [](CursorFixture& f) {
             f.tool.SetSelectWand();
             f.Hold({KeyShift});
         },
         16},
        {"rectangle selection over the selection",
         [](CursorFixture& f) {
             // The pointer moves to x = 150 to land within the selected columns 128 to 255; the
             // default x = 50 would miss them.
             f.tool.SetSelectRect();
             f.SelectElsewhere();
             f.PointerAt(150, 50);
         },
         28},
        {"text tool over a text object",
         [](CursorFixture& f) {
             CMangaLayer& layer = f.AddVectorLayer();
             CMangaVector* text = f.page.AddVector(&layer, 0);
             text->m_prop.m_type = VectorText;
             text->m_box = NRECT(40, 40, 100, 50);
             f.tool.SetText();
         },
         2},
        {"text tool over empty space of a vector layer",
         [](CursorFixture& f) {
             f.AddVectorLayer();
             f.tool.SetText();
         },
         57},
        {"text tool over a bitmap layer", [](CursorFixture& f) { f.tool.SetText(); }, 21},
        {"brush over a vector layer", [](CursorFixture& f) { f.AddVectorLayer(); }, 21},
        {"bucket over a vector layer",
         [](CursorFixture& f) {
             f.AddVectorLayer();
             f.tool.SetFillBucket();
         },
         21},
        {"divide frame over a bitmap layer", [](CursorFixture& f) { f.tool.SetDiv(); }, 21},
        {"object tool over a bitmap layer", [](CursorFixture& f) { f.tool.SetPath(); }, 21},
        {"input locked",
         [](CursorFixture& f) {
             // Space alone gives 3, so 36 proves that the lock is considered ahead of held keys.
             f.Hold({KeySpace});
             SetEventLocked(true);
         },
         36},
    };
    // EXPECT_EQ lets the remaining rows run after a failure, and the row's text tells which one
    // failed.
    for (const Case& c : cases) {
        CursorFixture f;
        c.setup(f);
        EXPECT_EQ(f.event.Cursor(), c.expected) << c.what;
    }
}

} // namespace
} // namespace kiln
