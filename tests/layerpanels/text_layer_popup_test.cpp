// Editing a text layer: the missing face is asked about first, Cancel after a live preview
// leaves text, picture and position byte-equal without a step, OK is one "Edit Text" step that
// undoes exactly.
#include "app/layerpanels/text_layer_popup.h"

#include "core/engine/font_list.h"
#include "core/engine/manga_undo_apply.h"
#include "core/text/message_catalogue.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

// PopupTextLayer runs here against a scripted dialog instead of a window. It first puts the
// question about a missing face to ConfirmMissingFace, and goes on to Exec only if that agrees.
// Exec runs the test's edit function on the form, which may preview into the live layer, and then
// answers OK or Cancel through the ok flag. The tests take a TextLayerState before the popup and
// compare it with one taken after Cancel or after an undo.
struct ScriptedText : CTextLayerDialog {
    explicit ScriptedText(const CFontList& fonts) : form(fonts) {}
    CObjectTextForm& Form() override { return form; }
    bool ConfirmMissingFace(const std::wstring& message) override {
        asked = message;
        return goOn;
    }
    bool Exec() override {
        ++shown;
        if (edit) edit(form);
        return ok;
    }
    CObjectTextForm form;
    std::function<void(CObjectTextForm&)> edit;
    std::wstring asked;
    bool goOn = true;
    bool ok = true;
    int shown = 0;
};

// Everything of a text layer that the dialog may touch.
struct TextLayerState {
    explicit TextLayerState(const CMangaLayer& l)
        : name(l.prop.name), lines(l.text.textLines), font(l.text.font), cs(l.text.cs), tofsx(l.tofsx),
          tofsy(l.tofsy), w(l.img32.Width()), h(l.img32.Height()) {
        // The pixels are copied out because the preview draws into the same layer. Width and
        // height are compared as well, since pictures of 2 x 3 and 3 x 2 could hold the same
        // sequence of words.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(l.img32.PixelGet(x, y).Word());
    }
    // The defaulted comparison goes through all members, so a field added to the state is compared
    // without further work.
    bool operator==(const TextLayerState&) const = default;
    std::wstring name;
    std::vector<std::wstring> lines;
    std::wstring font;
    double cs;
    int tofsx, tofsy, w, h;
    std::vector<uint32_t> pixels;
};

class TextLayerPopup : public ::testing::Test {
protected:
    TextLayerPopup() {
        fonts.AddFont(L"Sans", {{L"Sans"}, 0});
        layer = p.Add(LayerText);
        // Kept so that a test can find the layer again once another one is active or an undo has
        // run.
        index = p.page.ActiveIndex();
        layer->text.SetFont(L"Sans", 0);
        layer->text.unit = 1;
        layer->text.cs = 20;
        layer->text.textLines = {L"Old"};
        layer->prop.name = L"Old";
        layer->tofsx = 12;
        layer->tofsy = 30;
        // Renders the picture after the text is set, so the states taken by the tests hold the
        // pixels of "Old". The restore checks would otherwise say little about the picture.
        EXPECT_TRUE(UpdateText(layer, layer->text));
    }
    // What the artist types while the preview runs.
    static void TypeAndPreview(CObjectTextForm& f, CMangaLayer* l) {
        f.controls.memo = {L"New text", L"second"};
        f.controls.size = L"40";
        f.controls.bold = true;
        EXPECT_EQ(f.Preview(*l), 1);
    }

    test::PlainPage p;
    CFontList fonts;
    CMangaLayer* layer = nullptr;
    int index = 0;
};

TEST_F(TextLayerPopup, AMissingFaceIsAskedAboutAndCancelLeavesTheLayer) {
    layer->text.font = L"Not Installed";
    const TextLayerState before(*layer);
    ScriptedText dialog(fonts);
    dialog.goOn = false;
    EXPECT_FALSE(PopupTextLayer(p.page, p.undo, index, dialog));
    EXPECT_EQ(dialog.asked, S(MsgMissingFontQuestion) + L"\n\nNot Installed");
    // Declining the question ends the popup before the dialog opens.
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_TRUE(TextLayerState(*layer) == before);
    // Going on edits it with the face the list has chosen.
    dialog.goOn = true;
    dialog.edit = [](CObjectTextForm& f) { f.SelectFont(0); };
    EXPECT_TRUE(PopupTextLayer(p.page, p.undo, index, dialog));
    EXPECT_EQ(layer->text.font, L"Sans");
}

TEST_F(TextLayerPopup, CancelAfterAPreviewPutsEveryByteBackWithoutAStep) {
    const TextLayerState before(*layer);
    ScriptedText dialog(fonts);
    dialog.ok = false;
    dialog.edit = [&](CObjectTextForm& f) {
        TypeAndPreview(f, layer);
        EXPECT_FALSE(TextLayerState(*layer) == before); // the preview reached the layer
    };
    EXPECT_FALSE(PopupTextLayer(p.page, p.undo, index, dialog));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(TextLayerState(*layer) == before);
    // An empty label means that the history has no record, so the cancelled preview left none
    // either.
    EXPECT_EQ(p.NewestLabel(), "");
}

TEST_F(TextLayerPopup, OkIsOneEditTextStepThatUndoesExactly) {
    const TextLayerState before(*layer);
    ScriptedText dialog(fonts);
    dialog.edit = [this](CObjectTextForm& f) { TypeAndPreview(f, layer); };
    EXPECT_TRUE(PopupTextLayer(p.page, p.undo, index, dialog));
    EXPECT_EQ(p.NewestLabel(), "Edit Text");
    EXPECT_EQ(layer->prop.name, L"New text");
    EXPECT_EQ(layer->text.textLines.size(), 2u);
    EXPECT_TRUE(layer->text.bold);
    EXPECT_GT(layer->img32.Height(), before.h); // two lines at twice the size

    // Another layer is now on top and active, so the undo has to find the text layer through its
    // record and not through the active layer.
    p.Add(Layer32bpp);
    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &p.page, &p.undo, &kind);
    // The layer is looked up again by its index, so the check does not depend on the undo keeping
    // the same object.
    EXPECT_TRUE(TextLayerState(*p.page.LayerAt(index)) == before);
}

} // namespace
} // namespace kiln
