/*
 * Tests filling the active layer with a pattern through the texture property dialog. The fixture
 * opens a document and drops a checker pattern into the panel; RoundTrip then opens the dialog and
 * runs a callback that inspects it and closes it. While the dialog is up, the view filter shows a
 * preview from its own work images. The tests then compare layer pixels and undo history to see
 * that OK writes one step and that the other ways out write nothing.
 */
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/form_texture_property.h"
#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/commands/select_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/image/png_save.h"
#include "core/panelviews/current_pattern.h"
#include "core/view/manga_view_filter.h"
#include "dialogs/recording_services.h"
#include "panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kiln {
namespace {

namespace fs = std::filesystem;

constexpr TBpp32 kInk{0, 0, 0, 255};
constexpr TBpp32 kPaper{255, 255, 255, 255};

class TextureFillTest : public PanelFixture {
protected:
    TextureFillTest() {
        OpenDocument();
        panel = std::make_unique<TFormBrush>(host, pictures, drawing);
        panel->FormCreate();
        panel->ChangeMode(1);
        // A checker of 8-pixel squares: its period is 16.
        CImage32 checker(16, 16);
        // Squares alternate by the parity of their column plus row: (0, 0) gives 0 and is ink, (8,
        // 0) gives 1 and is paper, (8, 8) gives 2 and is ink again.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) checker.PixelSet(x, y, ((x / 8 + y / 8) % 2) ? kPaper : kInk);
        pattern = host.folder / "checker.png";
        EXPECT_TRUE(SavePng32(pattern, &checker, nullptr, nullptr));
        panel->DropFiles({pattern});
    }
    // The panel goes first, while the document, the pictures and the recording services it works
    // with are still alive.
    ~TextureFillTest() override { panel.reset(); }

    // Runs the round trip; inside the dialog, `inside` looks around and closes it.
    void RoundTrip(std::function<void(TFormTextureProperty&)> inside) {
        bool shown = false;
        // The timer fires once an event loop runs, which is normally the dialog's own, so the
        // callback has to close the dialog or the call below would not return.
        QTimer::singleShot(0, [&] {
            shown = true;
            inside(panel->TextureProperty());
        });
        panel->PropPopupTexture();
        // If no dialog came up, the timer is still pending and refers to local variables.
        // Processing events here runs it before they go out of scope. `opened` therefore says that
        // the callback ran, not that a dialog was visible.
        QCoreApplication::processEvents();
        opened = shown;
    }
    // Reads the whole layer row by row, so that two snapshots can be compared pixel for pixel.
    std::vector<uint32_t> LayerPixels() const {
        const CMangaLayer& layer = *document->PageRef().ActiveLayer();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x) pixels.push_back(layer.img32.PixelGet(x, y).Word());
        return pixels;
    }
    TBpp32 Layer(int x, int y) const { return document->PageRef().ActiveLayer()->img32.PixelGet(x, y); }

    TFormResource pictures;
    CRecordingServices services;
    std::unique_ptr<TFormBrush> panel;
    fs::path pattern;
    bool opened = false;
};

TEST_F(TextureFillTest, OkFillsTheLayerWithThePatternAsOneUndoStep) {
    // The history has to be empty at the start; otherwise an empty one after a single undo would
    // not prove that the fill was one step.
    ASSERT_FALSE(document->Document().History().CanUndo());
    const std::vector<uint32_t> before = LayerPixels();
    RoundTrip([this](TFormTextureProperty& dialog) {
        // The canvas previews the fill while the dialog is up.
        EXPECT_TRUE(document->ViewFilter().Shown());
        EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
        EXPECT_EQ(dialog.StatusBar->currentMessage(), QStringLiteral("16 * 16 pixel (32bpp)"));
        dialog.BitBtnOk->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(document->ViewFilter().Shown());
    const TUndoData* step = document->Document().History().NextUndo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_label, "Fill (Texture)");
    // A period of 16, squares of 8, at full size everywhere on the page.
    for (int y = 0; y < 300; y += 37)
        for (int x = 0; x < 380; x += 23) {
            // The sampling steps do not line up with the pattern: x falls at offsets 0, 7, 14, 5
            // and so on within the period of 16, so different parts of the squares are tested.
            ASSERT_EQ(Layer(x, y), Layer(x + 16, y)) << x << "," << y;
            ASSERT_NE(Layer(x, y), Layer(x + 8, y)) << x << "," << y;
            ASSERT_TRUE(Layer(x, y) == kInk || Layer(x, y) == kPaper);
        }
    // One step: a single undo brings the page back whole.
    document->UndoRedoAct(0);
    EXPECT_FALSE(document->Document().History().CanUndo());
    EXPECT_EQ(LayerPixels(), before);
}

TEST_F(TextureFillTest, CancelLeavesPageAndHistoryAsTheyWere) {
    const std::vector<uint32_t> before = LayerPixels();
    RoundTrip([](TFormTextureProperty& dialog) {
        dialog.ComboBoxZoom->setEditText(QStringLiteral("300"));
        // Called directly so that the typed zoom is taken over whether or not setEditText triggers
        // the handler.
        dialog.ComboBoxZoomChange();
        dialog.BitBtnCancel->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(document->Document().History().CanUndo());
    EXPECT_EQ(LayerPixels(), before);
    EXPECT_FALSE(document->ViewFilter().Shown());
    // The settings stay for the next opening of the same pattern.
    RoundTrip([](TFormTextureProperty& dialog) {
        EXPECT_EQ(dialog.Settings().magnification, 300);
        // Ends the dialog's event loop without filling.
        dialog.reject();
    });
}

TEST_F(TextureFillTest, APatternThatDoesNotReadOpensNothing) {
    // Broken behind the panel's back: the fill must not paste the previous pattern as this one.
    test::WriteText(WidePath(panel->PatternList()[0].path), "broken");
    // Forgetting the loaded path makes the panel read the file again. Otherwise the checker
    // already in memory could pass for the current pattern and the fill would go ahead.
    panel->CurrentPattern().ClearLoadedPath();
    const std::vector<uint32_t> before = LayerPixels();
    // The callback still runs when no dialog opens, and then clicks OK on a hidden dialog. The
    // page has to stay as it was in that case too.
    RoundTrip([](TFormTextureProperty& dialog) { dialog.BitBtnOk->click(); });
    EXPECT_FALSE(opened && panel->TextureProperty().isVisible());
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(document->Document().History().CanUndo());
    EXPECT_EQ(LayerPixels(), before);
}

TEST_F(TextureFillTest, WithoutADocumentOkIsGreyedAndNothingPreviews) {
    // The host no longer has an active document, but `document` itself still exists, so its filter
    // and history can be checked afterwards.
    host.active = nullptr;
    RoundTrip([](TFormTextureProperty& dialog) {
        EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
        dialog.reject();
    });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(document->ViewFilter().Shown());
    EXPECT_FALSE(document->Document().History().CanUndo());
}

TEST_F(TextureFillTest, TheSelectionLimitsTheFillButThePreviewMayShowTheWholeLayer) {
    EventSelectRect(&document->Document().Dispatcher(), 100, 100, 64, 64, 64, 64, SelectOpNew);
    const int steps = document->Document().History().CanUndo() ? 1 : 0;
    // Selecting is an undo step of its own. The history is therefore not empty here, and the fill
    // is recognised at the end by its label instead.
    ASSERT_EQ(steps, 1);
    const TBpp32 outside = Layer(20, 20);
    RoundTrip([this](TFormTextureProperty& dialog) {
        CMangaViewFilter& view = document->ViewFilter();
        // Work images are in the layer's pixels at zoom 1.
        EXPECT_EQ(view.work32.PixelGet(20, 20), Layer(20, 20));
        // Lifts the selection limit from the preview alone: (20, 20) lies outside the selected
        // square and now shows the pattern, yet the layer keeps its old pixel there after OK.
        dialog.CheckBoxSelect->click();
        EXPECT_NE(view.work32.PixelGet(20, 20), Layer(20, 20));
        dialog.BitBtnOk->click();
    });
    EXPECT_EQ(Layer(20, 20), outside);
    EXPECT_TRUE(Layer(120, 120) == kInk || Layer(120, 120) == kPaper);
    EXPECT_EQ(document->Document().History().NextUndo()->m_label, "Fill (Texture)");
}

} // namespace
} // namespace kiln
