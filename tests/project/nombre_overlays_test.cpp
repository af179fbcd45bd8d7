// Page numbers on pages: where a number of a given size goes for each position, side and offset,
// and the overlays a document gets, a spread page's two numbers included, rendered in an
// installed face.
#include "core/project/nombre_overlays.h"

#include "core/base/units.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/project/manga_project_view.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

constexpr int kNombreDpi = 300;

// Four pages from page 1 bound on the right: index 0 is a left page, index 1 a right one. Each
// holds the one guide, 18.2 x 25.7 cm finished.
CMangaProjectView NumberedBook() {
    CMangaProjectView project;
    project.SetPageNum(4);
    for (CMangaPage& page : project.pages) {
        page.filename = L"p.wqm";
        page.hasComicGuide = true;
        page.comicGuide.m_outerWidth = 18.2;
        page.comicGuide.m_outerHeight = 25.7;
        page.comicGuide.m_openOffset = 0.5;
    }
    return project;
}

struct TPlaced {
    bool drawn;
    int x, y;
};

TPlaced Place(const CMangaProjectView& project, int index, int w = 40, int h = 20) {
    TPlaced placed{};
    placed.drawn =
        NombrePosition(project, project.pages[size_t(index)], index, kNombreDpi, w, h, &placed.x, &placed.y);
    return placed;
}

TEST(NombrePosition, EachPositionOnLeftAndRightPages) {
    // Half the finished width and height at 300 dpi: 1074.8 and 1517.7 pixels.
    struct Case {
        int pos;
        int index;
        int x, y;
    };
    for (const Case& c : {Case{0, 0, -20, 1497}, Case{0, 1, -20, 1497},
                          // Outside: on the frame's left line on a left page, right line on a right one.
                          Case{1, 0, -1074, 1497}, Case{1, 1, 1034, 1497},
                          // Inside: at the binding.
                          Case{2, 0, 1034, 1497}, Case{2, 1, -1074, 1497},
                          // Hidden: at the binding, the top half the number's width above the centre.
                          Case{3, 0, 1034, -20}, Case{3, 1, -1074, -20}, Case{7, 0, 0, 0}}) {
        CMangaProjectView project = NumberedBook();
        project.style.nombrePos = c.pos;
        const TPlaced placed = Place(project, c.index);
        EXPECT_TRUE(placed.drawn);
        EXPECT_EQ(placed.x, c.x) << c.pos << " " << c.index;
        EXPECT_EQ(placed.y, c.y) << c.pos << " " << c.index;
    }
    // The centred number's bottom edge on the frame's bottom line, trunc(3035.4 x 0.5) below.
    const TPlaced centre = Place(NumberedBook(), 0);
    EXPECT_EQ(centre.y + 20, 1517);
}

TEST(NombrePosition, OffsetsAddUpTowardsTheBindingAndUpwardsButNotWhenHidden) {
    CMangaProjectView project = NumberedBook();
    project.style.nombreAdjustX = 5;
    project.style.nombreAdjustY = 3;
    for (CMangaPage& page : project.pages) page.nombreAdjustX = 2;
    // 7 mm are 82.7 pixels: right on the left page, left on the right page; 3 mm up are 35.4.
    EXPECT_EQ(Place(project, 0).x, 62);
    EXPECT_EQ(Place(project, 1).x, -102);
    EXPECT_EQ(Place(project, 0).y, 1462);
    project.style.nombrePos = 3;
    EXPECT_EQ(Place(project, 0).x, 1034);
    EXPECT_EQ(Place(project, 0).y, -20);
    // A page's own position wins over the project's.
    project.pages[0].nombrePos = 0;
    EXPECT_EQ(Place(project, 0).x, 62);
}

TEST(NombrePosition, NoNumberWithoutOneGuideOrWhenSwitchedOff) {
    CMangaProjectView project = NumberedBook();
    project.pages[0].hasComicGuide = false;
    project.pages[1].nombreDisabled = true;
    for (int index : {0, 1}) {
        const TPlaced placed = Place(project, index);
        EXPECT_FALSE(placed.drawn);
        EXPECT_EQ(placed.x, 0);
        EXPECT_EQ(placed.y, 0);
    }
}

class NombreOverlays : public ::testing::Test {
protected:
    NombreOverlays() {
        fonts.ListUpFonts(false);
        document.width = 2480;
        document.height = 3508;
        document.SetDpi(kNombreDpi);
    }
    // The overlay's place relative to the centre it was put around.
    void ExpectAt(int overlay, int index, int centreX) {
        const COverlayImage* image = document.overlayPart->Overlay(overlay);
        ASSERT_NE(image, nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(
            NombrePosition(book, book.pages[1], index, kNombreDpi, image->Width(), image->Height(), &x, &y));
        EXPECT_EQ(image->ofsX, x + centreX) << overlay;
        EXPECT_EQ(image->ofsY, y + document.height / 2) << overlay;
    }

    CFontList fonts;
    CMangaEngine document{nullptr, nullptr};
    CMangaProjectView book = NumberedBook();
};

TEST_F(NombreOverlays, ANumberReplacesTheOverlaysAndIsInkOnlyWhereTheDigitsAre) {
    ASSERT_GT(fonts.FontNum(), 0) << "no installed font";
    document.overlayPart->AddOverlay();
    document.overlayPart->AddOverlay();
    SetNombre(book, book.pages[1], fonts, 1, document);
    ASSERT_EQ(document.overlayPart->OverlayNum(), 1);
    ExpectAt(0, 1, document.width / 2);
    // 14 points at 300 dpi: the digit "2" is about 58 pixels tall.
    EXPECT_GT(document.overlayPart->Overlay(0)->Height(), 30);
    ClearNombre(document);
    EXPECT_EQ(document.overlayPart->OverlayNum(), 0);
}

TEST_F(NombreOverlays, ASpreadPageCarriesBothNumbersOfItsOpeningUnlessDisabled) {
    ASSERT_GT(fonts.FontNum(), 0) << "no installed font";
    // Index 1 (page 2, right) holds the opening with index 2 (page 3, left).
    book.pages[1].spread = true;
    SetNombre(book, book.pages[1], fonts, 1, document);
    ASSERT_EQ(document.overlayPart->OverlayNum(), 2);
    const int l = int(Cm2Pixel(0.5, kNombreDpi)) + int(Cm2Pixel(18.2, kNombreDpi) * 0.5);
    ExpectAt(0, 1, document.width / 2 + l);
    ExpectAt(1, 2, document.width / 2 - l);

    book.pages[1].nombreDisabled = true;
    SetNombre(book, book.pages[1], fonts, 1, document);
    EXPECT_EQ(document.overlayPart->OverlayNum(), 0);
    // A spread page alone in its row has no opening to number.
    book.pages[1].nombreDisabled = false;
    book.pages.resize(2);
    book.pages[1].spread = false;
    book.pages[0].spread = true;
    SetNombre(book, book.pages[0], fonts, 0, document);
    EXPECT_EQ(document.overlayPart->OverlayNum(), 0);
}

} // namespace
} // namespace kiln
