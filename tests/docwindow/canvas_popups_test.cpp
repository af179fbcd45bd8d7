// The canvas popup menus of a real document window: a still right click opens the tool's menu
// with the current ruler checked, a moved one or a view tool none; the items set the ruler state
// and tell the snap window; the division dialog's gutters reach the cut.
#include "app/document/panel_division_dialog.h"
#include "app/docwindow/canvas_popups.h"
#include "core/control/manga_align.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "mdi_child_fixture.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <string>
#include <vector>

namespace kiln {
namespace {

// Keeps the names of the calls in the order they came, so a test can compare the whole sequence
// and would notice a call too many as well as one missing.
class CFakeAlignPanel : public CAlignPanel {
public:
    void UpdateControl() override { calls.push_back("UpdateControl"); }
    void UpdateView() override { calls.push_back("UpdateView"); }
    std::vector<std::string> calls;
};

class CFakeDivisionDialog : public CPanelDivisionDialog {
public:
    // Hands out the choice even when confirm is false, so in the cancelled case the return value
    // alone tells the caller to leave the panel uncut.
    bool Execute(TPanelDivisionChoice& c) override {
        ++shown;
        c = choice;
        return confirm;
    }
    TPanelDivisionChoice choice;
    bool confirm = true;
    int shown = 0;
};

class CanvasPopupsTest : public MDIChildFixture {
protected:
    CanvasPopupsTest() { host.panels.FormAlign = &align; }
    // Open menus are closed and both rulers and the tool put back, so that one test's choice does
    // not reach the next. The first test depends on this: it right-clicks without picking a tool
    // and expects the brush menu.
    ~CanvasPopupsTest() override {
        for (QMenu* menu : window->findChildren<QMenu*>()) menu->close();
        Align().SetBrush(AlignBrushNone);
        Align().SetShape(AlignShapeNone);
        MangaTool()->SetBrushNormal();
    }

    static CMangaAlign& Align() { return *AM()->Align(); }
    // A right click on the canvas at page point (x, y); the release moved by (dx, 0).
    void RightClick(double x, double y, int dx = 0) {
        // The point is turned from page to canvas pixels before the offset is added, so dx counts
        // canvas pixels whatever the zoom. With dx at 0 no move event is sent at all, which makes
        // the click a still one.
        TDocCanvas* canvas = window->Canvas();
        const QPoint at = CanvasPoint(x, y);
        QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, at);
        if (dx) QTest::mouseMove(canvas, at + QPoint(dx, 0));
        QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, at + QPoint(dx, 0));
    }
    // Closed menus remain children of the window, hence the visibility check. Comparing the whole
    // list also shows that no second menu opened beside the expected one.
    std::vector<QString> OpenMenus() const {
        std::vector<QString> open;
        for (QMenu* menu : window->findChildren<QMenu*>())
            if (menu->isVisible()) open.push_back(menu->objectName());
        return open;
    }
    // Finds an item whether its menu is open or closed, which lets tests close a menu and trigger
    // the item afterwards. The result is null when the menu or the item does not exist.
    QAction* Item(const char* menu, const char* name) const {
        QMenu* m = window->findChild<QMenu*>(menu);
        return m ? m->findChild<QAction*>(name) : nullptr;
    }

    CFakeAlignPanel align;
};

TEST_F(CanvasPopupsTest, AStillRightClickWithTheBrushOpensItsMenuWithTheRulerChecked) {
    ShowPage(300, 200);
    Align().SetBrush(AlignBrushRadial);
    RightClick(150, 100);
    ASSERT_EQ(OpenMenus(), std::vector<QString>{"PopupMenuBrush"});
    const char* snaps[] = {"ItemSnapNone", "ItemSnapPara",   "ItemSnapXY",    "ItemSnapFour",
                           "ItemSnapRad",  "ItemSnapCircle", "ItemSnapCurve", "ItemSnap3D"};
    // This compares pointers, not text. It works because name is copied out of snaps itself, so
    // exactly the entry at index 4, ItemSnapRad, is expected to be checked.
    for (const char* name : snaps)
        EXPECT_EQ(Item("PopupMenuBrush", name)->isChecked(), name == snaps[4]) << name;
    EXPECT_EQ(Item("PopupMenuBrush", "ItemSnapRad")->text(), "Radial Snap");
    EXPECT_TRUE(Item("PopupMenuBrush", "ItemSnapCenter")->isEnabled());
    EXPECT_FALSE(Item("PopupMenuBrush", "ItemSnapWay")->isEnabled());
    // No panel frame on a raster page, and no dialog.
    EXPECT_FALSE(Item("PopupMenuBrush", "RowDivItem2")->isEnabled());
    EXPECT_FALSE(Item("PopupMenuBrush", "KomaDivItem2")->isEnabled());

    // The centre goes where the click was, in whole page pixels.
    Item("PopupMenuBrush", "ItemSnapCenter")->trigger();
    // The expected centre goes through the same page-to-canvas-to-page conversion as the click,
    // since a canvas point has whole coordinates and may not come back as exactly 150. The cast
    // then drops the fraction, and the check against 150 within 1 keeps the conversion itself
    // honest.
    const CVector2d clicked = PagePoint(CanvasPoint(150, 100));
    EXPECT_EQ(Align().centerX, int(clicked.x));
    EXPECT_EQ(Align().centerY, int(clicked.y));
    EXPECT_NEAR(clicked.x, 150, 1);
    // Neither opening the menu nor moving the centre asks the snap window to update.
    EXPECT_TRUE(align.calls.empty());
}

TEST_F(CanvasPopupsTest, CaptionsFollowTheLanguageAtEveryOpening) {
    ShowPage(300, 200);
    RightClick(150, 100);
    EXPECT_EQ(Item("PopupMenuBrush", "ItemSnapPara")->text(), "Parallel Snap");
    // Closed first so that the second right click is a new opening; the Japanese captions are
    // expected from that opening on.
    window->findChild<QMenu*>("PopupMenuBrush")->close();
    SetSLocale(kLanguageJapanese);
    RightClick(150, 100);
    EXPECT_EQ(Item("PopupMenuBrush", "ItemSnapPara")->text(), QString::fromUtf8("平行にスナップ"));
    EXPECT_EQ(Item("PopupMenuBrush", "ItemCurveSnapFixed")->text(),
              QString::fromUtf8("曲線スナップの全長を固定"));
    // The fixture's destructor does not touch the language, so it has to be set back here or later
    // caption checks would meet Japanese text.
    SetSLocale(kLanguageEnglish);
}

TEST_F(CanvasPopupsTest, AMovedClickOrAViewToolOpensNone) {
    ShowPage(300, 200);
    // One canvas pixel between press and release is already enough to keep the menu shut.
    RightClick(150, 100, 1);
    EXPECT_TRUE(OpenMenus().empty());
    MangaTool()->SetViewZoomIn();
    RightClick(150, 100);
    EXPECT_TRUE(OpenMenus().empty());
    // A tool with a menu of its own follows the view tool, showing that the tool was what held the
    // menu back and not the clicks before it.
    MangaTool()->SetMove();
    RightClick(150, 100);
    EXPECT_EQ(OpenMenus(), std::vector<QString>{"PopupMenuDiv"});
}

TEST_F(CanvasPopupsTest, SnapItemsSetTheRulerAndRefreshTheSnapWindow) {
    ShowPage(300, 200);
    // The handlers are called directly, without opening a menu. Three clicks leave three entries
    // in align.calls: UpdateControl for the curve, UpdateView for the parallel ruler and
    // UpdateControl for the grid.
    TCanvasPopups& popups = window->Popups();
    popups.ItemSnapBrushClick(AlignBrushCurve);
    EXPECT_EQ(Align().Brush(), AlignBrushCurve);
    popups.ItemSnapBrushClick(AlignBrushPara);
    EXPECT_EQ(Align().Brush(), AlignBrushPara);
    popups.ItemShapeClick(AlignShapeGrid);
    EXPECT_EQ(Align().Shape(), AlignShapeGrid);
    // The parallel ruler redraws only the strips.
    EXPECT_EQ(align.calls, (std::vector<std::string>{"UpdateControl", "UpdateView", "UpdateControl"}));

    // A selection tool brings up the shape menu, whose check mark must follow the grid set above
    // through the handler.
    MangaTool()->SetSelectRect();
    RightClick(150, 100);
    ASSERT_EQ(OpenMenus(), std::vector<QString>{"PopupMenuShape"});
    EXPECT_TRUE(Item("PopupMenuShape", "ItemShapeGrid")->isChecked());
    EXPECT_FALSE(Item("PopupMenuShape", "ItemShapeNone")->isChecked());
}

TEST_F(CanvasPopupsTest, RowDivisionCutsThePanelUnderTheClick) {
    ShowPage(300, 200);
    MangaTool()->SetMove();
    int index = -1;
    CMangaLayer* layer = Page().AddLayerVector(&index, false);
    // The panel starts at (20, 20) and is 261 by 160, so the click at (10, 10) misses it and the
    // one at (150, 100) lands inside.
    Page().AddVector(layer, 0)->SetFrameRect(20, 20, 261, 160, 1);
    // Off the panel the division items stay disabled.
    RightClick(10, 10);
    EXPECT_FALSE(Item("PopupMenuDiv", "RowDivItem3")->isEnabled());
    window->findChild<QMenu*>("PopupMenuDiv")->close();
    RightClick(150, 100);
    QAction* row = Item("PopupMenuDiv", "RowDivItem3");
    ASSERT_TRUE(row->isEnabled());
    window->findChild<QMenu*>("PopupMenuDiv")->close();
    // The item carries no position, so the cut has to use the point of the right click, which must
    // outlast the closing of the menu.
    row->trigger();
    ASSERT_EQ(layer->vectors.count(), 2);
    // Two rows: both parts as wide as the panel.
    EXPECT_EQ(layer->vectors[0]->m_box.width, 261);
    EXPECT_EQ(layer->vectors[1]->m_box.width, 261);
}

TEST_F(CanvasPopupsTest, TheDivisionDialogsGuttersReadAsWholeNumbers) {
    ShowPage(300, 200);
    CFakeDivisionDialog dialog;
    // The host gets the address of a local object, so the pointer is cleared at the end of the
    // test before the dialog goes away.
    host.divisionDialog = &dialog;
    MangaTool()->SetMove();
    // With gutters 4 and 3 a cell is (101 - 4) / 2 = 48 wide and (50 - 3) / 2 = 23 high, so the
    // second column starts at 100 + 48 + 4 = 152 and the second row at 100 + 23 + 3 = 126. Text
    // that is not a whole number counts as gutter 0: "4.5" gives 100 + 101 / 2 = 150 and "three"
    // gives 100 + 50 / 2 = 125.
    struct Case {
        const wchar_t* x;
        const wchar_t* y;
        // Where the second column and the second row start.
        int column2, row2;
    };
    // A panel 101 x 50 at (100, 100) in 2 x 2 cells; the remainder stays right and below.
    const Case cases[] = {
        {L"4", L"3", 152, 126},
        {L"4.5", L"3", 150, 125},
        {L"4", L"three", 152, 125},
    };
    for (const Case& c : cases) {
        // A new layer per case gives the click an uncut panel, so the count of 4 below comes from
        // this case's cut alone.
        int index = -1;
        CMangaLayer* layer = Page().AddLayerVector(&index, false);
        ASSERT_TRUE(layer);
        Page().AddVector(layer, 0)->SetFrameRect(100, 100, 101, 50, 1);
        RightClick(150, 120);
        ASSERT_EQ(OpenMenus(), std::vector<QString>{"PopupMenuDiv"});
        QAction* item = Item("PopupMenuDiv", "KomaDivItem3");
        ASSERT_TRUE(item->isEnabled());
        window->findChild<QMenu*>("PopupMenuDiv")->close();
        dialog.choice = {c.x, c.y, 2, 2, 1};
        item->trigger();
        ASSERT_EQ(layer->vectors.count(), 4);
        // The largest x and y among the four parts are the starts of the second column and row,
        // whatever order the cut stores the parts in.
        int column2 = 0, row2 = 0;
        for (int i = 0; i < 4; ++i) {
            column2 = std::max(column2, layer->vectors[i]->m_box.x);
            row2 = std::max(row2, layer->vectors[i]->m_box.y);
        }
        EXPECT_EQ(column2, c.column2) << testing::PrintToString(std::wstring(c.x));
        EXPECT_EQ(row2, c.row2) << testing::PrintToString(std::wstring(c.y));
    }
    // Cancelled, nothing is cut.
    dialog.confirm = false;
    const int before = Page().ActiveLayer()->vectors.count();
    window->Popups().KomaDivItemClick(0);
    EXPECT_EQ(Page().ActiveLayer()->vectors.count(), before);
    host.divisionDialog = nullptr;
}

} // namespace
} // namespace kiln
