/*
 * Drives a document controller with synthetic mouse and finger events and checks what reaches the
 * tool state machine, the page and a fake view. A mouse contact goes on to the current tool, a
 * lone finger pans, and a second contact cancels a running stroke and starts a pinch that is
 * previewed while moving and applied on release. The fixture sets up the process-wide clock,
 * language, view factory, tool and brush alignment before it creates the controller. Time advances
 * only when a test steps the clock, so preview timing is exact.
 */
#include "control/event_fixture.h"
#include "core/control/manga_after.h"
#include "core/control/manga_view_factory.h"
#include "core/control/marlet_child.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kiln {
namespace {

using test::EventFixture;
using test::FakeView;
using Touch = MarletChild::TouchType;

// The contact id of the mouse. The finger ids in these tests are positive, so the two cannot
// collide.
constexpr int kMouse = -1;

// A document controller over a 512 x 384 colour page, its view the fake one at zoom 1 (client
// and page pixels coincide), on the stepped clock.
struct ChildFixture {
    ChildFixture() {
        NSetTickSource(&test::EventClock);
        SetSLocale(kLanguageEnglish);
        // The factory must be installed before the controller is created, because the controller
        // obtains its view from it and View() below relies on getting a FakeView.
        SetMangaViewFactory(
            []() -> std::unique_ptr<CMangaViewBase> { return std::make_unique<FakeView>(1.0, 0, 0); });
        // Tool and alignment are shared by the process, so an earlier test may have changed them.
        // Brush alignment is turned off so that strokes land on the coordinates given.
        MangaTool()->SetBrushNormal();
        AM()->Align()->SetBrush(AlignBrushNone);
        child = std::make_unique<MarletChild>();
        child->Initialize(512, 384, 600);
    }
    ~ChildFixture() {
        // Members are destroyed after the destructor body, so without this reset the controller
        // would outlive the factory and clock it was set up with.
        child.reset();
        SetMangaViewFactory(nullptr);
        NSetTickSource(nullptr);
        SetSLocale(kLanguageJapanese);
    }

    // The cast is unchecked and valid only for a controller created while the fixture's factory
    // was installed.
    FakeView& View() { return *static_cast<FakeView*>(child->View()); }
    CMangaLayer& Layer() { return *child->Page()->ActiveLayer(); }
    // Tests alpha, so paint of any colour counts. The coordinates are those of the layer, which
    // match the page as long as the layer has no offset.
    bool Painted(int x, int y) { return Layer().img32.PixelGet(x, y).a != 0; }

    int Press(int id, Touch type, double x, double y) {
        // The clock moves before the event is sent, so successive events carry different times.
        EventFixture::Step();
        return child->OnTouchPress(window, x, y, 1.0, id, type);
    }
    int Move(int id, double x, double y, uint32_t ms = 4) {
        EventFixture::Step(ms);
        return child->OnTouchMove(window, x, y, 1.0, id);
    }
    int Release(int id, double x, double y) {
        EventFixture::Step();
        return child->OnTouchRelease(window, x, y, 1.0, id);
    }
    // A mouse stroke along y from x0 to x1, left down at the end unless released.
    void MouseStroke(double x0, double x1, double y, bool release = true) {
        Press(kMouse, MarletChild::TouchMouseLeft, x0, y);
        // Moves in steps of 6 pixels: from 100 to 160 that is ten moves, the last landing on 160.
        // The release is sent at x1 even if the steps stop short of it.
        for (double x = x0 + 6; x <= x1; x += 6) Move(kMouse, x, y);
        if (release) Release(kMouse, x1, y);
    }

    std::unique_ptr<MarletChild> child;
    CViewWindow* window = nullptr;
};

TEST(DocumentControllerTest, TheControllerBindsItsViewToItsPage) {
    ChildFixture f;
    EXPECT_EQ(f.child->View()->Page(), f.child->Page());
    EXPECT_EQ(f.child->Event()->View(), f.child->View());
    EXPECT_EQ(f.child->Page()->width, 512);
    EXPECT_EQ(f.child->Page()->Dpi(), 600);

    // Without an installed view the controller still has one, which takes no pointer.
    SetMangaViewFactory(nullptr);
    MarletChild detached;
    EXPECT_EQ(detached.View()->Page(), detached.Page());
    EXPECT_EQ(detached.View()->ClientWidth(), 0);
}

TEST(DocumentControllerTest, AMouseStrokeReachesTheToolStateMachineWithTheLeftButton) {
    ChildFixture f;
    f.Press(kMouse, MarletChild::TouchMouseLeft, 100, 100);
    EXPECT_TRUE(f.child->Event()->Mouse().pressed);
    EXPECT_EQ(f.child->Event()->Mouse().button, ButtonLeft);
    EXPECT_EQ(f.child->GetTouchCount(), 1);
    for (double x : {106.0, 112.0, 118.0, 124.0}) f.Move(kMouse, x, 100);
    EXPECT_TRUE(f.child->Event()->Brush().drawing);
    f.Release(kMouse, 124, 100);
    EXPECT_EQ(f.child->GetTouchCount(), 0);
    EXPECT_FALSE(f.child->Event()->Brush().drawing);
    EXPECT_TRUE(f.Painted(112, 100));
    EXPECT_TRUE(f.child->CanUndo());
}

TEST(DocumentControllerTest, AMousePressWhileAFingerIsDownIsIgnored) {
    ChildFixture f;
    EXPECT_EQ(f.Press(7, MarletChild::TouchFinger, 50, 50), 0);
    EXPECT_EQ(f.Press(kMouse, MarletChild::TouchMouseLeft, 50, 50), 0);
    EXPECT_EQ(f.child->GetTouchCount(), 1);
    // The refused press leaves no record, so a later mouse release has no contact to end.
    EXPECT_FALSE(f.child->TouchExists(kMouse));
    // A press of a known id only moves it.
    f.Press(7, MarletChild::TouchFinger, 60, 55);
    ASSERT_EQ(f.child->GetTouchCount(), 1);
    EXPECT_EQ(f.child->GetTouch(0).x, 60);
    // The current position follows the second press, but the press position stays at 50. Pinch
    // measurements start from that point, so overwriting it would make the gesture jump.
    EXPECT_EQ(f.child->GetTouch(0).pressX, 50);
}

TEST(DocumentControllerTest, ButtonsOfContacts) {
    ChildFixture f;
    struct Case {
        Touch type;
        TButtonType button;
    };
    const Case cases[] = {{MarletChild::TouchMouseLeft, ButtonLeft},
                          {MarletChild::TouchMouseMiddle, ButtonMiddle},
                          {MarletChild::TouchMouseRight, ButtonRight},
                          {MarletChild::TouchFinger, ButtonNone}};
    int id = 1;
    for (const Case& c : cases) {
        // Contacts are put straight into the list, bypassing OnTouchPress, which would ignore a
        // mouse press while other contacts are down.
        f.child->touches.push_back({0, 0, 1, 0, 0, 1, 0, id, c.type});
        EXPECT_EQ(f.child->GetButtonType(id), c.button) << int(c.type);
        ++id;
    }
    // An unknown id gets the same answer as a finger, no button.
    EXPECT_EQ(f.child->GetButtonType(99), ButtonNone);
}

// The mouse stroke stands for any one-contact stroke: a finger's own press gives no button,
// which draws nothing yet.
TEST(DocumentControllerTest, ASecondContactTakesBackTheStrokeAndStartsAPinch) {
    ChildFixture f;
    f.MouseStroke(100, 160, 100, false);
    ASSERT_TRUE(f.child->Event()->Brush().drawing);
    ASSERT_TRUE(f.Painted(130, 100));
    EXPECT_EQ(f.Press(3, MarletChild::TouchFinger, 300, 300), 0);
    // The second contact undoes the stroke completely: drawing stops, the paint is gone and no
    // undo step is left behind. The mouse contact itself stays and becomes one of the two pinch
    // points.
    EXPECT_FALSE(f.child->Event()->Brush().drawing);
    EXPECT_FALSE(f.Painted(130, 100));
    EXPECT_FALSE(f.child->CanUndo());
    EXPECT_EQ(f.child->GetTouchCount(), 2);

    const int repaints = f.View().wholeRepaints;
    // 40 ms exceeds the preview interval, so this one move is enough to draw a preview.
    f.Move(3, 340, 300, 40);
    EXPECT_TRUE(f.child->pinching);
    EXPECT_EQ(f.View().wholeRepaints, repaints + 1);
    EXPECT_FALSE(f.Painted(150, 100));
}

TEST(DocumentControllerTest, PinchPreviewsComeFromTheNewestContactAtMostEvery30Ms) {
    ChildFixture f;
    f.Press(1, MarletChild::TouchFinger, 200, 200);
    f.Press(2, MarletChild::TouchFinger, 300, 200);
    struct Step {
        int id;
        double x;
        uint32_t ms;
        bool draws;
    };
    // Milliseconds since the last preview: 40, 29, 30, then the older finger.
    const Step steps[] = {{2, 310, 40, true}, {2, 320, 29, false}, {2, 330, 1, true}, {1, 190, 40, false}};
    // The steps build on each other: after the first preview, 29 ms is too early, and one more
    // millisecond makes 30, which is enough. The older finger draws nothing even after 40 ms. Its
    // move to 190 would have made the spread 140, so the 1.3 checked below also shows that no
    // later preview was drawn.
    for (const Step& s : steps) {
        const int before = f.View().wholeRepaints;
        f.Move(s.id, s.x, 200, s.ms);
        EXPECT_EQ(f.View().wholeRepaints, before + (s.draws ? 1 : 0)) << s.id << " " << s.x;
        // The view itself is left as it was.
        EXPECT_EQ(f.View().Zoom(), 1.0);
        EXPECT_EQ(f.View().OfsX(), 0.0);
        EXPECT_EQ(f.View().OfsY(), 0.0);
    }
    // The last preview drew the spread of 130 over 100.
    EXPECT_NEAR(f.View().repaints.back().zoom, 1.3, 1e-9);

    // No preview outside the normal display mode.
    AM()->SetViewMode(MarletManager::ViewModePlain);
    const int before = f.View().wholeRepaints;
    // The newest contact moves after a long enough wait, so the view mode is the one thing that
    // can hold the preview back.
    f.Move(2, 350, 200, 40);
    // The mode belongs to the shared manager, so it is restored before the check.
    AM()->SetViewMode(MarletManager::ViewModeNormal);
    EXPECT_EQ(f.View().wholeRepaints, before);
}

// The pen draws, the finger navigates: one finger drags the page as the hand tool does.
TEST(DocumentControllerTest, OneFingerPansThePageAndASecondOneStartsThePinchFromThere) {
    ChildFixture f;
    const auto pageAt = [&](double cx, double cy) {
        CVector2d p;
        f.View().ClientToImage(cx, cy, &p.x, &p.y);
        return p;
    };
    EXPECT_EQ(f.Press(1, MarletChild::TouchFinger, 200, 200), 0);
    // The finger also rises by a third of its horizontal travel, ending at (260, 180), so both
    // axes of the pan are tested.
    for (double x : {210.0, 230.0, 260.0}) f.Move(1, x, 200 - (x - 200) / 3);
    // The page point first touched stays under the finger; nothing is drawn.
    EXPECT_EQ(pageAt(260, 180).x, 200);
    EXPECT_EQ(pageAt(260, 180).y, 200);
    EXPECT_FALSE(f.child->Event()->Mouse().pressed);
    EXPECT_FALSE(f.Painted(230, 190));

    // A second finger spreads from there: the pinch does not move the page by the pan again.
    f.Press(2, MarletChild::TouchFinger, 360, 180);
    // The first finger rests at x 260, so the spread grows from 100 to 200 and the zoom becomes 2.
    // If the pinch measured from the first finger's original press at 200, the pan would be
    // counted twice.
    f.Move(2, 460, 180, 40);
    EXPECT_EQ(f.Release(2, 460, 180), CMangaEvent::kZoomBits);
    EXPECT_EQ(f.View().Zoom(), 2.0);
    double cx, cy;
    // The pan of (60, -20) put page point (250, 200) under (310, 180). The release must carry it
    // to the new centre, (260 + 460) / 2 = 360.
    f.View().ImageToClient(250, 200, &cx, &cy); // under the press centre (310, 180) after the pan
    EXPECT_EQ(cx, 360);
    EXPECT_EQ(cy, 180);

    // The finger left down pans on; its release settles the view as the hand tool's does.
    f.View().calls.clear();
    f.Move(1, 270, 180);
    // At zoom 2, with page x 250 at client 360, client 260 shows 250 - 100 / 2 = 200, the point
    // first touched. The pan goes on from there, so that point travels the 10 pixels to 270.
    EXPECT_EQ(pageAt(270, 180).x, 200);
    EXPECT_EQ(f.Release(1, 270, 180), CMangaEvent::kZoomBits);
    EXPECT_NE(std::find(f.View().calls.begin(), f.View().calls.end(), "AlignView"), f.View().calls.end());
    EXPECT_EQ(f.child->GetTouchCount(), 0);
    EXPECT_FALSE(f.child->panning);
}

TEST(DocumentControllerTest, LiftingOneOfTwoSpreadFingersAppliesTheZoomAboutTheirCentre) {
    ChildFixture f;
    f.Press(1, MarletChild::TouchFinger, 200, 200);
    f.Press(2, MarletChild::TouchFinger, 300, 200);
    // The press centre (250, 200) shows page point (250, 200).
    f.Move(2, 400, 200, 40);
    // The spread went from 100 to 200. The factor is held in the controller until a finger lifts,
    // while the view keeps its zoom of 1.
    EXPECT_EQ(f.child->pinchZoom, 2.0);
    EXPECT_EQ(f.Release(2, 400, 200), CMangaEvent::kZoomBits);
    EXPECT_FALSE(f.child->pinching);
    EXPECT_EQ(f.View().Zoom(), 2.0);
    double cx, cy;
    f.View().ImageToClient(250, 200, &cx, &cy);
    EXPECT_EQ(cx, 300); // the centre of (200, 200) and (400, 200)
    EXPECT_EQ(cy, 200);
    // The last finger's release changes nothing more.
    EXPECT_EQ(f.Release(1, 200, 200), 0);
    EXPECT_EQ(f.View().Zoom(), 2.0);
    EXPECT_EQ(f.child->GetTouchCount(), 0);
}

TEST(DocumentControllerTest, WithThreeFingersLiftingOneKeepsTheGestureGoing) {
    ChildFixture f;
    f.Press(1, MarletChild::TouchFinger, 200, 200);
    f.Press(2, MarletChild::TouchFinger, 300, 200);
    f.Press(3, MarletChild::TouchFinger, 250, 300);
    f.Move(3, 250, 350, 40);
    // Two contacts remain, still enough for a pinch, so nothing is applied to the view yet.
    EXPECT_EQ(f.Release(3, 250, 350), 0);
    EXPECT_TRUE(f.child->pinching);
    EXPECT_EQ(f.View().Zoom(), 1.0);
    EXPECT_EQ(f.child->GetTouchCount(), 2);
}

TEST(DocumentControllerTest, TwoContactsPressedAtOnePointZoomByOne) {
    ChildFixture f;
    f.Press(1, MarletChild::TouchFinger, 200, 200);
    f.Press(2, MarletChild::TouchFinger, 200, 200);
    f.Move(2, 260, 200, 40);
    // The starting distance is zero, so no ratio can be formed and the zoom stays 1. The centre
    // still moves, from 200 to 230, which gives the offset of 30.
    EXPECT_EQ(f.child->pinchZoom, 1.0);
    double z = 0;
    f.child->GetTouchZoom(&z);
    EXPECT_EQ(z, 1.0);
    EXPECT_EQ(f.child->pinchOffsetX, 30.0);
}

TEST(DocumentControllerTest, UndoAndRedoTakeAStrokeBackAndForth) {
    ChildFixture f;
    f.MouseStroke(100, 160, 100);
    ASSERT_TRUE(f.Painted(130, 100));
    // OnUndo reports -1 here when there was nothing to undo, so the start value is a different
    // one.
    int kind = -2;
    EXPECT_NE(f.child->OnUndo(f.window, &kind), 0);
    EXPECT_NE(kind, -1);
    EXPECT_FALSE(f.Painted(130, 100));
    // The page's copy, which the next stroke draws against, followed the step.
    EXPECT_EQ(f.child->Page()->copy32.PixelGet(130, 100).a, 0);
    EXPECT_FALSE(f.child->CanUndo());
    EXPECT_TRUE(f.child->CanRedo());
    f.child->OnRedo(f.window, &kind);
    EXPECT_TRUE(f.Painted(130, 100));
    EXPECT_NE(f.child->Page()->copy32.PixelGet(130, 100).a, 0);
    EXPECT_TRUE(f.child->Page()->edited);
}

TEST(DocumentControllerTest, ANewPageStartsWithoutTheOldHistory) {
    ChildFixture f;
    f.MouseStroke(100, 160, 100);
    ASSERT_TRUE(f.child->CanUndo());
    // A stroke still in progress belongs to the old page too.
    f.MouseStroke(100, 160, 200, false);
    std::unique_ptr<CMangaEngine> other = AM()->CreateCore(64, 64, Layer32bpp, 300);
    // The raw pointer is taken first because SetCore receives ownership and leaves the unique_ptr
    // empty.
    CMangaEngine* page = other.get();
    f.child->SetCore(std::move(other));
    EXPECT_EQ(f.child->Page(), page);
    EXPECT_EQ(f.child->View()->Page(), page);
    EXPECT_FALSE(f.child->CanUndo());
    // The unreleased stroke has to end with the old page, otherwise its next move would draw into
    // the new one.
    EXPECT_FALSE(f.child->Event()->Brush().drawing);
    int kind = 0;
    EXPECT_EQ(f.child->OnUndo(f.window, &kind), 0);
    EXPECT_EQ(kind, -1);
    // A null page is ignored and the current one stays, so the controller keeps a page to work on.
    f.child->SetCore(nullptr);
    EXPECT_EQ(f.child->Page(), page);
}

TEST(DocumentControllerTest, ALayerEditRefreshesTheCopyAndMarksTheAreaAtTheLayersOffset) {
    ChildFixture f;
    CMangaLayer& layer = f.Layer();
    // The edited area starts at layer x 128, and the offset of -128 brings it to page x 0. The
    // dirty rectangle is therefore in page coordinates, while the copy is read at the layer's own
    // (140, 20).
    layer.prop.ofsx = -128;
    layer.img32.PixelSet(140, 20, Bpp32(0xFF102030));
    // Cleared so that the flag found set afterwards comes from LayerEdit.
    f.child->Page()->edited = false;
    CMangaAfter::LayerEdit(f.child->View(), &layer, 128, 0, 128, 128);
    EXPECT_EQ(f.child->Page()->copy32.PixelGet(140, 20).r, 0x10);
    ASSERT_FALSE(f.View().dirty.empty());
    EXPECT_EQ(f.View().dirty.back(), NRECT(0, 0, 128, 128));
    EXPECT_TRUE(f.child->Page()->edited);
    EXPECT_TRUE(layer.IsEdited());
}

TEST(DocumentControllerTest, ViewCacheTransformFollowsTheGesture) {
    ChildFixture f;
    f.View().OnResize(400, 300);
    CImage32& cache = f.child->GetViewCache(100, 80);
    EXPECT_EQ(cache.width, 100);
    EXPECT_EQ(f.child->viewCacheScale, 0.2);
    double scale, ox, oy;
    f.child->GetViewCacheMatrix(&scale, &ox, &oy);
    // The matrix undoes the cache scale, 1 / 0.2 = 5, and centres the enlarged cache in the client
    // area. Half of 100 by 80 times 5 is (250, 200), which is subtracted from the client centre
    // (200, 150).
    EXPECT_DOUBLE_EQ(scale, 5.0);
    EXPECT_DOUBLE_EQ(ox, 200 - 250);
    EXPECT_DOUBLE_EQ(oy, 150 - 200);
    f.Press(1, MarletChild::TouchFinger, 100, 100);
    f.Press(2, MarletChild::TouchFinger, 200, 100);
    f.Move(2, 220, 110, 40);
    f.child->GetViewCacheMatrix(&scale, &ox, &oy);
    // The midpoint of the two fingers moved from (150, 100) to (160, 105), and the cache is
    // shifted by the same (10, 5).
    EXPECT_DOUBLE_EQ(ox, 200 - 250 + 10);
    EXPECT_DOUBLE_EQ(oy, 150 - 200 + 5);
}

} // namespace
} // namespace kiln
