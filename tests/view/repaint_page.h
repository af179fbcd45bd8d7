#pragma once
// A view on a white page with one 32-bit layer and a stand-in window, for the repaint and
// navigation tests, with a grid of small squares of distinct colours to find on screen.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "engine/test_fonts.h"
#include "view/page_paint.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kiln::test {

constexpr TBpp32 kRepaintWhite = Bpp32(0xFFFFFFFF);
// Squares of kSquare page pixels every kSquareStep pixels, from kSquareStep / 2.
constexpr int kSquare = 16;
constexpr int kSquareStep = 48;

// Opaque, far from white and from each other.
inline TBpp32 SquareColour(int column, int row) {
    const int i = row * 16 + column;
    return TBpp32{uint8_t(30 + (i * 37) % 180), uint8_t(30 + (i * 71) % 180), uint8_t(30 + (i * 13) % 180),
                  255};
}

inline ::testing::AssertionResult NearColour(TBpp32 actual, TBpp32 expected, int tolerance = 12) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "%08X, expected about %08X", actual.Word(), expected.Word());
    return ::testing::AssertionFailure() << text;
}

struct RepaintFixture : ViewFixture {
    RepaintFixture(int pageW, int pageH, int clientW, int clientH)
        : ViewFixture(pageW, pageH, clientW, clientH) {
        // The rulers' labels: fixed fonts, released at exit.
        UseTestFonts();
        page.checkerBG = false;
        page.bgColor = kRepaintWhite;
        // A plain page: no grid over it.
        system.grid.shown = false;
        int index = 0;
        layer = page.AddLayer32(&index, false, false);
    }
    // The grid of squares over the page; columns and rows as many as fit.
    void PaintSquares() {
        for (int row = 0; SquareY(row) + kSquare <= page.height; ++row)
            for (int column = 0; SquareX(column) + kSquare <= page.width; ++column)
                FillRect(layer->img32, NRECT(SquareX(column), SquareY(row), kSquare, kSquare),
                         SquareColour(column, row));
        layer->OnUpdate();
    }
    static int SquareX(int column) { return kSquareStep / 2 + column * kSquareStep; }
    static int SquareY(int row) { return kSquareStep / 2 + row * kSquareStep; }
    // The back buffer's pixel under a page point.
    TBpp32 AtPage(double ix, double iy) {
        double cx = 0, cy = 0;
        view.ImageToClient(ix, iy, &cx, &cy);
        return view.BackBuffer().PixelGet(int(std::floor(cx)), int(std::floor(cy)));
    }

    CMangaLayer* layer = nullptr;
    FakeWindow window;
};

} // namespace kiln::test
