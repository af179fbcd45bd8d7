// The colour balance dialog: its sliders' amounts and the rule that binds them, a preview at the
// release and never while dragging, and OK as one undo step even with every slider at 0.
#include "app/filterdialogs/filter_balance_dialog.h"

#include "app/widgets/image_paint_box.h"
#include "filter_dialog_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln {
namespace {

// A slider's x for a value, the handle taken at the press.
int BalanceX(int value) {
    // Maps -255..255 onto pixels 0..kWidth - 1, so 0 lands in the middle. Multiplying before the
    // integer division keeps the rounding loss below one pixel.
    return (value + 255) * (CBalanceSliders::kWidth - 1) / 510;
}

TEST(BalanceSliders, NegativeValuesAreTheLeftColours) {
    CBalanceSliders sliders;
    sliders.several = true;
    // Fractions are cut toward zero: -100.7 gives cyan 100 and 60.2 gives green 60.
    sliders.Bar(0).SetPos(0, -100.7);
    sliders.Bar(1).SetPos(0, 60.2);
    sliders.Bar(2).SetPos(0, -255);
    TColorBalance want;
    want.cyan = 100, want.green = 60, want.yellow = 255;
    EXPECT_EQ(sliders.GetBalance(), want);
    sliders.Bar(0).SetPos(0, 200);
    sliders.Bar(1).SetPos(0, -3);
    sliders.Bar(2).SetPos(0, 0);
    // Starting again from an empty balance also checks that the earlier cyan, green and yellow are
    // gone once the sliders change sign or return to 0.
    want = TColorBalance{};
    want.red = 200, want.magenta = 3;
    EXPECT_EQ(sliders.GetBalance(), want);
}

// With the box clear a drag returns the other two sliders to 0; ticked, they keep theirs.
TEST(BalanceSliders, OneChannelUnlessSeveralAreAllowed) {
    for (bool several : {false, true}) {
        SCOPED_TRACE(several);
        CBalanceSliders sliders;
        sliders.several = several;
        sliders.Bar(0).SetPos(0, 120);
        sliders.Bar(2).SetPos(0, -80);
        // Slider 1 still stands at 0, so the press lands on its handle and the move carries it to
        // 150.
        sliders.Press(1, BalanceX(0), 10);
        sliders.Move(1, BalanceX(150), 10);
        EXPECT_TRUE(sliders.Release(1, BalanceX(150), 10));
        EXPECT_NEAR(sliders.Value(1), 150, 8) << "a pixel is about 2.5";
        EXPECT_EQ(sliders.Value(0), several ? 120 : 0);
        EXPECT_EQ(sliders.Value(2), several ? -80 : 0);
        // The first Release ended the drag, so a second one has to report false.
        EXPECT_FALSE(sliders.Release(1, 0, 0)) << "no drag to end";
    }
}

// Opens a 300 x 200 document and builds the dialog on it. Tests either work the shown form
// directly or run the whole command, which opens this same form.
class BalanceDialogTest : public FilterDialogFixture {
protected:
    BalanceDialogTest() {
        OpenDocument(300, 200);
        form = std::make_unique<TFormFilterBalance>(Doc(), host);
    }
    ~BalanceDialogTest() override { form.reset(); }

    // The log accumulates over a test, so tests compare this count with an earlier one.
    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    void ExecuteOk() {
        // Queued before the command starts, because the command returns only once the modal dialog
        // is answered; the click runs inside its event loop.
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterBalanceExecute(Doc(), host, nullptr);
    }
    std::vector<uint32_t> LayerWords() {
        std::vector<uint32_t> words;
        // Reads img32 directly, so the active layer must be a 32-bit one.
        const CMangaLayer& layer = *Page().ActiveLayer();
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x) words.push_back(layer.img32.PixelGet(x, y).Word());
        return words;
    }

    std::unique_ptr<TFormFilterBalance> form;
};

TEST_F(BalanceDialogTest, ADragPreviewsOnlyAtTheRelease) {
    form->show();
    // Counted after show, so that a preview made by the opening is left out.
    const int shown = Previews();
    QTest::mousePress(form->PaintBox2, Qt::LeftButton, {}, QPoint(BalanceX(0), 10));
    for (int v = 20; v <= 100; v += 20) {
        // A move event has no button of its own; the left button is passed as held, which marks
        // the move as part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(BalanceX(v), 10),
                         form->PaintBox2->mapToGlobal(QPointF(BalanceX(v), 10)), Qt::NoButton, Qt::LeftButton,
                         {});
        QCoreApplication::sendEvent(form->PaintBox2, &move);
    }
    EXPECT_EQ(Previews(), shown) << "nothing while dragging";
    EXPECT_NEAR(form->Edit2->text().toInt(), 100, 8);
    QTest::mouseRelease(form->PaintBox2, Qt::LeftButton, {}, QPoint(BalanceX(100), 10));
    EXPECT_EQ(Previews(), shown + 1);
    // The second slider's positive side is green, so dragging it to about 100 must show up there.
    EXPECT_GT(form->GetBalance().green, 95);
    form->ButtonReset->click();
    EXPECT_EQ(Previews(), shown + 2);
    EXPECT_EQ(form->GetBalance(), TColorBalance{});
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("0"));
    form->hide();
}

// All sliders at 0 still record the step and leave every byte; red tints mid-grey as one step
// that undo takes back; each opening starts at 0.
TEST_F(BalanceDialogTest, OkRecordsEvenAtZero) {
    CMangaLayer& layer = *Page().ActiveLayer();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) layer.img32.PixelSet(x, y, TBpp32{128, 128, 128, 255});
    layer.OnUpdate();
    const std::vector<uint32_t> before = LayerWords();
    // The pixels stay equal at zero, so only a changed newest undo entry can prove that a step was
    // recorded.
    const TUndoData* newest = History().NextUndo();
    ExecuteOk();
    EXPECT_NE(History().NextUndo(), newest);
    EXPECT_EQ(NewestLabel(), "Filter (Balance)");
    EXPECT_TRUE(LayerWords() == before);

    // Opening sets the sliders back to 0, so this value is lost and the queued callback has to set
    // it again in the running dialog.
    form->Sliders().Bar(0).SetPos(0, 255);
    QTimer::singleShot(0, form.get(), [this] {
        form->Sliders().Bar(0).SetPos(0, 255);
        form->BitBtnOk->click();
    });
    FilterBalanceExecute(Doc(), host, nullptr);
    const TBpp32 tinted = layer.img32.PixelGet(10, 10);
    EXPECT_GT(tinted.r, tinted.g + 40);
    // The weights add up to 1, so grey 128 has brightness 128; the tint may shift the colour but
    // must keep that brightness within 1.
    EXPECT_NEAR(0.3 * tinted.r + 0.59 * tinted.g + 0.11 * tinted.b, 128, 1);
    document->UndoRedoAct(0);
    // The first step changed no pixel, so undoing the tint alone brings back the starting words.
    EXPECT_TRUE(LayerWords() == before);
    QTimer::singleShot(0, form.get(), [this] { form->BitBtnCancel->click(); });
    FilterBalanceExecute(Doc(), host, nullptr);
    EXPECT_EQ(form->GetBalance(), TColorBalance{});
    // The two runs ended by OK log one line each, the zero one included; the cancelled run adds
    // none.
    EXPECT_EQ(LogLines(L"Balance 32: "), 2);
}

} // namespace
} // namespace kiln
