// The commands' names in the three languages, key texts as Qt key sequences, and the bindings
// on the main window's actions.
#include "app/settings/form_shortcut.h"
#include "app/settings/shortcut_commands.h"
#include "app/settings/shortcut_keys.h"
#include "app/settings/tolvex_shortcut.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace kiln {
namespace {

// Switches the global interface language for one scope. The destructor puts the old value back
// even when a failed ASSERT leaves the test early, so later tests don't inherit the language.
class LanguageScope {
public:
    // The initialiser reads SLocale() before the body sets the new language; the other way round,
    // the scope would "restore" the language it had just set.
    explicit LanguageScope(int language) : previous_(SLocale()) { SetSLocale(language); }
    ~LanguageScope() { SetSLocale(previous_); }

private:
    int previous_;
};

// Every key text the shortcut editor can capture, and the default zoom-out's minus.
std::vector<std::wstring> AllKeyTexts() {
    // 26 letters, 10 digits, 12 function keys and 20 named or punctuation keys make 68 texts. No
    // two are equal, which the uniqueness check on their key codes relies on.
    std::vector<std::wstring> texts;
    for (wchar_t c = L'A'; c <= L'Z'; ++c) texts.emplace_back(1, c);
    for (wchar_t c = L'0'; c <= L'9'; ++c) texts.emplace_back(1, c);
    for (int f = 1; f <= 12; ++f) texts.push_back(L"F" + std::to_wstring(f));
    for (const wchar_t* named :
         {L"BkSp",  L"Ins", L"Del", L"Home", L"End", L"PgUp", L"PgDn", L"Up", L"Down", L"Left",
          L"Right", L":",   L";",   L",",    L".",   L"@",    L"[",    L"\\", L"]",    L"-"})
        texts.emplace_back(named);
    return texts;
}

// Goes text to key and back for every text, then compares some results with Qt's own parser. The
// rejected texts at the end sit just outside the accepted ones: F0 and F13 around F1 to F12, a
// lower-case letter, a trailing space. They must give an empty sequence even though Ctrl is set.
TEST(ShortcutBindingTest, EveryKeyTextBecomesAKeySequenceAndBack) {
    std::set<int> keys;
    for (const std::wstring& text : AllKeyTexts()) {
        // Counting from 0 to 7 and masking out the three flags tries the modifiers in combination,
        // so a flag that leaks into another shows up.
        for (unsigned modifiers = 0; modifiers < 8; ++modifiers) {
            const CShortcutPattern pattern(L"FileNew", modifiers & kCtrl, modifiers & kShift,
                                           modifiers & kAlt, text);
            const QKeySequence sequence = ShortcutKeySequence(pattern);
            // Must be an ASSERT: sequence[0] below needs at least one key in the sequence.
            ASSERT_EQ(sequence.count(), 1) << text;
            const QKeyCombination combination = sequence[0];
            EXPECT_EQ(KeyTextFromQtKey(combination.key()), text);
            EXPECT_EQ(bool(combination.keyboardModifiers() & Qt::ControlModifier), pattern.ctrl);
            EXPECT_EQ(bool(combination.keyboardModifiers() & Qt::ShiftModifier), pattern.shift);
            EXPECT_EQ(bool(combination.keyboardModifiers() & Qt::AltModifier), pattern.alt);
        }
        // The second member of insert's result is false when the code is already in the set, so
        // two texts that share one Qt key, say ":" and ";", fail here.
        EXPECT_TRUE(keys.insert(QtKeyFromKeyText(text)).second) << text;
    }
    // Qt reads the texts the same way for the keys it names alike.
    EXPECT_EQ(ShortcutKeySequence(CShortcutPattern(L"x", true, true, false, L"S")),
              QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(ShortcutKeySequence(CShortcutPattern(L"x", true, false, false, L";")), QKeySequence("Ctrl+;"));
    // The table's spelling differs from Qt's ("PgDn" against "PgDown"), so the text can't simply
    // be handed to QKeySequence.
    EXPECT_EQ(ShortcutKeySequence(CShortcutPattern(L"x", false, false, false, L"PgDn")),
              QKeySequence("PgDown"));
    EXPECT_EQ(ShortcutKeySequence(CShortcutPattern(L"x", false, true, false, L"BkSp")),
              QKeySequence("Shift+Backspace"));
    // No key, or a text naming none, gives no shortcut.
    for (const wchar_t* none : {L"", L"F13", L"F0", L"a", L"Space", L"+", L"F1 "})
        EXPECT_TRUE(ShortcutKeySequence(CShortcutPattern(L"x", true, false, false, none)).isEmpty()) << none;
}

TEST(ShortcutBindingTest, TheCaptureReadsTheKeyTheTableNames) {
    EXPECT_EQ(CapturedKeyText(Qt::Key_S, Qt::ControlModifier, 39), L"S");
    EXPECT_EQ(CapturedKeyText(Qt::Key_F5, Qt::NoModifier, 71), L"F5");
    EXPECT_EQ(CapturedKeyText(Qt::Key_PageDown, Qt::NoModifier, 117), L"PgDn");
    // Position 11 with Shift gives "@" here but "2" for the double quote below: a character that
    // has a key text of its own wins over the digit at its position.
    EXPECT_EQ(CapturedKeyText(Qt::Key_At, Qt::ShiftModifier, 11), L"@");
    EXPECT_EQ(CapturedKeyText(Qt::Key_Control, Qt::ControlModifier, 37), L"");
    EXPECT_EQ(CapturedKeyText(Qt::Key_Space, Qt::NoModifier, 65), L"");
    EXPECT_EQ(CapturedKeyText(Qt::Key_F13, Qt::NoModifier, 191), L"");
    // The number pad has no key texts.
    EXPECT_EQ(CapturedKeyText(Qt::Key_1, Qt::KeypadModifier, 87), L"");
    // Shift with a digit types a symbol; the digit row's position names the digit.
    EXPECT_EQ(CapturedKeyText(Qt::Key_Exclam, Qt::ShiftModifier | Qt::ControlModifier, 10), L"1");
    EXPECT_EQ(CapturedKeyText(Qt::Key_ParenRight, Qt::ShiftModifier, 19), L"0");
    EXPECT_EQ(CapturedKeyText(Qt::Key_QuoteDbl, Qt::ShiftModifier, 11), L"2");
    // Without Shift the position is not consulted, and "!" has no key text. In the next case Shift
    // is held, but position 61 is not in the digit row.
    EXPECT_EQ(CapturedKeyText(Qt::Key_Exclam, Qt::NoModifier, 10), L"");
    EXPECT_EQ(CapturedKeyText(Qt::Key_Question, Qt::ShiftModifier, 61), L"");
}

TEST(ShortcutBindingTest, ApplyGivesEveryActionItsCommandsBinding) {
    // Qt needs its application object before the first QWidget is constructed.
    TestApp();
    QWidget owner;
    std::set<std::string> names;
    for (const TShortcutCommand& command : ShortcutCommands()) {
        // The owner is the parent, so it deletes the actions, and findChild can reach them by
        // object name.
        auto* action = new QAction(&owner);
        const std::string name = command.action;
        EXPECT_TRUE(names.insert(name).second) << name;
        action->setObjectName(QString::fromStdString(name));
        // A shortcut no command should end up with. A new QAction has none, so without this the
        // isEmpty checks below would pass even if Apply skipped unbound commands.
        action->setShortcut(QKeySequence("Ctrl+F12"));
    }
    ASSERT_EQ(names.size(), 141u);

    CTolvexShortcut table;
    // Changes one default first, to show that Apply takes the table's current bindings: FileSave
    // must come out as F5, not Ctrl+S.
    table.Overwrite(CShortcutPattern(L"FileSave", false, false, false, L"F5"));
    TFormShortcut::Apply(table, owner);
    const auto shortcut = [&owner](const char* name) {
        const QAction* action = owner.findChild<QAction*>(QLatin1String(name));
        // A missing action answers with a shortcut that no check expects, so it fails the isEmpty
        // checks too instead of passing as unbound.
        return action ? action->shortcut() : QKeySequence("Ctrl+F11");
    };
    EXPECT_EQ(shortcut("ActionFileSaveAs"), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(shortcut("ActionEditResample"), QKeySequence("Ctrl+Alt+I"));
    EXPECT_EQ(shortcut("ActionViewFit"), QKeySequence("Ctrl+0"));
    EXPECT_EQ(shortcut("ActionToolHandRot"), QKeySequence("R"));
    EXPECT_EQ(shortcut("ActionBrushSmall"), QKeySequence(":"));
    EXPECT_EQ(shortcut("ActionFileSave"), QKeySequence("F5"));
    EXPECT_TRUE(shortcut("ActionFileProject").isEmpty());
    EXPECT_TRUE(shortcut("ActionLayerAddMask").isEmpty());
}

TEST(ShortcutBindingTest, TranslateNamesEveryCommandInTheInterfaceLanguage) {
    TestApp();
    struct Case {
        int language;
        const wchar_t* id;
        const wchar_t* name;
        const wchar_t* category;
    };
    // Two Chinese rows expect an English name beside a Chinese category, so name and category have
    // to be compared separately.
    const Case cases[] = {
        {kLanguageEnglish, L"BrushSizeSmall", L"Small Size", L"Brush"},
        {kLanguageEnglish, L"BrushPrev", L"Prev Brush", L"Brush"},
        {kLanguageEnglish, L"FilterLast", L"Last Filter", L"Filter"},
        {kLanguageEnglish, L"ToolWand", L"Select Auto", L"Tool"},
        {kLanguageEnglish, L"LayerAdd1", L"Add (1bpp)", L"Layer"},
        {kLanguageJapanese, L"LayerAdd1", L"追加 (1bpp)", L"レイヤー"},
        {kLanguageJapanese, L"ToolBrush", L"ブラシ", L"ツール"},
        {kLanguageJapanese, L"ToolEraser", L"消しゴム", L"ツール"},
        {kLanguageJapanese, L"FileNew", L"新規作成", L"ファイル"},
        {kLanguageChinese, L"LayerAdd1", L"添加 (1bpp)", L"图层"},
        {kLanguageChinese, L"LayerAddMask", L"Add (Mask/8bpp)", L"图层"},
        {kLanguageChinese, L"LayerAddStencil", L"Add (Stencil/8bpp)", L"图层"},
        {kLanguageChinese, L"EditRotLeft", L"90 度(逆时针)", L"编辑"},
    };
    for (const Case& c : cases) {
        LanguageScope language(c.language);
        CTolvexShortcut table;
        // There is no call to Translate here: with an editor constructed on the table, under the
        // language set above, the names are expected to be in place.
        TFormShortcut editor(table);
        const CShortcutPattern* pattern = table.Find(c.id);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->name, c.name) << c.id;
        EXPECT_EQ(pattern->category, c.category) << c.id;
        // The rows above are samples; this covers the whole table. A name equal to its id counts
        // as a command without a name.
        for (const CShortcutPattern& p : table.Patterns())
            EXPECT_TRUE(!p.name.empty() && p.name != p.id && !p.category.empty()) << p.id;
    }
}

} // namespace
} // namespace kiln
