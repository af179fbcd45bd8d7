// The key-capture dialog's rules and the editor's list, on the plain halves.
#include "app/settings/shortcut_capture.h"

#include "app/settings/form_shortcut.h"
#include "app/settings/shortcut_editor.h"
#include "app/settings/tolvex_shortcut.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Each test starts with the dialog open on FileSaveAs, whose default is Ctrl+Shift+S. The names
// must be translated first, since Holder() is compared with English text.
class ShortcutCaptureTest : public ::testing::Test {
protected:
    ShortcutCaptureTest() {
        SetSLocale(kLanguageEnglish);
        TFormShortcut::Translate(table);
        capture.Show(*table.Find(L"FileSaveAs"));
    }
    // The language is global, so it is set to Japanese again for whatever runs next in this
    // process.
    ~ShortcutCaptureTest() override { SetSLocale(kLanguageJapanese); }

    // Must stay declared before capture, which is constructed from it.
    CTolvexShortcut table;
    CShortcutCapture capture{table};
};

TEST_F(ShortcutCaptureTest, OpensEmptyOnTheCommand) {
    EXPECT_EQ(capture.Edited().id, L"FileSaveAs");
    // The edited pattern still carries the old binding while the displayed text starts empty.
    EXPECT_EQ(capture.Edited().Text(), L"Ctrl+Shift+S");
    EXPECT_EQ(capture.Shortcut(), L"");
    EXPECT_FALSE(capture.OkEnabled());
    EXPECT_FALSE(capture.OverwriteVisible());
}

TEST_F(ShortcutCaptureTest, AModifierAloneShowsItsPrefixAndOffersNothing) {
    capture.KeyDown(L"", true, false, false);
    EXPECT_EQ(capture.Shortcut(), L"Ctrl + ");
    EXPECT_EQ(capture.Status(), L"");
    EXPECT_FALSE(capture.OkEnabled());
    // Pressing a modifier alone already drops the Ctrl+Shift+S that the edited pattern opened
    // with.
    EXPECT_FALSE(capture.Edited().Bound());
}

TEST_F(ShortcutCaptureTest, ABindingInUseNamesItsCommandAndOffersOverwrite) {
    capture.KeyDown(L"", true, false, false);
    capture.KeyDown(L"S", true, false, false);
    // The dialog's text puts spaces around the plus; Text() of a pattern, as in "Ctrl+F5" below,
    // does not.
    EXPECT_EQ(capture.Shortcut(), L"Ctrl + S");
    EXPECT_EQ(capture.Status(), L"Key is duplicated.");
    EXPECT_EQ(capture.Holder(), L"File -> Save");
    EXPECT_FALSE(capture.OkEnabled());
    EXPECT_TRUE(capture.OverwriteVisible());

    // A free key while the first is held: OK, and Overwrite stays.
    capture.KeyDown(L"F5", true, false, false);
    EXPECT_EQ(capture.Status(), L"OK");
    EXPECT_EQ(capture.Holder(), L"");
    EXPECT_TRUE(capture.OkEnabled());
    EXPECT_TRUE(capture.OverwriteVisible());
    EXPECT_EQ(capture.Edited().Text(), L"Ctrl+F5");
}

TEST_F(ShortcutCaptureTest, OverwriteTakesTheBindingFromItsHolder) {
    capture.KeyDown(L"S", true, false, false);
    capture.Overwrite();
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"Ctrl+S");
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"");
    // Only the holder loses its binding; another command with a Ctrl key keeps its own.
    EXPECT_EQ(table.GetShortcut(L"FileNew"), L"Ctrl+N");

    // The command's own binding reports the command itself, and taking it over changes nothing.
    capture.Show(*table.Find(L"FileSaveAs"));
    capture.KeyDown(L"S", true, false, false);
    EXPECT_EQ(capture.Holder(), L"File -> Save As");
    // Here the holder and the edited command are the same, so clearing the holder after storing
    // would leave FileSaveAs unbound.
    capture.Overwrite();
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"Ctrl+S");
}

TEST_F(ShortcutCaptureTest, AReleaseStartsANewSequenceAndForgetsItsModifiers) {
    capture.KeyDown(L"", true, false, false);
    capture.KeyDown(L"", false, true, false); // Shift joins while Ctrl is held
    // All three flags are false, yet Ctrl and Shift remain: modifiers add up over key presses
    // until a release.
    capture.KeyDown(L"K", false, false, false);
    EXPECT_EQ(capture.Shortcut(), L"Ctrl + Shift + K");
    EXPECT_TRUE(capture.OkEnabled());
    capture.KeyUp();
    // The first press after the release starts from nothing, so J comes without the earlier Ctrl
    // and Shift.
    capture.KeyDown(L"J", false, false, false);
    EXPECT_EQ(capture.Shortcut(), L"J");
    EXPECT_EQ(capture.Edited().Text(), L"J");
}

TEST_F(ShortcutCaptureTest, AKeyOutsideTheTableEmptiesTheKeyAndStoresNothing) {
    capture.KeyDown(L"F5", true, false, false);
    EXPECT_TRUE(capture.OkEnabled());
    capture.KeyDown(L"", true, false, false);
    EXPECT_EQ(capture.Shortcut(), L"Ctrl + ");
    EXPECT_TRUE(capture.OkEnabled()); // unchanged, and OK then stores nothing
    // The pattern has modifiers but no key. The editor's StoreBinding ignores such a pattern, as
    // its own test below shows.
    EXPECT_FALSE(capture.Edited().Bound());

    // After a clash, a key without text leaves Overwrite shown; it must not unbind the command.
    capture.KeyUp();
    capture.KeyDown(L"S", true, false, false);
    capture.KeyDown(L"", true, false, false);
    EXPECT_TRUE(capture.OverwriteVisible());
    // The clash with FileSave was on Ctrl+S, but the last press emptied the key, so neither
    // command may change.
    capture.Overwrite();
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"Ctrl+Shift+S");
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"Ctrl+S");
}

TEST_F(ShortcutCaptureTest, ACharacterKeyKeepsNoShift) {
    // ":" and "@" take Shift on some keyboards; the binding names the character.
    capture.KeyDown(L"", false, true, false);
    // Shift is dropped although it was pressed before and is flagged again here. For the digit
    // below it is kept, because Shift+1 is a binding of its own.
    capture.KeyDown(L"@", true, true, false);
    EXPECT_EQ(capture.Shortcut(), L"Ctrl + @");
    EXPECT_EQ(capture.Edited().Text(), L"Ctrl+@");
    capture.KeyUp();
    capture.KeyDown(L"1", true, true, false);
    EXPECT_EQ(capture.Edited().Text(), L"Ctrl+Shift+1");
    EXPECT_EQ(capture.Holder(), L"Layer -> Add (1bpp)");
}

TEST(ShortcutEditorTest, RowsAreCopiesOfTheCategoryAndEveryChangeDropsTheSelection) {
    CTolvexShortcut table;
    CShortcutEditor editor(table);
    editor.SelectCategory(0);
    ASSERT_EQ(editor.Rows().size(), 11u);
    EXPECT_FALSE(editor.RowButtonsEnabled());
    editor.SelectRow(5);
    EXPECT_TRUE(editor.RowButtonsEnabled());
    EXPECT_EQ(editor.Rows()[5].id, L"FileSaveAs");

    // The pattern's id plays no part; the binding goes to the selected row, number 5, FileSaveAs.
    EXPECT_TRUE(editor.StoreBinding(CShortcutPattern(L"ignored", false, false, false, L"F5")));
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"F5");
    EXPECT_EQ(table.GetShortcut(L"ignored"), L"");
    // Rows are copies, so the store has to refresh them as well as the table.
    EXPECT_EQ(editor.Rows()[5].Text(), L"F5");
    EXPECT_FALSE(editor.RowButtonsEnabled());
    // The store before dropped the selection, so there is no row to bind and the call reports
    // false.
    EXPECT_FALSE(editor.StoreBinding(CShortcutPattern(L"x", false, false, false, L"F6")));

    editor.SelectRow(4);
    // Ctrl without a key is not a binding and leaves Ctrl+S in place; unbinding goes through Clear
    // instead.
    editor.StoreBinding(CShortcutPattern(L"x", true, false, false, L""));
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"Ctrl+S");
    editor.Clear();
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"");
    EXPECT_FALSE(editor.RowButtonsEnabled());

    editor.SelectCategory(9);
    // An index past the last row selects nothing.
    editor.SelectRow(99);
    EXPECT_FALSE(editor.RowButtonsEnabled());
    editor.Initialize();
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"Ctrl+S");
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"Ctrl+Shift+S");
    // Initialize brings back the default bindings but keeps category 9 with its 4 rows, instead of
    // returning to the 11 of category 0.
    EXPECT_EQ(editor.Rows().size(), 4u);
}

} // namespace
} // namespace kiln
