#include "app/docwindow/doc_canvas.h"
#include "app/toolpanels/form_brush_size_list.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/tick.h"
#include "core/brush/brush_list_file.h"
#include "panel_fixture.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QStatusBar>

namespace kiln {
namespace {

uint32_t g_sizeWindowNow = 0;
uint32_t SizeWindowNow() {
    return g_sizeWindowNow;
}

class BrushControlTest : public PanelFixture {
protected:
    BrushControlTest() {
        NSetTickSource(&SizeWindowNow);
        g_sizeWindowNow = 100'000;
        std::vector<CBrushInfo> brushes(2);
        brushes[0].name = L"Pen";
        brushes[0].size = brushes[0].registeredSize = 20;
        brushes[1].name = L"Marker";
        brushes[1].size = brushes[1].registeredSize = 8;
        EXPECT_TRUE(SaveBrush(host.folder / "brush.xml", brushes, {}, 0));
        tools = std::make_unique<CToolPanelSet>(host, drawing);
        host.panels.FormBrush = &tools->Brush();
        host.panels.FormBrushControl = &tools->BrushControl();
        tools->StartUp();
        window().move(400, 300);
    }
    ~BrushControlTest() override {
        tools.reset();
        NSetTickSource(nullptr);
    }
    TFormBrushControl& window() { return tools->BrushControl(); }
    TFormBrushSize& picker() { return tools->BrushSize(); }
    CBrushInfo& pen() { return tools->Brush().Brushes()[0]; }
    QString Status() { return window().StatusBar->currentMessage(); }

    void Press(QPoint at) { QTest::mousePress(&window(), Qt::LeftButton, Qt::NoModifier, at); }
    // A move with the button held, delivered straight so that no platform pointer bookkeeping
    // gets between.
    void Drag(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, window().mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window(), &move);
    }
    // The button comes up with the pointer at a screen place (over the picker or not); the window
    // still holds the pointer, as it has since the press.
    void ReleaseAtScreen(QPoint global) {
        QCursor::setPos(global);
        QTest::mouseRelease(&window(), Qt::LeftButton, Qt::NoModifier, window().mapFromGlobal(global));
    }
    // The centre of a cell of the picker, on the screen.
    QPoint Cell(int column, int row) {
        const CMangaBrushSizeView& grid = picker().View();
        return picker().mapToGlobal(
            QPoint(column * grid.SW() + grid.SW() / 2, row * grid.SH() + grid.SH() / 2));
    }

    std::unique_ptr<CToolPanelSet> tools;
};

TEST_F(BrushControlTest, APressOnTheCornerResetsTheSizeAndTheMessageStaysReadable) {
    EXPECT_EQ(window().size(), QSize(212, 83));
    pen().size = 55;
    window().UpdateBrushSize();
    EXPECT_EQ(Status(), QStringLiteral("Diameter: 55.0 [px]"));
    Press(QPoint(10, 10));
    EXPECT_EQ(pen().size, 20);
    EXPECT_EQ(pen().registeredSize, 20);
    EXPECT_EQ(window().View().SizeSlider().GetValue(), 20);
    EXPECT_EQ(Status(), QStringLiteral("Size has been reset"));
    EXPECT_TRUE(picker().isVisible());
    // Hints over the corner wait half a second.
    g_sizeWindowNow += 500;
    Drag(QPoint(20, 20));
    EXPECT_EQ(Status(), QStringLiteral("Size has been reset"));
    g_sizeWindowNow += 1;
    Drag(QPoint(21, 20));
    EXPECT_EQ(Status(), QStringLiteral("Click and Hold to show size list"));
    // Released away from the picker: nothing picked, the picker goes.
    ReleaseAtScreen(window().mapToGlobal(QPoint(21, 20)));
    EXPECT_FALSE(picker().isVisible());
    EXPECT_EQ(picker().HoverIndex(), -1);
    EXPECT_EQ(pen().size, 20);

    // At the registered size a press shows the picker but no reset.
    window().StatusBar->clearMessage();
    Press(QPoint(63, 63));
    EXPECT_TRUE(picker().isVisible());
    EXPECT_TRUE(Status().isEmpty());
    ReleaseAtScreen(window().mapToGlobal(QPoint(63, 63)));
    pen().size = 30;
    QMouseEvent hover(QEvent::MouseMove, QPointF(30, 30), window().mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &hover);
    EXPECT_EQ(Status(), QStringLiteral("Click to reset size"));
    // Beside the corner is the size slider's row, not the reset.
    Press(QPoint(64, 10));
    EXPECT_FALSE(picker().isVisible());
    QTest::mouseRelease(&window(), Qt::LeftButton, Qt::NoModifier, QPoint(64, 10));
}

TEST_F(BrushControlTest, ReleasingOverAListedSizePicksItAndKeepsTheRegisteredSize) {
    tools->Brush().SizeList() = {1, 2, 3, 4, 5, 10, 40};
    Press(QPoint(10, 10));
    ASSERT_TRUE(picker().isVisible());
    // Left of the window, top-aligned, 10 pixels apart.
    EXPECT_EQ(picker().frameGeometry().right() + 1 + 10, window().frameGeometry().left());
    EXPECT_EQ(picker().y(), window().frameGeometry().top());
    EXPECT_EQ(picker().size(), QSize(5 * picker().View().SW(), 2 * picker().View().SH()));
    ReleaseAtScreen(Cell(1, 1));
    EXPECT_EQ(pen().size, 40);
    EXPECT_EQ(pen().registeredSize, 20);
    EXPECT_EQ(window().View().SizeSlider().GetValue(), 40);
    EXPECT_FALSE(picker().isVisible());
    // The second row's empty cells and the place right of the grid pick nothing.
    for (QPoint past : {Cell(3, 1), Cell(5, 0)}) {
        Press(QPoint(10, 10));
        ReleaseAtScreen(past);
        EXPECT_EQ(pen().size, 20) << past.x() << "," << past.y();
        EXPECT_FALSE(picker().isVisible());
        pen().size = 20;
    }
}

TEST_F(BrushControlTest, AHundredAndOneSizesShowTwentyRowsAndTheLastIsNotOffered) {
    std::vector<double>& sizes = tools->Brush().SizeList();
    sizes.clear();
    for (int i = 1; i <= 101; ++i) sizes.push_back(i);
    window().move(100, 300);
    Press(QPoint(10, 10));
    const CMangaBrushSizeView& grid = picker().View();
    EXPECT_EQ(grid.rows, 20);
    EXPECT_EQ(picker().size(), QSize(5 * grid.SW(), 20 * grid.SH()));
    // No room on the left: below the window, left-aligned.
    EXPECT_EQ(picker().pos(), QPoint(100, window().frameGeometry().bottom() + 1 + 10));
    // Just under the last row would be the 101st size, which has no cell.
    ReleaseAtScreen(picker().mapToGlobal(QPoint(2, picker().height() + 3)));
    EXPECT_EQ(pen().size, 20);
    Press(QPoint(10, 10));
    ReleaseAtScreen(Cell(4, 19));
    EXPECT_EQ(pen().size, 100);
}

// What the canvas last put on the screen: the view presents its bitmaps through the canvas's
// paint, which is taken again, bitmap and all, while it is under way.
class CPresentedCanvas : public QObject {
public:
    explicit CPresentedCanvas(QWidget* canvas) { canvas->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_taking) {
            m_taking = true;
            last = static_cast<QWidget*>(watched)->grab().toImage();
            m_taking = false;
        }
        return false;
    }
    QImage last;

private:
    bool m_taking = false;
};

TEST_F(BrushControlTest, DraggingTheSizeSliderShowsTheOutlineOnTheCanvasUntilTheRelease) {
    OpenDocument();
    // The canvas paints only once its window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(document.get()));
    const QImage page = document->Canvas()->grab().toImage();
    CPresentedCanvas canvas(document->Canvas());
    QTest::mousePress(&window(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 11));
    ASSERT_TRUE(window().View().SizeSlider().Dragging());
    Drag(QPoint(150, 11));
    ASSERT_EQ(canvas.last.size(), page.size());
    EXPECT_NE(canvas.last, page);
    EXPECT_EQ(pen().size, window().View().SizeSlider().GetValue());
    EXPECT_EQ(Status().left(10), QStringLiteral("Diameter: "));
    EXPECT_TRUE(Status().endsWith(QStringLiteral(" [mm]")));
    canvas.last = QImage();
    QTest::mouseRelease(&window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 11));
    EXPECT_EQ(canvas.last, page);
}

TEST_F(BrushControlTest, TheWindowEditsTheBrushOfTheToolAndGrowsWithItsParameters) {
    CBrushInfo& eraser = AM()->Control()->eraser;
    const double eraserSize = eraser.size;
    eraser.size = 33;
    MangaTool()->SetBrushEraser();
    tools->Toolbar().SetActiveTool();
    EXPECT_EQ(window().View().SizeSlider().GetValue(), 33);
    eraser.size = eraserSize;
    MangaTool()->SetBrushNormal();
    tools->Toolbar().SetActiveTool();
    pen().property.count = 3;
    tools->Brush().SetCurrentBrush();
    EXPECT_EQ(window().size(), QSize(212, 132));
    EXPECT_EQ(Status(), QStringLiteral("Diameter: 20.0 [px]"));
}

TEST_F(BrushControlTest, TheEditorShowsAndReadsTheSizeList) {
    TFormBrushSizeList& editor = tools->BrushSizeList();
    // The title takes the interface language at the first showing.
    editor.show();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Brush Size Candidate"));
    editor.hide();
    editor.SetList({0.5, 3});
    EXPECT_EQ(editor.Memo->toPlainText(), QStringLiteral("0.5\n3"));
    editor.Memo->setPlainText(QStringLiteral("abc\n0"));
    std::vector<double> sizes{7, 8};
    editor.GetList(&sizes);
    EXPECT_EQ(sizes, (std::vector<double>{0.1}));
    editor.Memo->setPlainText(QStringLiteral("\nwords\n"));
    editor.GetList(&sizes);
    EXPECT_TRUE(sizes.empty());
}

// The window grows downward with the parameters of the brush: its place above the brush panel keeps
// room for the brush of the list with the most, so that it never covers the panel's menu bar.
TEST_F(BrushControlTest, TheWindowKeepsRoomAboveTheBrushPanelForItsTallestAndHidesWithTab) {
    tools->Brush().Brushes()[1].property.count = 4;
    host.layoutFrame.frame = {1, 20, 1, 5};
    tools->InitWindowPos();
    const TPanelRect brush = tools->Brush().OuterRect();
    EXPECT_EQ(window().height(), 83);
    EXPECT_LT(window().OuterRect().top + window().OuterRect().height, brush.top);
    tools->Brush().ListView().SetActiveIndex(1);
    tools->Brush().SetCurrentBrush();
    EXPECT_EQ(window().height(), 148);
    EXPECT_EQ(window().OuterRect().left, brush.left);
    EXPECT_EQ(window().OuterRect().top + window().OuterRect().height, brush.top);
    host.config.TabBrushControl = true;
    EXPECT_FALSE(tools->ChangeTabState(true, host.config));
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(tools->ChangeTabState(false, host.config));
    EXPECT_TRUE(window().isVisible());
}

} // namespace
} // namespace kiln
