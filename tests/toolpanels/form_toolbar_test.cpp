/*
 * Drives the tool bar with direct calls and synthetic mouse and key events, then checks the
 * current tool, the host's log and the pixels the bar has drawn. One recorder stands in for
 * several panels and writes to the same log as the host, so the log shows the order in which a
 * tool choice refreshes them. The current tool is reached through the global MangaTool(), so the
 * tests set up the tool they start from before judging a change. The last test needs no tool bar
 * and checks the picture store the bar is built with.
 */
#include "app/i18n/message_tables.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/form_toolbar.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "panel_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

namespace kiln {
namespace {

// Each fake panel notes its calls in the host's log.
struct CLoggedPanels : CBrushPanel, CSnapView, CToolControlPanel, CBrushControlPanel {
    // Keeps a reference to the log and no copy, so the log must outlive this object. Sharing it
    // lets panel entries fall between entries such as EndFloating, which no method here writes.
    explicit CLoggedPanels(std::vector<std::string>& log) : m_log(log) {}
    void FormResize() override {}
    void UpdateView() override { m_log.push_back("options.UpdateView"); }
    void ChangeMode() override { m_log.push_back("brush.ChangeMode"); }
    void UpdateSnapView() override { m_log.push_back("snap.UpdateSnapView"); }
    void EnableDisable() override { m_log.push_back("options.EnableDisable"); }
    void UpdatePanel() override { m_log.push_back("options.UpdatePanel"); }
    void UpdateToolView() override { m_log.push_back("options.UpdateToolView"); }
    void SetToolCaption(const std::wstring& caption) override {
        // Narrows the caption one character at a time, which keeps the text only for plain ASCII
        // such as "Fill Rect".
        m_log.push_back("options.SetToolCaption " + std::string(caption.begin(), caption.end()));
    }
    void SetFillWidth() override {}
    void UntickPressure() override {}
    void StartTimer() override {}
    void UpdateBrushSize() override { m_log.push_back("size.UpdateBrushSize"); }
    void InitBrush() override { m_log.push_back("size.InitBrush"); }
    // The two overloads leave different entries, so a refresh of one row cannot pass for a refresh
    // of the whole caption in a log comparison.
    void UpdateCaption(int row) override { m_log.push_back("size.UpdateCaption " + std::to_string(row)); }
    void UpdateCaption() override { m_log.push_back("size.UpdateCaption"); }
    std::vector<std::string>& m_log;
};

class ToolbarTest : public PanelFixture {
protected:
    // host belongs to the base class and is complete before logged binds to its log. The members
    // are then built in the order of their declaration, so pictures and logged must stay above
    // toolbar.
    ToolbarTest() : logged(host.log), toolbar(host, pictures, drawing) {
        host.panels.FormBrush = &logged;
        host.panels.FormControl = &logged;
        host.panels.FormBrushControl = &logged;
        toolbar.SetSnapView(&logged);
        toolbar.FormCreate();
        // Whatever creation logged is dropped, so a test can compare the whole log with just the
        // calls it caused.
        host.log.clear();
    }
    // Sends the press without a release, so whatever a test sees afterwards was done by the press
    // itself.
    void Press(Qt::MouseButton button, int x, int y) {
        QTest::mousePress(&toolbar, button, Qt::NoModifier, QPoint(x, y));
    }
    // A move with no button held, delivered straight: QTest's first move of a process can be
    // swallowed by the offscreen platform when the cursor has never been anywhere.
    void Hover(int x, int y) {
        // The position is local to the bar; the event also needs the matching global point, which
        // is mapped from it.
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, toolbar.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&toolbar, &move);
    }

    TFormResource pictures;
    CLoggedPanels logged;
    TFormToolbar toolbar;
};

TEST_F(ToolbarTest, AToolChoiceRefreshesThePanelsInOrder) {
    toolbar.SetActiveTool(4, false);
    EXPECT_TRUE(MangaTool()->IsFillRect());
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"EndFloating", "options.UpdateToolView", "brush.ChangeMode",
                                        "snap.UpdateSnapView", "options.EnableDisable", "options.UpdatePanel",
                                        "options.UpdateView", "size.InitBrush", "options.UpdateView",
                                        "size.UpdateCaption", "options.SetToolCaption Fill Rect"}));
    EXPECT_EQ(toolbar.ToolCaption(), L"Fill Rect");
    // kToolCount is one past the last index and -1 one before the first. Both must be turned away
    // before anything happens: not even EndFloating is logged, and the fill rectangle stays
    // chosen.
    for (int index : {kToolCount, -1}) {
        host.log.clear();
        toolbar.SetActiveTool(index, false);
        EXPECT_TRUE(host.log.empty()) << index;
        EXPECT_TRUE(MangaTool()->IsFillRect());
    }
}

// Tool 24 is chosen by hand, so it becomes the manual tool. The eraser is then set behind the
// bar's back, and SetActiveToolAuto accepts it as current without overwriting ManualTool.
TEST_F(ToolbarTest, AutomaticChoicesKeepTheManualTool) {
    toolbar.SetActiveTool(24, false);
    MangaTool()->SetBrushEraser();
    toolbar.SetActiveToolAuto();
    EXPECT_TRUE(MangaTool()->IsBrushErase());
    EXPECT_TRUE(toolbar.ManualTool.IsViewMove());
    // Copy takes its argument's state into the current tool, so this puts the view move tool back.
    // SetActiveTool without an index then works from the tool that is already set.
    MangaTool()->Copy(&toolbar.ManualTool);
    toolbar.SetActiveTool();
    EXPECT_TRUE(MangaTool()->IsViewMove());
}

// A button's tip names its tool and the key the artist bound to it, whatever that key is now.
TEST_F(ToolbarTest, TipsNameTheToolAndItsKey) {
    EXPECT_EQ(toolbar.ToolTipText(0), QString::fromStdWString(ToolbarStr(0))) << "no keys known";
    QWidget main;
    auto* brush = new QAction(&main);
    brush->setObjectName(QStringLiteral("ActionToolBrush"));
    brush->setShortcut(QKeySequence(Qt::Key_B));
    host.mainWidget = &main;
    // The key comes from the QAction named ActionToolBrush found through the host's main widget,
    // which is why the same call gave the bare name before that widget was set.
    EXPECT_EQ(toolbar.ToolTipText(0), QString::fromStdWString(ToolbarStr(0)) + QStringLiteral(" (B)"));
    // The tip is asked for again after rebinding, with no call to tell the bar, so the shortcut
    // must be read afresh at each request.
    brush->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_P));
    EXPECT_EQ(toolbar.ToolTipText(0), QString::fromStdWString(ToolbarStr(0)) + QStringLiteral(" (Shift+P)"));
    EXPECT_EQ(toolbar.ToolTipText(1), QString::fromStdWString(ToolbarStr(1))) << "an unbound tool";
    // main is a local and dies at the end of the test while the host lives on in the fixture, so
    // the pointer is cleared first.
    host.mainWidget = nullptr;
}

// Starts like the automatic choice test, but one call to RestoreManualTool replaces the copy and
// the second SetActiveTool. ManualTool must keep its own value while being restored from.
TEST_F(ToolbarTest, TheManualToolComesBackWhole) {
    toolbar.SetActiveTool(24, false);
    MangaTool()->SetBrushEraser();
    toolbar.SetActiveToolAuto();
    toolbar.RestoreManualTool();
    EXPECT_TRUE(MangaTool()->IsViewMove());
    EXPECT_TRUE(toolbar.ManualTool.IsViewMove());
}

// Compares addresses and not settings: the stroke must point at the control's own brush, so that
// later changes to that brush reach it. Tool 1 selects the eraser, 3 the stamp and 0 the normal
// brush.
TEST_F(ToolbarTest, TheStrokeTakesTheBrushOfTheTool) {
    CMangaControl& control = *AM()->Control();
    toolbar.SetActiveTool(1, false);
    EXPECT_EQ(control.stroke.Info(), &control.eraser);
    toolbar.SetActiveTool(3, false);
    EXPECT_EQ(control.stroke.Info(), &control.stamp);
    toolbar.SetActiveTool(0, false);
    EXPECT_EQ(control.stroke.Info(), control.brushNormal);
}

// Buttons are 24 pixels wide and high and run in two columns, row by row: x 24 in the top row is
// the second tool, y 24 in the left column the third.
TEST_F(ToolbarTest, PressesChooseByTheHitRuleAndOnlyWithTheLeftButton) {
    Press(Qt::LeftButton, 24, 0);
    EXPECT_TRUE(MangaTool()->IsBrushErase());
    Press(Qt::LeftButton, 0, 24);
    EXPECT_TRUE(MangaTool()->IsBrushDot());
    // Both presses land just past the grid: 48 = 2 x 24 is right of the second column, and 312 =
    // 13 x 24 is below the thirteenth row. The dot brush chosen before must survive them.
    Press(Qt::LeftButton, 48, 10);
    Press(Qt::LeftButton, 0, 312);
    EXPECT_TRUE(MangaTool()->IsBrushDot());
    host.log.clear();
    // A right press still settles floating work but chooses nothing.
    Press(Qt::RightButton, 0, 0);
    EXPECT_EQ(host.log, std::vector<std::string>{"EndFloating"});
    EXPECT_TRUE(MangaTool()->IsBrushDot());
    // A cancelled transform question keeps the tool.
    host.endFloatingAnswer = false;
    Press(Qt::LeftButton, 0, 0);
    EXPECT_TRUE(MangaTool()->IsBrushDot());
}

TEST_F(ToolbarTest, SizeAndFocusFrame) {
    EXPECT_EQ(toolbar.width(), 50);
    EXPECT_EQ(toolbar.height(), TFormToolbar::kStatusHeight + 314);
    toolbar.SetActiveTool(3, false);
    const int x = ToolButtonX(3);
    const int y = ToolButtonY(3);
    // The frame is sampled on the top edge and on the right edge, x + 23 being the last column of
    // a 24-pixel button.
    EXPECT_EQ(toolbar.Surface().PixelGetNC(x + 2, y).Word(), TFormToolbar::kFocusColour);
    EXPECT_EQ(toolbar.Surface().PixelGetNC(x + 23, y + 10).Word(), TFormToolbar::kFocusColour);
    // No frame around the other buttons.
    EXPECT_NE(toolbar.Surface().PixelGetNC(ToolButtonX(0) + 2, ToolButtonY(0)).Word(),
              TFormToolbar::kFocusColour);
    // Every tool has a picture: the bar is not blank where the icons stand.
    const TBpp32 panel = AM()->System()->FormColor();
    // Counts the pixels that differ from the panel colour in the inner 16 x 16 of each button,
    // offsets 4 to 19, which keeps the focus frame out of the count. The limit is a total over the
    // bar and amounts to more than 20 of 256 pixels a button on average.
    int inked = 0;
    for (int i = 0; i < kToolCount; ++i)
        for (int py = 4; py < 20; ++py)
            for (int px = 4; px < 20; ++px)
                inked += toolbar.Surface().PixelGetNC(ToolButtonX(i) + px, ToolButtonY(i) + py) != panel;
    EXPECT_GT(inked, kToolCount * 20);
}

// The mask is stored in cells of 128 pixels that hold either a tile or one flat value. Leaving the
// pen turns uniform tiles into flat cells and builds the outline, which stays empty until then.
TEST_F(ToolbarTest, LeavingTheSelectionPenOptimisesTheMaskAndRebuildsTheOutline) {
    OpenDocument();
    toolbar.SetActiveTool(21, false);
    EXPECT_TRUE(AM()->System()->selectPenActive);
    CMangaSelect* select = document->PageRef().ActiveSelect();
    ASSERT_NE(select, nullptr);
    ASSERT_GE(select->m_image.Width(), 50);
    ASSERT_TRUE(select->m_ants.data.empty());
    // The pen paints a whole 128-pixel cell and part of another.
    for (int y = 0; y < 256; ++y)
        for (int x = 10; x < 256; ++x) select->m_image.PixelSet(x, y, TBpp8{255});
    // The painted cell must own a tile at this point, or finding none later would not show that
    // leaving the pen removed it. Cell (1, 1) spans 128 to 255 both ways and is all 255, while
    // cell (0, 0) lacks x 0 to 9 and is mixed.
    ASSERT_NE(select->m_image.Tile(1, 1), nullptr);
    toolbar.SetActiveTool(0, false);
    EXPECT_FALSE(AM()->System()->selectPenActive);
    // The uniform cell became flat, the partial one kept its tile, and the outline was built.
    EXPECT_EQ(select->m_image.Tile(1, 1), nullptr);
    // The value has to survive the loss of the tile, so the flat entry carries the 255 that was
    // painted.
    EXPECT_EQ(select->m_image.Flat(1, 1), TBpp8{255});
    EXPECT_NE(select->m_image.Tile(0, 0), nullptr);
    EXPECT_FALSE(select->m_ants.data.empty());
    // The brush again leaves the selection alone.
    select->m_ants.data.clear();
    // The brush is already the current tool, so no pen is being left. The outline was emptied by
    // hand just before, and a rebuild would show as data in it.
    toolbar.SetActiveTool(0, false);
    EXPECT_TRUE(select->m_ants.data.empty());
}

TEST_F(ToolbarTest, HoveringAnotherButtonDrawsItAtHalfOpacity) {
    toolbar.SetActiveTool(0, false);
    // Sums how far the green channel is below 255 over one button: a picture drawn at half opacity
    // is lighter and gives a smaller sum, and an untouched button gives the same sum again.
    const auto ink = [this](int index) {
        int sum = 0;
        for (int y = 0; y < kToolButtonSide; ++y)
            for (int x = 0; x < kToolButtonSide; ++x)
                sum += 255 - toolbar.Surface().PixelGetNC(ToolButtonX(index) + x, ToolButtonY(index) + y).g;
        return sum;
    };
    const int plainOther = ink(5);
    const int plainCurrent = ink(0);
    Hover(ToolButtonX(5) + 10, ToolButtonY(5) + 10);
    EXPECT_EQ(toolbar.HoverIndex, 5);
    EXPECT_LT(ink(5), plainOther);
    // Moving on to the current tool's button must undo the faded drawing of button 5 and leave the
    // current button at full strength, so both sums return to their first values exactly.
    Hover(ToolButtonX(0) + 10, ToolButtonY(0) + 10);
    EXPECT_EQ(ink(0), plainCurrent);
    EXPECT_EQ(ink(5), plainOther);
}

TEST_F(ToolbarTest, KeysGoOnToTheDocument) {
    OpenDocument();
    const uint32_t before = document->Document().KeyTick();
    // Lets the clock move on, so that a tick taken at the key release can differ from the one read
    // above.
    QThread::msleep(5);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&toolbar, &release);
    EXPECT_NE(document->Document().KeyTick(), before);
}

TEST(FormResource, EveryPictureOfTheStoreIsThereAtItsSize) {
    TestApp();
    const TFormResource pictures;
    for (int i = 0; i < kToolCount; ++i) {
        const CImage32& picture = pictures.Picture(ToolPictureName(i));
        EXPECT_EQ(picture.width, 24) << ToolPictureName(i);
        EXPECT_EQ(picture.height, 24) << ToolPictureName(i);
    }
    struct Size {
        const char* name;
        int width, height;
    };
    for (const Size& s :
         {Size{"ImageNone", 24, 22}, Size{"ImageViewZoomIn", 24, 24}, Size{"ImageAlignBrush3D", 18, 18},
          Size{"ImageAlignShapeMm", 18, 18}, Size{"ImageGear18", 18, 18}, Size{"ImageGear12", 12, 12},
          Size{"ImageGear10", 10, 10}}) {
        // Width and height are checked apart because ImageNone is not square: 24 by 22.
        EXPECT_EQ(pictures.Picture(s.name).width, s.width) << s.name;
        EXPECT_EQ(pictures.Picture(s.name).height, s.height) << s.name;
    }
    // Grey pictures: the coverage in red, the grey in green, nothing in blue.
    const CImage32& brush = pictures.Picture("ImageBrushBrush");
    int covered = 0;
    for (int y = 0; y < brush.height; ++y)
        for (int x = 0; x < brush.width; ++x) {
            // Each comparison adds 0 or 1, so this counts the pixels that are more than half
            // covered.
            covered += brush.PixelGetNC(x, y).r > 128;
            EXPECT_EQ(brush.PixelGetNC(x, y).b, 0);
        }
    EXPECT_GT(covered, 20);
    // An unknown name yields a picture one pixel wide, so a caller always has something to read
    // and a wrong name shows up as a wrong size.
    EXPECT_EQ(pictures.Picture("NoSuchPicture").width, 1);
}

} // namespace
} // namespace kiln
