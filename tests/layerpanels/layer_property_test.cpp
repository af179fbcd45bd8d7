// The layer property dialog's plain half and its command: the labels and enabled rows per layer
// kind, the preview's page frame, and OK as one undo step against Cancel putting all back.
#include "app/layerpanels/layer_property_popup.h"

#include "core/engine/manga_undo_apply.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

// The density is given for greys only and runs against brightness: 0x80 reads 50 %, black 100 %
// and white 0 %. 0x102030 has unequal channels and gets an empty text.
TEST(LayerPropertyForm, ColourAndValueLabels) {
    struct Case {
        uint32_t color;
        const wchar_t* density;
    } cases[] = {
        {0xFF808080, L"[ 50 % ]"}, {0xFF000000, L"[ 100 % ]"}, {0xFFFFFFFF, L"[ 0 % ]"}, {0xFF102030, L""}};
    for (const Case& c : cases)
        EXPECT_EQ(CLayerPropertyForm::ColorLabels(Bpp32(c.color), true).density, c.density)
            << std::hex << c.color;
    // With the second argument false the channels show dashes and the density is empty, even for a
    // grey that would otherwise read 50 %.
    const TColorLabels off = CLayerPropertyForm::ColorLabels(Bpp32(0xFF808080), false);
    EXPECT_EQ(off.red, L"R : ---");
    EXPECT_EQ(off.density, L"");
    EXPECT_EQ(CLayerPropertyForm::ColorLabels(Bpp32(0xFF102030), true).green, L"G : 32");

    CLayerPropertyForm form;
    form.Alpha().SetPos(0, 128);
    EXPECT_EQ(form.AlphaLabel(), L"50%");
    TMangaLayerProp prop;
    // The edge labels take their on or off from the property's effect and their numbers from the
    // form's own sliders. Effect 0 gives a dash whatever the sliders hold.
    prop.effect = 0;
    EXPECT_EQ(form.EdgeWidthLabel(prop), L"-");
    EXPECT_EQ(form.EdgeAlphaLabel(prop), L"-");
    prop.effect = 1;
    form.EdgeWidth().SetValue(3);
    form.EdgeAlpha().SetPos(0, 128);
    EXPECT_EQ(form.EdgeWidthLabel(prop), L"3 px");
    EXPECT_EQ(form.EdgeAlphaLabel(prop), L"50 %");
}

// The colour row belongs to 1bpp and 8bpp, anti-aliasing to vector, the halftone to 8bpp and the
// effect to 32bpp; a folder has none of the four.
TEST(LayerPropertyForm, RowsFollowTheLayerKindAndThePreviewFramesTheMovedPage) {
    test::PlainPage p;
    struct Case {
        TLayerType type;
        bool color, aa, halftone, effect;
    } cases[] = {{Layer1bpp, true, false, false, false},
                 {Layer8bpp, true, false, true, false},
                 {Layer32bpp, false, false, false, true},
                 {LayerVector, false, true, false, false},
                 {LayerFolder, false, false, false, false}};
    // One form serves all the kinds in turn, so Initialize must also switch off what the kind
    // before it had on, such as the vector layer's anti-aliasing. The folder comes last because
    // the picture check after the loop reads its preview.
    CLayerPropertyForm form;
    for (const Case& c : cases) {
        CMangaLayer* layer = p.Add(c.type);
        form.Initialize(*layer, p.page);
        const TLayerPropertyControls& k = form.Controls();
        EXPECT_EQ(k.colorApplies, c.color) << c.type;
        EXPECT_EQ(k.aaEnabled, c.aa) << c.type;
        EXPECT_EQ(k.halftoneEnabled, c.halftone) << c.type;
        EXPECT_EQ(k.effectEnabled, c.effect) << c.type;
        EXPECT_EQ(k.folder, c.type == LayerFolder);
        EXPECT_EQ(k.status, L"");
    }
    // The folder's picture is plain white.
    EXPECT_EQ(form.PreviewImage().PixelGet(10, 10), Bpp32(0xFFFFFFFF));

    // A shifted layer reports its offset in the status text, which stays empty for the layers
    // above because their offsets are zero.
    CMangaLayer* moved = p.Add(Layer8bpp);
    moved->prop.ofsx = 10;
    moved->prop.ofsy = -5;
    form.Initialize(*moved, p.page);
    EXPECT_EQ(form.Controls().status, L"ofsx:10 ofsy:-5");
    const CImage32& preview = form.PreviewImage();
    // Pixels with little green are counted: white has 255 and a red line falls below 160, so the
    // sum is a measure of the outline's length.
    int red = 0;
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x) red += preview.PixelGet(x, y).g < 160 ? 1 : 0;
    EXPECT_GT(red, 100); // the page's red outline
}

// A dialog whose "artist" changes the layer live, then answers.
struct ScriptedDialog : CLayerPropertyDialog {
    CLayerPropertyForm& Form() override { return form; }
    // Load has to come before Exec, because the scripted edit writes through the layer pointer
    // stored here.
    void Load(CMangaLayer& l, const CMangaEngine& page) override {
        layer = &l;
        form.Initialize(l, page);
    }
    // Without an edit the dialog changes nothing and just gives its answer; ok is true unless a
    // test sets it otherwise.
    bool Exec() override {
        if (edit) edit(*this);
        return ok;
    }
    CLayerPropertyForm form;
    CMangaLayer* layer = nullptr;
    std::function<void(ScriptedDialog&)> edit;
    bool ok = true;
};

// The name, the draft flag and the opacity pass through the form and ControlToProp, while the
// colour is written straight into the property. Both reach the layer while Exec is still running,
// which is why Cancel has something to put back.
void EditLive(ScriptedDialog& d) {
    d.form.Controls().name = L"Ink";
    d.form.Controls().draft = true;
    d.form.Alpha().SetPos(0, 128);
    d.form.ControlToProp(d.layer->prop, false); // what the dialog's handlers do on each change
    d.layer->prop.color = Bpp32(0xFF808080);
}

TEST(LayerPropertyPopup, CancelPutsEveryPropertyBackAndRecordsNothing) {
    test::PlainPage p;
    CMangaLayer* layer = p.Add(Layer8bpp);
    layer->prop.name = L"Sketch";
    // A full copy of the properties, taken before the live edit, is what the restored layer is
    // compared with.
    const TMangaLayerProp before = layer->prop;
    ScriptedDialog dialog;
    dialog.edit = EditLive;
    dialog.ok = false;
    // Cancel returns 0 as its update code, and the empty label shows that no undo step was pushed.
    EXPECT_EQ(PopupLayerProperty(p.page, p.undo, p.page.ActiveIndex(), dialog), 0);
    EXPECT_EQ(layer->prop.alpha, before.alpha);
    EXPECT_EQ(layer->prop.draft, before.draft);
    EXPECT_EQ(layer->prop.color, before.color);
    EXPECT_EQ(layer->prop.name, L"Sketch");
    EXPECT_EQ(p.NewestLabel(), "");
}

TEST(LayerPropertyPopup, OkIsOneStepThatUndoesWithAnotherLayerActive) {
    test::PlainPage p;
    CMangaLayer* layer = p.Add(Layer8bpp);
    // The index is kept because adding the 32bpp layer below changes which layer is active.
    const int index = p.page.ActiveIndex();
    layer->prop.name = L"Sketch";
    ScriptedDialog dialog;
    dialog.edit = EditLive;
    // OK returns the update code 0x2A0 and keeps the live edits, with one step named "Layer
    // Property" recorded for them.
    EXPECT_EQ(PopupLayerProperty(p.page, p.undo, index, dialog), 0x2A0);
    EXPECT_EQ(p.NewestLabel(), "Layer Property");
    EXPECT_EQ(layer->prop.name, L"Ink");
    EXPECT_EQ(layer->prop.alpha, 128);
    EXPECT_TRUE(layer->prop.draft);

    // With another layer active, the undo must find its target from the recorded step and not from
    // the active layer.
    p.Add(Layer32bpp);
    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &p.page, &p.undo, &kind);
    // The layer is fetched again by its index, so the check does not depend on the old pointer
    // still being the page's layer after the undo.
    const CMangaLayer* back = p.page.LayerAt(index);
    EXPECT_EQ(back->prop.name, L"Sketch");
    EXPECT_EQ(back->prop.alpha, 255);
    EXPECT_FALSE(back->prop.draft);
}

// The tone starts at 60 lines. Typing 50 rebuilds it; 60 is no change, "abc" is no number and 0 is
// refused, so those three leave it at 60.
TEST(LayerPropertyPopup, TheScreenToneIsRebuiltOnlyWhenItChangesAndANonNumberKeepsIt) {
    struct Case {
        const wchar_t* lines;
        bool rebuilt;
        int expected;
    } cases[] = {{L"50", true, 50}, {L"60", false, 60}, {L"abc", false, 60}, {L"0", false, 60}};
    for (const Case& c : cases) {
        test::PlainPage p;
        CMangaLayer* layer = p.Add(Layer8bpp);
        layer->SetHalftone(HalftoneCircle, 60, true);
        ScriptedDialog dialog;
        dialog.edit = [&](ScriptedDialog& d) {
            d.form.Controls().halftoneLines = c.lines;
            d.form.Alpha().SetPos(0, 100);
        };
        // The last argument is called when the tone is rebuilt, so the flag tells a rebuild from a
        // value that merely came out the same.
        bool timed = false;
        PopupLayerProperty(p.page, p.undo, p.page.ActiveIndex(), dialog, [&](uint32_t) { timed = true; });
        EXPECT_EQ(timed, c.rebuilt) << c.lines;
        EXPECT_EQ(layer->prop.halftoneLine, c.expected) << c.lines;
        EXPECT_EQ(layer->prop.halftoneType, HalftoneCircle) << c.lines;
        EXPECT_EQ(layer->prop.alpha, 100) << c.lines; // the rest applies
    }
}

} // namespace
} // namespace kiln
