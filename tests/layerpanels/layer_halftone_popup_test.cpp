// The halftone dialog's plain half and its command: the preview on the layer's cells and toned
// image, the strip, OK as one step that rebuilds the toned image, and Cancel or a bad line count
// putting the tone back.
#include "app/layerpanels/layer_halftone_popup.h"

#include "core/engine/manga_undo_apply.h"
#include "core/panelviews/manga_view_object.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

// How many pixels inside the strip's frame are neither black nor white.
int MidGreys(const CImage32& strip) {
    int n = 0;
    // The loops leave out the outermost pixel on each side, where the frame is drawn. Only the red
    // channel is read.
    for (int y = 1; y < strip.height - 1; ++y)
        for (int x = 1; x < strip.width - 1; ++x) {
            const TBpp32 p = strip.PixelGet(x, y);
            n += p.r != 0 && p.r != 255 ? 1 : 0;
        }
    return n;
}

// Load fills the controls from the layer, and each Preview writes them back to it. The steps share
// one form and one layer, so every expectation builds on the step before.
TEST(LayerHalftoneForm, PreviewsOnTheCellsAndKeepsThemForANonNumber) {
    test::PlainPage p;
    CMangaLayer* layer = p.Add(Layer8bpp);
    layer->SetHalftone(HalftoneCircle, 60, true);
    CLayerHalftoneForm form;
    form.Load(*layer);
    EXPECT_TRUE(form.controls.checked);
    EXPECT_EQ(form.controls.lines, L"60");

    // 4 is a number but below the lowest count, so Preview accepts it and the layer gets 5.
    form.controls.lines = L"4";
    EXPECT_TRUE(form.Preview(*layer));
    EXPECT_EQ(layer->prop.halftoneLine, 5);
    // Text that is not a number makes Preview return false, and the 5 from the step before stays.
    form.controls.lines = L"abc";
    EXPECT_FALSE(form.Preview(*layer));
    EXPECT_EQ(layer->prop.halftoneLine, 5);
    form.controls.lines = L"30";
    form.controls.typeIndex = 2;
    EXPECT_TRUE(form.Preview(*layer));
    EXPECT_EQ(layer->prop.halftoneType, HalftoneYLine);

    CImage32 strip(220, 69);
    CLayerHalftoneForm::DrawStrip(strip, *layer);
    EXPECT_EQ(MidGreys(strip), 0); // toned: only ink and paper

    // Without the check mark the layer loses its tone, yet Preview still succeeds: no tone is a
    // valid choice.
    form.controls.checked = false;
    EXPECT_FALSE(form.CombosEnabled());
    EXPECT_TRUE(form.Preview(*layer));
    EXPECT_EQ(layer->prop.halftoneType, HalftoneNone);
    CLayerHalftoneForm::DrawStrip(strip, *layer);
    // Inside the frame lie 218 * 67 = 14606 pixels, and more than 12000 of them must be grey,
    // which a toned strip cannot reach.
    EXPECT_GT(MidGreys(strip), 200 * 60); // the plain ramp
    // The frame is black at half opacity over the ramp.
    CImage32 ramp(220, 69);
    // The same ramp without a frame serves as the measure: column 0 must be about half as bright,
    // and column 5 must match exactly.
    CMangaViewObject::DrawHalftonePreview(ramp, 0, 0, 220, 69, *layer);
    EXPECT_NEAR(strip.PixelGet(0, 30).r, ramp.PixelGet(0, 30).r / 2, 2);
    EXPECT_EQ(strip.PixelGet(5, 30), ramp.PixelGet(5, 30));
}

// The toned image on a grid across the page.
std::vector<uint8_t> ToneBits(const CMangaLayer& layer) {
    std::vector<uint8_t> bits;
    // Every third pixel each way gives 86 * 86 = 7396 samples, enough to tell two patterns apart.
    for (int y = 0; y < 256; y += 3)
        for (int x = 0; x < 256; x += 3) bits.push_back(layer.img1.PixelGet(x, y).v);
    return bits;
}

// Plays the artist: Exec runs edit on the form and then reports ok as the button pressed. Without
// an edit the form is left as it was.
struct ScriptedHalftone : CLayerHalftoneDialog {
    CLayerHalftoneForm& Form() override { return form; }
    bool Exec() override {
        if (edit) edit(form);
        return ok;
    }
    CLayerHalftoneForm form;
    std::function<void(CLayerHalftoneForm&)> edit;
    bool ok = true;
};

TEST(LayerHalftonePopup, OkRecordsAChangedToneAndRebuildsTheTonedImage) {
    test::PlainPage p;
    CMangaLayer* layer = p.Add(Layer8bpp);
    // The index is kept because another layer becomes active before the undo.
    const int index = p.page.ActiveIndex();
    layer->img8.Fill(Bpp8(128));
    layer->SetHalftone(HalftoneCircle, 60, true);
    // The toned image is brought up to date before it is sampled, so that the comparison starts
    // from the 60-line pattern.
    layer->UpdateHalftone();
    const std::vector<uint8_t> before = ToneBits(*layer);
    ScriptedHalftone dialog;
    dialog.edit = [&](CLayerHalftoneForm& f) {
        f.controls.lines = L"20";
        // The preview has already put 20 on the layer when the dialog closes, so the command must
        // compare with the tone from before the dialog to notice a change.
        f.Preview(*layer); // the live preview
    };
    EXPECT_EQ(PopupLayerHalftone(p.page, p.undo, index, dialog), 0x2A0);
    EXPECT_EQ(p.NewestLabel(), "Layer Property (Halftone)");
    EXPECT_EQ(layer->prop.halftoneLine, 20);
    EXPECT_NE(ToneBits(*layer), before);

    // With a different layer active, the undo has to reach the toned layer through its record.
    p.Add(Layer32bpp);
    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &p.page, &p.undo, &kind);
    EXPECT_EQ(p.page.LayerAt(index)->prop.halftoneLine, 60);
}

TEST(LayerHalftonePopup, CancelUnchangedOrABadCountPutsTheToneBackWithoutAStep) {
    struct Case {
        bool ok;
        const wchar_t* lines;
    } cases[] = {{false, L"20"}, {true, L"60"}, {true, L"abc"}};
    for (const Case& c : cases) {
        // A new page for each case keeps the history empty, so an empty label means that no step
        // was pushed.
        test::PlainPage p;
        CMangaLayer* layer = p.Add(Layer8bpp);
        layer->img8.Fill(Bpp8(128));
        layer->SetHalftone(HalftoneXLine, 60, true);
        layer->UpdateHalftone();
        const std::vector<uint8_t> rows = ToneBits(*layer);
        ScriptedHalftone dialog;
        dialog.ok = c.ok;
        // The preview leaves type 0 on the layer, and the later control changes are not previewed.
        // In the case with 60 the controls match the starting tone again, but the layer does not,
        // so even an unchanged OK has to put it back.
        dialog.edit = [&](CLayerHalftoneForm& f) {
            f.controls.typeIndex = 0;
            f.Preview(*layer);
            f.controls.typeIndex = 1;
            f.controls.lines = c.lines;
        };
        EXPECT_EQ(PopupLayerHalftone(p.page, p.undo, p.page.ActiveIndex(), dialog), 0) << c.lines;
        EXPECT_EQ(layer->prop.halftoneType, HalftoneXLine) << c.lines;
        EXPECT_EQ(layer->prop.halftoneLine, 60) << c.lines;
        // Restoring the properties is not enough; the toned image must be rebuilt from them too.
        EXPECT_EQ(ToneBits(*layer), rows) << c.lines << ": the canvas shows the rows again";
        EXPECT_EQ(p.NewestLabel(), "") << c.lines;
    }
    // Only 8-bit layers have a tone.
    test::PlainPage p;
    // The script would answer OK, so the 0 comes from the layer's type.
    p.Add(Layer32bpp);
    ScriptedHalftone dialog;
    EXPECT_EQ(PopupLayerHalftone(p.page, p.undo, p.page.ActiveIndex(), dialog), 0);
}

} // namespace
} // namespace kiln
