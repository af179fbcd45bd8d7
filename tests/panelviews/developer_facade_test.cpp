// The developer's private workspace: a fresh page, turns, crops, sizes and resolutions, the
// layer stack and its records, the layer properties and their undo, the level table's gamma.
#include "core/panelviews/developer_facade.h"

#include "core/base/view_window.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace kiln {
namespace {

TEST(DeveloperFacade, StartsWithOnePlainLayerAndNoHistoryGridOrRulers) {
    VOroveDuriro facade;
    EXPECT_EQ(facade.engine->width, 500);
    EXPECT_EQ(facade.engine->height, 700);
    ASSERT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_EQ(facade.GetLayerBpp(0), 32);
    EXPECT_FALSE(facade.CanUndo());
    // With an empty history Undo answers -1; otherwise it answers the kind of the record it took
    // back.
    EXPECT_EQ(facade.Undo(nullptr), -1);
    EXPECT_FALSE(facade.system->grid.shown);
    EXPECT_FALSE(facade.system->rulerShow);
    EXPECT_EQ(facade.control->bezier, 0);
    EXPECT_EQ(facade.navi->Surface().width, 128);
    EXPECT_EQ(facade.navi->Surface().height, 128);
}

TEST(DeveloperFacade, NewCanvasesClearTheHistoryAndKeepOrSetTheResolution) {
    VOroveDuriro facade;
    // Gives the history something that the new canvas has to drop.
    facade.AddLayer8();
    ASSERT_TRUE(facade.CanUndo());
    facade.CanvasNew(300, 200, 0);
    EXPECT_EQ(facade.engine->Dpi(), 600) << "0 means the default";
    EXPECT_EQ(facade.Undo(nullptr), -1);
    // CanvasNew1 and CanvasNew8 take no resolution, so a value other than the default is set first
    // to show that it is kept and not reset to 600.
    facade.CanvasNew(300, 200, 350);
    facade.CanvasNew1(40, 30);
    EXPECT_EQ(facade.engine->Dpi(), 350);
    EXPECT_EQ(facade.GetLayerBpp(0), 1);
    facade.CanvasNew8(40, 30);
    EXPECT_EQ(facade.GetLayerBpp(0), 8);
    EXPECT_EQ(facade.engine->width, 40);
}

TEST(DeveloperFacade, TurnsByCodeAndOtherCodesOnlyRecentre) {
    struct TCase {
        int code;
        int width;
        bool recorded;
    };
    // Codes 0 and 1 are quarter turns: the page of 500 x 700 becomes 700 wide. Codes 2 and 3 keep
    // the width but still take a record. Code 4 takes none.
    const TCase cases[] = {{0, 700, true}, {1, 700, true}, {2, 500, true}, {3, 500, true}, {4, 500, false}};
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.CanvasRotate(c.code);
        EXPECT_EQ(facade.engine->width, c.width) << c.code;
        EXPECT_EQ(facade.CanUndo(), c.recorded) << c.code;
        if (c.recorded) {
            EXPECT_EQ(facade.Undo(nullptr), int(UndoRotate)) << c.code;
        }
        // Holds for both ways here: after the undo of a recorded turn, and for the code that
        // changed nothing.
        EXPECT_EQ(facade.engine->width, 500) << c.code;
    }
    // Left and right are not the same turn: a marked corner ends at opposite corners.
    int corners[2][2] = {};
    for (int code : {0, 1}) {
        VOroveDuriro facade;
        facade.engine->LayerAt(0)->img32.PixelSet(0, 0, Bpp32(0xFF000000u));
        facade.CanvasRotate(code);
        const CImageTile32* image = &facade.engine->LayerAt(0)->img32;
        corners[code][0] = image->PixelGet(0, 499) == Bpp32(0xFF000000u);
        corners[code][1] = image->PixelGet(699, 0) == Bpp32(0xFF000000u);
    }
    EXPECT_NE(corners[0][0], corners[1][0]);
    EXPECT_NE(corners[0][1], corners[1][1]);
}

TEST(DeveloperFacade, AResizedCanvasHoldsTheOldPageAtTheAnchorAndUndoesWhole) {
    const TBpp32 ink = Bpp32(0xFF000000u);
    for (int anchor = 0; anchor < 9; ++anchor) {
        VOroveDuriro facade;
        facade.CanvasNew(4, 4, 600);
        facade.engine->LayerAt(0)->img32.PixelSet(0, 0, ink);
        facade.CanvasResize(8, 8, anchor);
        ASSERT_EQ(facade.engine->width, 8);
        // Anchors count row by row from the top left. The page grows by 4, so the old one moves by
        // 0, 2 or 4 in each direction: anchor 5 gives x = 4 and y = 2.
        const int x = anchor % 3 * 2, y = anchor / 3 * 2;
        EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(x, y), ink) << anchor;
        EXPECT_EQ(facade.Undo(nullptr), int(UndoCore)) << anchor;
        EXPECT_EQ(facade.engine->width, 4);
        EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(0, 0), ink) << anchor;
    }
}

TEST(DeveloperFacade, EachAddMakesItsKindWithItsLabel) {
    struct TCase {
        // A pointer to the member, so that one loop can call each of the seven commands.
        void (VOroveDuriro::*add)();
        int bpp;
        const char* label;
    };
    const TCase cases[] = {
        {&VOroveDuriro::AddLayer32, 32, "Layer Add (32bpp)"},
        {&VOroveDuriro::AddLayer1, 1, "Layer Add (1bpp)"},
        {&VOroveDuriro::AddLayer8, 8, "Layer Add (8bpp)"},
        {&VOroveDuriro::AddLayerMask, 8, "Layer Add (Mask)"},
        {&VOroveDuriro::AddLayerStencil, 8, "Layer Add (Stencil)"},
        {&VOroveDuriro::AddLayerFolder, 0, "Layer Add (Folder)"},
        {&VOroveDuriro::AddLayerText, -1, "Layer Add (Text)"},
    };
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        (facade.*c.add)();
        ASSERT_EQ(facade.engine->LayerCount(), 2) << c.label;
        // The new layer becomes the active one. A folder reports a depth of 0 and a text layer -1;
        // mask and stencil layers hold 8 bits.
        EXPECT_EQ(facade.GetLayerBpp(facade.engine->ActiveIndex()), c.bpp) << c.label;
        ASSERT_TRUE(facade.undo->NextUndo());
        EXPECT_EQ(facade.undo->NextUndo()->m_label, c.label);
    }
}

TEST(DeveloperFacade, OpacityIsUndoneOnTheLayerItChangedVisibilityTakesNoRecord) {
    VOroveDuriro facade;
    facade.AddLayer32();
    // Leaves one layer again, so the layer added next gets index 1.
    facade.CanvasNew(100, 100, 600);
    facade.AddLayer32();
    ASSERT_EQ(facade.engine->ActiveIndex(), 1);
    facade.undo->Clear();
    facade.SetLayerVisible(0, false);
    EXPECT_FALSE(facade.CanUndo());
    // The bottom layer changes while the top one is active: undo gives the bottom one back.
    facade.SetLayerAlpha(0, 40);
    facade.SetLayerAlpha(1, 90);
    // Records come back newest first: the top layer's 90 is undone before the bottom layer's 40,
    // and each goes to the layer it was taken from, whichever is active.
    EXPECT_EQ(facade.Undo(nullptr), int(UndoLayerProp));
    EXPECT_EQ(facade.GetLayerAlpha(1), 255);
    EXPECT_EQ(facade.Undo(nullptr), 18);
    EXPECT_EQ(facade.GetLayerAlpha(0), 255);
    EXPECT_EQ(facade.GetLayerAlpha(1), 255);
}

TEST(DeveloperFacade, MergingDownAtTheBottomOrARefusedPairLeavesNoRecord) {
    VOroveDuriro facade;
    // The only layer has nothing below it, so the stack stays as it is.
    facade.LayerMergeDown();
    EXPECT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_FALSE(facade.CanUndo());
    // A 32-bit layer does not merge into a 1-bit one.
    facade.CanvasNew1(50, 50);
    facade.AddLayer32();
    // Drops the record of adding the layer, so CanUndo answers for the merge alone.
    facade.undo->Clear();
    facade.LayerMergeDown();
    EXPECT_EQ(facade.engine->LayerCount(), 2);
    EXPECT_FALSE(facade.CanUndo());
    // The same steps over a 32-bit layer, where the merge is accepted: one layer is left and one
    // record taken.
    facade.CanvasNew(50, 50, 600);
    facade.AddLayer32();
    facade.undo->Clear();
    facade.LayerMergeDown();
    EXPECT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_TRUE(facade.CanUndo());
}

// Writes the mask directly and does not touch the outline, which has to be rebuilt by a caller
// that wants it drawn.
void SelectFacadeRect(VOroveDuriro& facade, int x, int y, int w, int h) {
    CImageTile8& mask = facade.engine->ActiveSelect()->m_image;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) mask.PixelSet(i, j, Bpp8(255));
}

TEST(DeveloperFacade, NewCanvasFromABitmapHoldsItsPixelsWithoutHistory) {
    VOroveDuriro facade;
    // An extra layer and a record, both of which must be gone after the bitmap is taken over.
    facade.AddLayer8();
    CImage32 bitmap;
    ASSERT_TRUE(bitmap.Resize(30, 20));
    bitmap.Fill(Bpp32(0xFFFFFFFFu));
    // The last pixel of the last row, so a copy that stops short or swaps the sides is noticed.
    bitmap.PixelSet(29, 19, Bpp32(0xFF102030u));
    facade.CanvasNew(nullptr, bitmap);
    EXPECT_EQ(facade.engine->width, 30);
    EXPECT_EQ(facade.engine->height, 20);
    ASSERT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(29, 19), Bpp32(0xFF102030u));
    EXPECT_FALSE(facade.CanUndo());
}

// Counts how often the view presents and ignores the pixels.
class FacadeAntsWindow : public CViewWindow {
public:
    void Present(const TWindowPixels&, const NRECT&) override { ++presents; }
    int presents = 0;
};

TEST(DeveloperFacade, AntsShowOnlyWithASelectionAndStepOnePhaseACall) {
    VOroveDuriro facade;
    facade.OnResize(200, 150);
    FacadeAntsWindow window;
    facade.view->UpdateView(&window);
    // The first full paint presents too, so later calls are measured against this count and not
    // against zero.
    const int repainted = window.presents;
    facade.OnAnts(&window);
    EXPECT_EQ(window.presents, repainted) << "nothing selected";

    SelectFacadeRect(facade, 200, 300, 60, 60);
    CMangaSelect* select = facade.engine->ActiveSelect();
    // The mask was filled directly, so the outline is taken from it here, before the view is
    // painted again.
    select->m_ants.GetRegion(&select->m_image);
    // The middle of the selection, 200 + 30 and 300 + 30. The whole square of 60 then fits in the
    // view of 200 x 150.
    facade.view->SetViewCenter(230, 330);
    facade.view->UpdateView(&window);
    CImage32 phases[2];
    for (CImage32& phase : phases) {
        const int before = window.presents;
        facade.OnAnts(&window);
        EXPECT_EQ(window.presents, before + 1);
        // Copied at once, because the next call draws its phase over the same bitmap.
        ASSERT_TRUE(phase.Copy(facade.view->CacheBitmap()));
    }
    EXPECT_FALSE(phases[0].IsSame(phases[1])) << "the next call draws the next phase";
}

TEST(DeveloperFacade, CropCutsToTheSelectionAndOnlyThenTakesARecord) {
    VOroveDuriro facade;
    facade.CanvasNew(300, 200, 600);
    // Without a selection the crop does nothing, not even an empty record.
    facade.CanvasCrop();
    EXPECT_EQ(facade.engine->width, 300);
    EXPECT_FALSE(facade.CanUndo()) << "nothing selected: no change, no record";

    const TBpp32 ink = Bpp32(0xFF0000FFu);
    // The selection starts at (40, 20), so this pixel lands at (5, 5) on the cropped page.
    facade.engine->LayerAt(0)->img32.PixelSet(45, 25, ink);
    SelectFacadeRect(facade, 40, 20, 50, 30);
    facade.CanvasCrop();
    EXPECT_EQ(facade.engine->width, 50);
    EXPECT_EQ(facade.engine->height, 30);
    EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(5, 5), ink);
    EXPECT_EQ(facade.Undo(nullptr), int(UndoCore));
    EXPECT_EQ(facade.engine->width, 300);
    EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(45, 25), ink);
}

TEST(DeveloperFacade, ResolutionScalesThePageAndUndoesSizeAndDpiTogether) {
    VOroveDuriro facade;
    facade.CanvasNew(100, 60, 600);
    CImageTile32& image = facade.engine->LayerAt(0)->img32;
    // Only columns 0 to 49 are painted. After halving they are columns 0 to 24, so 10 must be
    // black and 40 must not.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 50; ++x) image.PixelSet(x, y, Bpp32(0xFF000000u));
    facade.CanvasResolution(50, 30, 300);
    EXPECT_EQ(facade.engine->width, 50);
    EXPECT_EQ(facade.engine->height, 30);
    EXPECT_EQ(facade.engine->Dpi(), 300);
    // The black left half is still the left half.
    EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(10, 15), Bpp32(0xFF000000u));
    EXPECT_NE(facade.engine->LayerAt(0)->img32.PixelGet(40, 15), Bpp32(0xFF000000u));
    // One undo brings back both the size and the resolution, so they must be in the same record.
    EXPECT_EQ(facade.Undo(nullptr), int(UndoCore));
    EXPECT_EQ(facade.engine->width, 100);
    EXPECT_EQ(facade.engine->Dpi(), 600);
}

TEST(DeveloperFacade, OutOfRangeSizesAndAnchorsKeepAPageThatUndoesBack) {
    struct TCase {
        const char* name;
        void (*run)(VOroveDuriro&);
    };
    // A size of zero or below, an anchor past the last one, 8, and a resolution of zero.
    const TCase cases[] = {
        {"resize to nothing", [](VOroveDuriro& f) { f.CanvasResize(0, -5, 4); }},
        {"unknown anchor", [](VOroveDuriro& f) { f.CanvasResize(80, 80, 9); }},
        {"resample to nothing", [](VOroveDuriro& f) { f.CanvasResolution(0, 0, 0); }},
    };
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.CanvasNew(40, 30, 350);
        // The far corner is the first thing lost if a bad size cuts the page, so finding it again
        // shows that the undo restored everything.
        facade.engine->LayerAt(0)->img32.PixelSet(39, 29, Bpp32(0xFF000000u));
        c.run(facade);
        EXPECT_GE(facade.engine->width, 1) << c.name;
        EXPECT_GE(facade.engine->height, 1) << c.name;
        EXPECT_GT(facade.engine->Dpi(), 0) << c.name;
        // A command may refuse and leave no record. The page must then already be as it was, and
        // the checks below hold either way.
        if (facade.CanUndo()) facade.Undo(nullptr);
        EXPECT_EQ(facade.engine->width, 40) << c.name;
        EXPECT_EQ(facade.engine->Dpi(), 350) << c.name;
        EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(39, 29), Bpp32(0xFF000000u)) << c.name;
    }
}

TEST(DeveloperFacade, StackCommandsChangeTheStackWithTheirLabels) {
    struct TCase {
        const char* name;
        std::function<void(VOroveDuriro&)> run;
        int count;    // layers after it, from two 32-bit layers with the top one active
        int activeId; // id of the active layer after it, -1 not checked
        const char* label;
    };
    const TCase cases[] = {
        {"delete", [](VOroveDuriro& f) { f.DeleteLayer(); }, 1, -1, "Layer (Delete)"},
        {"duplicate", [](VOroveDuriro& f) { f.LayerDuplicate(); }, 3, -1, "Layer (Duplicate)"},
        {"lower", [](VOroveDuriro& f) { f.LayerLower(); }, 2, 1, "Layer (Inserts)"},
    };
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.AddLayer32();
        // Layers are followed by id, since an index says nothing about which layer moved.
        const int topId = facade.engine->ActiveLayer()->id;
        ASSERT_FALSE(facade.CanLayerUpper());
        ASSERT_TRUE(facade.CanLayerLower());
        c.run(facade);
        EXPECT_EQ(facade.engine->LayerCount(), c.count) << c.name;
        // Only the sign of activeId is used: it picks the lowering case, where the former top
        // layer must be at index 0 and able to move up again.
        if (c.activeId >= 0) {
            EXPECT_EQ(facade.engine->LayerAt(0)->id, topId) << c.name;
            EXPECT_TRUE(facade.CanLayerUpper()) << c.name;
        }
        ASSERT_TRUE(facade.undo->NextUndo()) << c.name;
        EXPECT_EQ(facade.undo->NextUndo()->m_label, c.label);
        facade.Undo(nullptr);
        EXPECT_EQ(facade.engine->LayerCount(), 2) << c.name;
        // After a delete this also shows that the layer comes back with its old id and not as a
        // new one.
        EXPECT_EQ(facade.engine->LayerAt(1)->id, topId) << c.name;
    }
}

TEST(DeveloperFacade, MergingAFolderMakesOneLayerAndAnotherLayerTakesNoRecord) {
    VOroveDuriro facade;
    facade.LayerMergeFolder();
    EXPECT_FALSE(facade.CanUndo()) << "a plain layer is no folder";
    facade.AddLayerFolder();
    const int folderId = facade.engine->ActiveLayer()->id;
    // Must come before the next layer is added: the new layer goes inside because the folder is
    // open, and so gets an indent of 1.
    facade.SetFolderOpen(facade.engine->ActiveIndex(), true);
    facade.AddLayer32();
    const int inner = facade.engine->ActiveIndex();
    ASSERT_EQ(facade.GetLayerIndent(inner), 1) << "the open folder takes the new layer";
    EXPECT_EQ(facade.GetLayerIndent(0), 0);
    // Looked up again by id, because adding the inner layer may have moved the folder.
    const int folder = facade.engine->FindLayerIndexByID(folderId);
    EXPECT_EQ(facade.GetLayerBpp(folder), 0);
    facade.engine->LayerAt(inner)->img32.PixelSet(3, 3, Bpp32(0xFF00FF00u));
    // The merge works on the active layer, and after the last add that is the inner one.
    facade.engine->SetActive(folder);
    facade.LayerMergeFolder();
    // Three layers become two: the folder and its content are replaced by one 32-bit layer that
    // holds the inner pixel, above the untouched bottom layer.
    ASSERT_EQ(facade.engine->LayerCount(), 2);
    EXPECT_EQ(facade.GetLayerBpp(1), 32);
    EXPECT_EQ(facade.engine->LayerAt(1)->img32.PixelGet(3, 3), Bpp32(0xFF00FF00u));
    EXPECT_EQ(facade.Undo(nullptr), int(UndoCore));
    EXPECT_EQ(facade.engine->LayerCount(), 3);
}

TEST(DeveloperFacade, RecordedPropertiesUndoToTheirOldValueVisibilityAndOpenDoNot) {
    struct TCase {
        const char* name;
        std::function<void(VOroveDuriro&, int)> set;
        // Each getter answers in text, so numbers, flags, colours and names are compared in the
        // same way. Most of them capture the text helper, which is why these are std::function and
        // not plain function pointers.
        std::function<std::wstring(const VOroveDuriro&, int)> get;
        bool recorded;
    };
    auto text = [](auto v) { return std::to_wstring(v); };
    const TCase cases[] = {
        {"alpha", [](VOroveDuriro& f, int i) { f.SetLayerAlpha(i, 17); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetLayerAlpha(i)); }, true},
        {"blend", [](VOroveDuriro& f, int i) { f.SetLayerBlend(i, 3); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetLayerBlend(i)); }, true},
        {"color", [](VOroveDuriro& f, int i) { f.SetLayerColor(i, Bpp32(0xFF123456u)); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetLayerColor(i).Word()); }, true},
        {"name", [](VOroveDuriro& f, int i) { f.SetLayerName(i, L"ink"); },
         [](const VOroveDuriro& f, int i) { return f.GetLayerName(i); }, true},
        {"clipping", [](VOroveDuriro& f, int i) { f.SetLayerClipping(i, true); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetLayerClipping(i)); }, true},
        {"lock alpha", [](VOroveDuriro& f, int i) { f.SetLayerLockAlpha(i, true); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetLayerLockAlpha(i)); }, true},
        {"effect", [](VOroveDuriro& f, int i) { f.SetLayerEffect(i, 1, 7); },
         [&](const VOroveDuriro& f, int i) {
             // Both values in one string, "1/7" after the setter, so undo and redo have to restore
             // them together.
             return text(f.GetLayerEffectType(i)) + L"/" + text(f.GetLayerEffectPx(i));
         },
         true},
        {"visible", [](VOroveDuriro& f, int i) { f.SetLayerVisible(i, false); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetLayerVisible(i)); }, false},
        {"folder open", [](VOroveDuriro& f, int i) { f.SetFolderOpen(i, !f.GetFolderOpen(i)); },
         [&](const VOroveDuriro& f, int i) { return text(f.GetFolderOpen(i)); }, false},
    };
    for (const TCase& c : cases) {
        // The bottom layer changes while the top one is active.
        VOroveDuriro facade;
        facade.AddLayer32();
        facade.undo->Clear();
        const std::wstring before = c.get(facade, 0);
        c.set(facade, 0);
        const std::wstring after = c.get(facade, 0);
        // A setter that changed nothing would make the undo check below pass without proving
        // anything.
        EXPECT_NE(after, before) << c.name;
        EXPECT_EQ(facade.CanUndo(), c.recorded) << c.name;
        if (!c.recorded) continue;
        // Every recorded property answers the same number: one kind of record serves them all.
        EXPECT_EQ(facade.Undo(nullptr), 18) << c.name;
        EXPECT_EQ(c.get(facade, 0), before) << c.name;
        // Redo must reach the same layer as well, although the top one is active.
        facade.Redo(nullptr);
        EXPECT_EQ(c.get(facade, 0), after) << c.name;
    }
}

TEST(DeveloperFacade, EffectsAndBlendsAreHeldToWhatExistsAndMasksReadBack) {
    VOroveDuriro facade;
    // The width is held between 1 and 10: 50 becomes 10 and -3 becomes 1.
    facade.SetLayerEffect(0, 2, 50);
    EXPECT_EQ(facade.GetLayerEffectPx(0), 10);
    facade.SetLayerEffect(0, 2, -3);
    EXPECT_EQ(facade.GetLayerEffectPx(0), 1);
    // The accepted effects above left records. With those gone, the three refused calls must leave
    // none.
    facade.undo->Clear();
    facade.SetLayerEffect(0, 3, 5);
    facade.SetLayerBlend(0, 20);
    facade.SetLayerBlend(0, -1);
    // An unknown effect is refused whole: the type stays at 2 and does not fall back to none.
    EXPECT_EQ(facade.GetLayerEffectType(0), 2);
    EXPECT_EQ(facade.GetLayerBlend(0), int(ModeNormal));
    EXPECT_FALSE(facade.CanUndo()) << "unknown effects and blends are refused";
    facade.AddLayerStencil();
    const int stencil = facade.engine->ActiveIndex();
    EXPECT_TRUE(facade.GetLayerMasking(stencil));
    // A stencil counts as masking, with type 1, while the plain bottom layer does not.
    EXPECT_EQ(facade.GetLayerMaskingType(stencil), 1);
    EXPECT_FALSE(facade.GetLayerMasking(0));
}

TEST(DeveloperFacade, GammaLeansByMidAndStaysFiniteAndPositive) {
    struct TCase {
        int black, mid, white;
        double gamma;
    };
    // With levels from 0 to 255 both 127 and 128 count as the middle and give exactly 1. Below it
    // gamma falls in step with mid, 64 giving 0.5 and 32 giving 0.25; above it gamma rises, with 3
    // at 192.
    const TCase cases[] = {
        {0, 64, 255, 0.5}, {0, 192, 255, 3.0}, {0, 128, 255, 1.0}, {0, 127, 255, 1.0}, {0, 32, 255, 0.25},
    };
    for (const TCase& c : cases) EXPECT_DOUBLE_EQ(VOroveDuriro::Gamma(c.black, c.mid, c.white), c.gamma);
    // Degenerate levels: mid at or below black, white + 1 = black, white below black.
    for (const auto& [black, mid, white] : {std::tuple{100, 100, 255}, std::tuple{100, 20, 255},
                                            std::tuple{100, 50, 99}, std::tuple{200, 10, 30}}) {
        // No exact value is asked for here, only one that can be used: a division by an empty
        // range, such as white + 1 - black = 0 for 100 and 99, would give infinity or no number at
        // all.
        const double gamma = VOroveDuriro::Gamma(black, mid, white);
        EXPECT_TRUE(std::isfinite(gamma) && gamma > 0.0)
            << black << " " << mid << " " << white << ": " << gamma;
    }
}

} // namespace
} // namespace kiln
