#pragma once
// A page of six layers in a layer list of 234 x 250 (rows of 40, English texts, the test fonts),
// with icons the test makes, a recording window and scroll bar. Bottom to top:
//   0 "Paper" 8-bit                  row 5, the bottom row
//   1 "Ink"   1-bit in G             row 4, depth 2
//   2 "Clip"  32-bit in G, clipped   row 3, depth 2, indented 50
//   3 "G"     folder in F            row 2, depth 1
//   4 "F"     folder                 row 1
//   5 "Red"   32-bit, filled red     row 0, active
#include "core/base/key_state.h"
#include "core/control/manga_system.h"
#include "core/control/ui_values.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/panelviews/manga_view_layer.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "engine/page_builder.h"
#include "engine/test_fonts.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kiln::test {

inline constexpr TBpp32 kKeyBlue = Bpp32(0xFF0000FF);
inline constexpr TBpp32 kListGrey = Bpp32(0xFF808080);
inline constexpr TBpp32 kListLine = Bpp32(0xFF202020);

// A square of the colour with pure-blue key pixels on its left column.
inline CImage32 TestIcon(int w, int h, uint32_t colour) {
    CImage32 icon(w, h);
    icon.Fill(Bpp32(colour));
    for (int y = 0; y < h; ++y) icon.PixelSet(0, y, kKeyBlue);
    return icon;
}

struct TTestIcons {
    std::array<CImage32, CMangaViewLayer::kLayerIcons> layer;
    std::array<CImage32, CMangaViewLayer::kPinIcons> pins;
    CImage32 gear, draft, lock, clip, folderOpen, folderClosed;

    TTestIcons() {
        for (size_t i = 0; i < layer.size(); ++i)
            layer[i] = TestIcon(11, 11, 0xFF102030 + uint32_t(i) * 0x101010);
        pins[0] = TestIcon(16, 40, 0xFFFFA000);
        pins[1] = TestIcon(16, 40, 0xFFE8E8E8);
        gear = CImage32(18, 18);
        gear.Fill(Bpp32(0xFF808080));
        draft = TestIcon(12, 12, 0xFF00C0C0);
        lock = TestIcon(9, 14, 0xFF00FF00);
        clip = TestIcon(9, 10, 0xFF00FF00);
        folderOpen = TestIcon(41, 41, 0xFFF0D060);
        folderClosed = TestIcon(41, 41, 0xFFC09020);
    }
    // Every icon but the gear.
    void HandTo(CMangaViewLayer& list) const {
        for (int i = 0; i < CMangaViewLayer::kLayerIcons; ++i) list.SetLayerIcon(&layer[size_t(i)], i);
        for (int i = 0; i < CMangaViewLayer::kPinIcons; ++i) list.SetPinIcon(&pins[size_t(i)], i);
        list.SetDraftIcon(&draft);
        list.SetLockIcon(&lock);
        list.SetClipIcon(&clip);
        list.SetFolderIcon(&folderOpen, 0);
        list.SetFolderIcon(&folderClosed, 1);
    }
};

// Builds the six layers with their thumbnails.
inline void BuildSixLayers(CMangaEngine& page) {
    BuildStack(page,
               {{Layer8bpp, 1, -1, L"Paper"},
                {Layer1bpp, 2, 20, L"Ink"},
                {Layer32bpp, 3, 20, L"Clip"},
                {LayerFolder, 20, 10, L"G"},
                {LayerFolder, 10, -1, L"F"},
                {Layer32bpp, 4, -1, L"Red"}},
               234, 250);
    page.LayerAt(2)->prop.clipping = true;
    page.LayerAt(5)->img32.Fill(Bpp32(0xFFFF0000));
    page.ResizeLayerThumb();
    for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->OnUpdate();
}

class LayerListTest : public ::testing::Test {
protected:
    static constexpr int kTop = 24;

    void SetUp() override {
        UseTestFonts();
        previousLocale = SLocale();
        SetSLocale(kLanguageEnglish);
        KeyEventClear();
        SetUIMag(1.0);
        BuildSixLayers(page);
        canvas.Initialize(&page);
        MakeList(list);
    }
    void TearDown() override {
        KeyEventClear();
        SetUIMag(1.0);
        SetDebugLayerID(false);
        SetSLocale(previousLocale);
    }
    // A list as the panel sets one up, sized and painted.
    void MakeList(CMangaViewLayer& view, int height = 250) {
        view.Initialize(&bar, kTop);
        icons.HandTo(view);
        view.OnResize(&window, &canvas, 234, height);
        view.UpdateView(&window, &canvas);
    }
    void Paint() { list.UpdateView(&window, &canvas); }
    TBpp32 At(int x, int y) const { return list.Surface().PixelGet(x, y); }
    // A move there, then a press, as the panel forwards them.
    int Press(int x, int y, TButtonType button = ButtonLeft) {
        list.OnMouseMove(&canvas, x, y);
        return list.OnMouseDown(&window, &canvas, x, y, button, &event);
    }
    int Release(int x, int y) {
        list.OnMouseMove(&canvas, x, y);
        event = CMangaViewLayerEvent{};
        return list.OnMouseUp(&window, &canvas, &undo, x, y, ButtonLeft, &event);
    }

    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView canvas;
    CMangaUndo undo;
    FakeWindow window;
    FakeScrollBar bar;
    TTestIcons icons;
    CMangaViewLayer list;
    CMangaViewLayerEvent event;
    int previousLocale = 0;
};

} // namespace kiln::test
