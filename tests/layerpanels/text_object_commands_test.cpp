// Text objects in the text dialog: a new text behind a placeholder that Cancel takes away
// without a trace, the name from the first typed line, one text edited with a preview then
// cancelled byte-equal, and several texts restyled keeping their own lines under one record.
#include "app/layerpanels/text_object_commands.h"

#include "core/engine/font_list.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "core/text/message_catalogue.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

// AddTextObject and PopupTextObject are run against a scripted dialog whose Exec applies the
// test's edit function to the form and then answers with the ok flag. Adding puts a placeholder
// object into the vector layer first, so the preview has something to draw into. Editing works on
// one text or on all selected ones. Previews change the live object before OK or Cancel is known,
// so the tests compare TextObjectState copies taken before the command with the object after a
// cancel or an undo. The history's revision and newest label show how many records were made.
struct ScriptedTextObjectDialog : CTextLayerDialog {
    explicit ScriptedTextObjectDialog(const CFontList& fonts) : form(fonts) {}
    CObjectTextForm& Form() override { return form; }
    bool ConfirmMissingFace(const std::wstring& message) override {
        asked = message;
        return goOn;
    }
    void SetCaption(const std::wstring& text) override { caption = text; }
    bool Exec() override {
        ++shown;
        if (edit) edit(form);
        return ok;
    }
    CObjectTextForm form;
    std::function<void(CObjectTextForm&)> edit;
    std::wstring asked, caption;
    bool goOn = true;
    bool ok = true;
    int shown = 0;
};

// Everything of a text object the dialog may touch, its picture at whatever depth it has.
struct TextObjectState {
    explicit TextObjectState(const CMangaVector& o)
        : name(o.m_prop.m_name), lines(o.m_text.textLines), font(o.m_text.font), cs(o.m_text.cs),
          bold(o.m_text.bold), aa(o.m_prop.m_aa), bpp(o.m_bpp), x(o.m_box.x), y(o.m_box.y), w(o.m_box.width),
          h(o.m_box.height) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // m_bpp tells which of the three pictures is in use, and only that one is read.
                // The depth is part of the comparison too, because a preview can change it.
                if (bpp == 32) pixels.push_back(o.m_image32.PixelGet(i, j).Word());
                if (bpp == 8) pixels.push_back(o.m_image8.PixelGet(i, j).v);
                if (bpp == 1) pixels.push_back(o.m_image1.PixelGet(i, j).v);
            }
    }
    bool operator==(const TextObjectState&) const = default;
    std::wstring name;
    std::vector<std::wstring> lines;
    std::wstring font;
    double cs;
    bool bold, aa;
    int bpp, x, y, w, h;
    std::vector<uint32_t> pixels;
};

class TextObjectCommands : public ::testing::Test {
protected:
    TextObjectCommands() {
        fonts.AddFont(L"Sans", {{L"Sans"}, 0});
        layer = p.Add(LayerVector);
        layerIndex = p.page.ActiveIndex();
    }
    // A text object of the lines above the active one, active and alone selected.
    CMangaVector* AddText(const std::wstring& line, int x, int y) {
        CMangaVector* object = p.page.AddVector(layer, layer->VectorAddIndex());
        // With anti-aliasing on, the rendered picture is 32-bit. With it off, a preview makes a
        // 1-bit one, which the cancelled edit below relies on.
        object->m_prop.m_aa = true;
        object->SetText(line);
        object->m_text.SetFont(L"Sans", 0);
        object->m_text.unit = 1;
        object->m_text.cs = 20;
        object->m_text.textLines = {line};
        EXPECT_TRUE(UpdateText(object, object->m_text));
        object->SetOffset(x, y);
        return object;
    }
    void Undo() {
        int kind = -1;
        UndoRedoAct(UndoStep, nullptr, &p.page, &p.undo, &kind);
    }
    void Redo() {
        int kind = -1;
        UndoRedoAct(RedoStep, nullptr, &p.page, &p.undo, &kind);
    }

    test::PlainPage p;
    CFontList fonts;
    CMangaLayer* layer = nullptr;
    int layerIndex = 0;
};

TEST_F(TextObjectCommands, ANewTextCancelledLeavesObjectsActiveOneAndHistory) {
    AddText(L"Below", 5, 5);
    AddText(L"Above", 50, 50);
    // Making the lower object active lets the test tell positions apart: the placeholder must go
    // in at 1 and push "Above" to 2, and cancelling must bring back 0 as the active index instead
    // of the top object.
    layer->vectors.set_active(0);
    layer->vectors.clear_selection();
    layer->vectors.set_selected(0, true);
    // With a record already there, both a record too many and a lost one would show, in the
    // revision or in the newest label.
    p.undo.PushUndoLayer(layer, layerIndex, "Earlier");
    const uint64_t revision = p.undo.m_revision;
    ScriptedTextObjectDialog dialog(fonts);
    dialog.ok = false;
    dialog.edit = [&](CObjectTextForm& f) {
        // The placeholder sits just above the active object and takes the preview.
        ASSERT_EQ(layer->vectors.count(), 3);
        EXPECT_EQ(layer->vectors.active(), 1);
        EXPECT_EQ(layer->vectors.selected_count(), 1);
        CMangaVector* placeholder = layer->vectors.active_item();
        // Until a text is written, the placeholder carries the message text as its name.
        EXPECT_EQ(placeholder->m_prop.m_name, S(MsgEditingText));
        EXPECT_EQ(placeholder->OfsX(), 30);
        EXPECT_EQ(placeholder->OfsY(), 40);
        f.SelectFont(0);
        f.controls.memo = {L"Typed"};
        EXPECT_EQ(f.Preview(*layer), 2);
        EXPECT_EQ(placeholder->m_text.textLines, f.controls.memo);
    };
    EXPECT_FALSE(AddTextObject(p.page, p.undo, 30, 40, {}, dialog));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.caption, S(MsgAddTextObjectTitle));
    ASSERT_EQ(layer->vectors.count(), 2);
    EXPECT_EQ(layer->vectors.get(0)->m_prop.m_name, L"Below");
    EXPECT_EQ(layer->vectors.get(1)->m_prop.m_name, L"Above");
    EXPECT_EQ(layer->vectors.active(), 0);
    EXPECT_TRUE(layer->vectors.selected(0));
    EXPECT_EQ(layer->vectors.selected_count(), 1);
    EXPECT_EQ(p.undo.m_revision, revision);
    EXPECT_EQ(p.NewestLabel(), "Earlier");
}

TEST_F(TextObjectCommands, TwoTypedLinesAddOneTextNamedAfterTheFirstThatUndoes) {
    ScriptedTextObjectDialog dialog(fonts);
    const TNewTextStyle style{true, Bpp32(0xFF2040A0), Bpp32(0xFFFFFF00)};
    dialog.edit = [&](CObjectTextForm& f) {
        // The colours passed to the command are in the controls before the user does anything, and
        // the text colour ends up in the object's m_prop.m_color.
        EXPECT_EQ(f.controls.textColor, style.textColor);
        EXPECT_EQ(f.controls.edgeColor, style.edgeColor);
        // The placeholder's name is not offered as text to edit.
        EXPECT_TRUE(f.controls.memo.empty());
        f.SelectFont(0);
        f.controls.unitIndex = 1;
        f.controls.size = L"24";
        f.controls.memo = {L"First line", L"Second"};
    };
    ASSERT_TRUE(AddTextObject(p.page, p.undo, 12, 34, style, dialog));
    ASSERT_EQ(layer->vectors.count(), 1);
    const CMangaVector* text = layer->vectors.get(0);
    EXPECT_EQ(text->m_prop.m_type, VectorText);
    EXPECT_EQ(text->m_prop.m_name, L"First line");
    EXPECT_EQ(text->m_text.textLines, (std::vector<std::wstring>{L"First line", L"Second"}));
    EXPECT_EQ(text->m_prop.m_color, style.textColor);
    EXPECT_EQ(text->OfsX(), 12);
    EXPECT_EQ(text->OfsY(), 34);
    EXPECT_GT(text->m_box.height, 24); // two lines were rendered
    EXPECT_EQ(p.NewestLabel(), "Vector (Add Text)");
    EXPECT_TRUE(p.page.edited);
    // One undo takes the whole object away, so inserting the placeholder and filling it count as a
    // single step.
    Undo();
    EXPECT_EQ(layer->vectors.count(), 0);
}

TEST_F(TextObjectCommands, AnEditPreviewedThenCancelledIsByteEqualWithoutARecord) {
    CMangaVector* text = AddText(L"Old", 20, 30);
    const TextObjectState before(*text);
    // The preview below must really change the depth from 32 to 1, or the comparison after Cancel
    // would not show that the depth is restored.
    ASSERT_EQ(before.bpp, 32);
    ScriptedTextObjectDialog dialog(fonts);
    dialog.ok = false;
    dialog.edit = [&](CObjectTextForm& f) {
        // A single text that is also the active object gets both the memo and the preview. The
        // last two tests show when these are withheld.
        EXPECT_TRUE(f.controls.memoVisible);
        EXPECT_TRUE(f.controls.previewEnabled);
        f.controls.memo = {L"Something much longer", L"x"};
        f.controls.size = L"40";
        f.controls.aa = false; // the preview turns the picture 1-bit
        EXPECT_EQ(f.Preview(*layer), 2);
        EXPECT_EQ(text->m_bpp, 1);
    };
    EXPECT_FALSE(PopupTextObject(p.page, p.undo, 0, dialog));
    EXPECT_EQ(dialog.caption, S(MsgEditTextObjectTitle));
    EXPECT_TRUE(TextObjectState(*text) == before);
    EXPECT_EQ(p.NewestLabel(), "");
}

TEST_F(TextObjectCommands, AnEditConfirmedIsOneVectorPropertyRecordThatUndoesExactly) {
    CMangaVector* text = AddText(L"Old", 20, 30);
    // Set after AddText has rendered with Sans, so the object has a picture but names a face that
    // is not in the list. Undo must bring back this name together with that picture.
    text->m_text.font = L"Not Installed";
    const TextObjectState before(*text);
    ScriptedTextObjectDialog dialog(fonts);
    dialog.goOn = false;
    EXPECT_FALSE(PopupTextObject(p.page, p.undo, 0, dialog));
    EXPECT_EQ(dialog.asked, S(MsgMissingFontQuestion) + L"\n\nNot Installed");
    EXPECT_EQ(dialog.shown, 0);

    dialog.goOn = true;
    dialog.edit = [&](CObjectTextForm& f) {
        f.SelectFont(0);
        f.controls.memo = {L"New", L"lines"};
        f.controls.bold = true;
        // The preview has already overwritten the object when OK comes, so the record must hold
        // the state from before the dialog. The comparison after Undo fails if it holds the
        // previewed one.
        EXPECT_EQ(f.Preview(*layer), 2);
    };
    ASSERT_TRUE(PopupTextObject(p.page, p.undo, 0, dialog));
    EXPECT_EQ(p.NewestLabel(), "Vector Property");
    EXPECT_EQ(text->m_prop.m_name, L"New");
    EXPECT_TRUE(text->m_text.bold);
    EXPECT_EQ(text->m_text.font, L"Sans");
    EXPECT_EQ(text->OfsX(), 20);
    EXPECT_EQ(text->OfsY(), 30);
    Undo();
    // The object is fetched from the layer again, as an undo may have put another one in its
    // place.
    EXPECT_TRUE(TextObjectState(*layer->vectors.get(0)) == before);
}

TEST_F(TextObjectCommands, ALargerSizeConfirmedGivesTheBoundsUndoAndRedoGive) {
    // A new text and an edited one, each previewed small and confirmed at a size typed larger
    // (100 pt, past the 512-pixel cap): the handles span the picture OK made, the same box and
    // picture as after an undo and a redo.
    for (const bool adding : {true, false}) {
        // Each round starts with an empty layer, so the active object at the end is the one this
        // round made or edited.
        layer->vectors.clear();
        if (!adding) AddText(L"Old", 20, 30);
        ScriptedTextObjectDialog dialog(fonts);
        dialog.edit = [&](CObjectTextForm& f) {
            f.SelectFont(0);
            f.controls.unitIndex = 0;
            f.controls.size = L"10";
            f.controls.memo = {L"Ink", L"Pen"};
            EXPECT_EQ(f.Preview(*layer), 2);
            // Typed after the last preview, so OK has to render again. A box left from the 10 pt
            // preview would be far too small for the checks below.
            f.controls.size = L"100";
        };
        ASSERT_TRUE(adding ? AddTextObject(p.page, p.undo, 20, 30, {}, dialog)
                           : PopupTextObject(p.page, p.undo, 0, dialog));
        const CMangaVector* text = layer->vectors.active_item();
        ASSERT_NE(text, nullptr);
        // The cap limits the picture only. The stored size stays at the typed 100.
        EXPECT_EQ(text->m_text.cs, 100.0);
        const TextObjectState confirmed(*text);
        // Two capped lines come to about 1024 pixels. The bound of 1000 leaves a little room for
        // how the lines are measured.
        EXPECT_GT(confirmed.h, 2 * 500) << adding; // two lines of 512 pixels
        // The handles must start at the object's offset of 20, 30 and span exactly the confirmed
        // picture.
        EXPECT_EQ(text->RectVertexRect(), NRECT(20, 30, confirmed.w, confirmed.h)) << adding;
        EXPECT_EQ(text->RegionRect(), text->RectVertexRect()) << adding;
        Undo();
        Redo();
        ASSERT_NE(layer->vectors.active_item(), nullptr);
        EXPECT_TRUE(TextObjectState(*layer->vectors.active_item()) == confirmed) << adding;
    }
}

TEST_F(TextObjectCommands, SeveralTextsRestyledKeepTheirOwnLinesUnderOneRecord) {
    AddText(L"One", 0, 0);
    AddText(L"Two", 0, 100);
    // AddText leaves only the newest text selected, so both are selected here. The index given to
    // PopupTextObject names just one of them, yet the style goes to both.
    for (int i = 0; i < 2; ++i) layer->vectors.set_selected(i, true);
    const TextObjectState one(*layer->vectors.get(0)), two(*layer->vectors.get(1));
    const uint64_t revision = p.undo.m_revision;
    ScriptedTextObjectDialog dialog(fonts);
    dialog.edit = [&](CObjectTextForm& f) {
        // Nothing previews into one of several, and there is no one text to type.
        EXPECT_FALSE(f.controls.previewEnabled);
        EXPECT_FALSE(f.controls.memoVisible);
        EXPECT_TRUE(f.controls.memo.empty());
        f.controls.size = L"36";
        f.controls.bold = true;
    };
    ASSERT_TRUE(PopupTextObject(p.page, p.undo, 1, dialog));
    EXPECT_EQ(dialog.caption, S(MsgEditTextObjectsTitle));
    // One record covers both texts, so the revision rises by exactly 1.
    EXPECT_EQ(p.undo.m_revision, revision + 1);
    EXPECT_EQ(p.NewestLabel(), "Vector Property");
    for (const auto& [i, lines] : {std::pair{0, L"One"}, std::pair{1, L"Two"}}) {
        const CMangaVector* text = layer->vectors.get(i);
        EXPECT_EQ(text->m_text.textLines, std::vector<std::wstring>{lines});
        // With the memo hidden there is no typed first line, so each text keeps its own name as
        // well as its lines.
        EXPECT_EQ(text->m_prop.m_name, lines);
        EXPECT_TRUE(text->m_text.bold);
        EXPECT_EQ(text->m_text.cs, 36);
        // The first text's old height serves for both, since each was one line at size 20 before
        // it went to 36.
        EXPECT_GT(text->m_box.height, one.h); // rendered at the new size
    }
    Undo();
    // The record brings back a whole layer.
    layer = p.page.LayerAt(layerIndex);
    EXPECT_TRUE(TextObjectState(*layer->vectors.get(0)) == one);
    EXPECT_TRUE(TextObjectState(*layer->vectors.get(1)) == two);
}

TEST_F(TextObjectCommands, OneTextThatIsNotTheActiveObjectIsNotPreviewed) {
    AddText(L"Edited", 0, 0);
    AddText(L"Active", 0, 100);
    layer->vectors.clear_selection();
    // The dialog is opened for object 0 while object 1 is active and alone selected. A preview
    // writes to the active object, so it would land in the wrong text.
    layer->vectors.set_selected(1, true);
    const TextObjectState active(*layer->vectors.get(1));
    ScriptedTextObjectDialog dialog(fonts);
    dialog.ok = false;
    dialog.edit = [&](CObjectTextForm& f) {
        EXPECT_FALSE(f.controls.previewEnabled);
        f.controls.memo = {L"Typed"};
        // The form refuses by itself and returns 0, so "Typed" does not reach the active text even
        // when Preview is called.
        EXPECT_EQ(f.Preview(*layer), 0);
    };
    EXPECT_FALSE(PopupTextObject(p.page, p.undo, 0, dialog));
    EXPECT_TRUE(TextObjectState(*layer->vectors.get(1)) == active);
}

} // namespace
} // namespace kiln
