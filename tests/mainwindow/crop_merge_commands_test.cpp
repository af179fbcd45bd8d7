// Crop and Merge Layer on real document windows: the crop's question and what each answer keeps,
// the rectangle selection the crop uses up, the merge through the real rasterize options (Cancel,
// a selection, the fitted size, the depth the page needs), and undo of both to the full page.
#include "app/dialogs/form_rasterize_option.h"
#include "canvas_commands_fixture.h"

#include <QTimer>

#include <functional>

namespace kiln {
namespace {

class CropMergeCommandsTest : public CanvasCommandsFixture {
protected:
    bool Run(const char* id) { return form.Commands().Registry().Run(id); }

    // A selection of the rectangles on the page, of the kind given.
    static void Select(CMangaEngine& page, std::initializer_list<NRECT> parts, TSelectType kind) {
        CMangaSelect& selection = *page.ActiveSelect();
        for (const NRECT& r : parts)
            for (int y = r.y; y < r.Bottom(); ++y)
                for (int x = r.x; x < r.Right(); ++x) selection.m_image.PixelSet(x, y, TBpp8{255});
        selection.m_type = kind;
        selection.OnUpdate();
    }

    // The rasterize options, once up: the test sets them, then OK or Cancel.
    void WhenMergeOptionsShown(std::function<void(TFormRasterizeOption&)> act, bool ok = true) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [poll, act, ok] {
            auto* dialog = qobject_cast<TFormRasterizeOption*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            act(*dialog);
            ok ? dialog->accept() : dialog->reject();
        });
        poll->start(10);
    }
};

// Yes removes what ends outside the new canvas, No keeps it on the layer; either way the canvas
// is the selection's bounds, the rectangle selection is used up, and undo gives the page back.
TEST_F(CropMergeCommandsTest, CropAsksWhetherToDeleteWhatEndsOutside) {
    for (const TDialogAnswer answer : {DA_Yes, DA_No}) {
        SCOPED_TRACE(answer);
        TMDIChild& document = NewPage(Layer8bpp, 100, 100);
        CMangaEngine& page = document.PageRef();
        Ink(*page.LayerAt(0), NRECT(0, 0, 100, 100));
        EXPECT_FALSE(form.Commands().Registry().Enabled("ActionEditCrop")) << "nothing selected";
        Select(page, {NRECT(10, 20, 40, 30)}, SelectRect);
        const test::TPageDump before = test::DumpPage(page);
        services.messages.clear();
        services.answer = answer;
        EXPECT_TRUE(Run("ActionEditCrop"));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0], L"Delete Cropped Area?");
        EXPECT_EQ(page.width, 40);
        EXPECT_EQ(page.height, 30);
        EXPECT_EQ(ContentOnPage(*page.LayerAt(0)),
                  answer == DA_Yes ? NRECT(0, 0, 40, 30) : NRECT(-10, -20, 100, 100));
        EXPECT_TRUE(page.ActiveSelect()->m_image.AllocatedRect().IsNull());
        EXPECT_TRUE(AM()->System()->antsEnabled);
        EXPECT_EQ(NewestLabel(document.Document().History()), "Trimming");
        document.UndoRedoAct(0);
        EXPECT_EQ(test::DumpPage(page), before);
    }
}

TEST_F(CropMergeCommandsTest, MergeCancelledRecordsNothing) {
    TMDIChild& document = NewPage(Layer8bpp, 100, 100);
    CMangaEngine& page = document.PageRef();
    int index = 0;
    page.AddLayer8(&index, false, 0);
    const test::TPageDump before = test::DumpPage(page);
    WhenMergeOptionsShown([](TFormRasterizeOption&) {}, false);
    EXPECT_TRUE(Run("ActionEditLayerMerge"));
    EXPECT_FALSE(document.Document().History().CanUndo());
    EXPECT_EQ(test::DumpPage(page), before);
}

// An 8-bit page with an L-shaped selection: one 8-bit layer at the selection's bounds, ink
// kept inside the L and cleared beside it; undo gives back both layers.
TEST_F(CropMergeCommandsTest, MergeKeepsTheSelectionAtTheDepthThePageNeeds) {
    TMDIChild& document = NewPage(Layer8bpp, 100, 100);
    CMangaEngine& page = document.PageRef();
    Ink(*page.LayerAt(0), NRECT(0, 0, 100, 100));
    int index = 0;
    Ink(*page.AddLayer8(&index, false, 0), NRECT(0, 0, 10, 10));
    ASSERT_TRUE(form.Commands().Registry().Enabled("ActionEditLayerMerge"));
    Select(page, {NRECT(10, 20, 40, 10), NRECT(10, 30, 10, 20)}, SelectShape);
    const test::TPageDump before = test::DumpPage(page);
    WhenMergeOptionsShown([](TFormRasterizeOption&) {});
    EXPECT_TRUE(Run("ActionEditLayerMerge"));
    EXPECT_EQ(NewestLabel(document.Document().History()), "Combine Layers");
    ASSERT_EQ(page.LayerCount(), 1);
    const CMangaLayer& merged = *page.LayerAt(0);
    EXPECT_EQ(merged.type, Layer8bpp);
    EXPECT_EQ(page.width, 40);
    EXPECT_EQ(page.height, 30);
    EXPECT_EQ(page.Dpi(), 350);
    EXPECT_EQ(merged.img8.PixelGet(5, 5).v, 255) << "inside the L";
    EXPECT_EQ(merged.img8.PixelGet(30, 20).v, 0) << "beside it";
    document.UndoRedoAct(0);
    EXPECT_EQ(test::DumpPage(page), before);
}

// Fitted into 50 x 50, a 200 x 100 colour page becomes 50 x 25 at its old resolution.
TEST_F(CropMergeCommandsTest, MergeWithResizeTakesTheFittedSize) {
    TMDIChild& document = NewPage(Layer32bpp, 200, 100);
    CMangaEngine& page = document.PageRef();
    int index = 0;
    page.AddLayer32(&index, false, false);
    WhenMergeOptionsShown([](TFormRasterizeOption& dialog) {
        dialog.ComboBoxBpp->setCurrentIndex(0);
        dialog.CheckBoxResize->setChecked(true);
        dialog.EditWidth->setText(QStringLiteral("50"));
        dialog.EditHeight->setText(QStringLiteral("50"));
    });
    EXPECT_TRUE(Run("ActionEditLayerMerge"));
    EXPECT_EQ(page.width, 50);
    EXPECT_EQ(page.height, 25);
    EXPECT_EQ(page.Dpi(), 350);
    ASSERT_EQ(page.LayerCount(), 1);
    EXPECT_EQ(page.LayerAt(0)->type, Layer32bpp);
}

} // namespace
} // namespace kiln
