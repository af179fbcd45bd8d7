// The shortcut editor and its key capture as a user drives them, offscreen.
#include "app/settings/form_shortcut.h"

#include "app/settings/form_shortcut_input.h"
#include "app/settings/tolvex_shortcut.h"
#include "core/base/system_services.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Message boxes answer what the test says and are counted.
class CYesServices : public CSystemServices {
public:
    // Returns at once, so a click that asks a question comes back to the test without anyone
    // having to close a box.
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        asked.push_back(text);
        return answer;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }

    TDialogAnswer answer = DA_Yes;
    std::vector<std::wstring> asked;
};

// Gives each test a fresh table and an editor bound to it. The services and the table are declared
// before the editor because the editor must not outlive them.
class FormShortcutTest : public ::testing::Test {
protected:
    FormShortcutTest() {
        // Qt needs its application object before the first widget is made. Language and services
        // are also set before the editor is built, since the tests compare English texts.
        TestApp();
        SetSLocale(kLanguageEnglish);
        NSetSystemServices(&services);
        editor = std::make_unique<TFormShortcut>(table);
        // Widgets are found by object name and findChild gives null for an unknown one, so
        // renaming a widget in the form means changing the name here too.
        listView = editor->findChild<QTreeWidget*>(QStringLiteral("ListView"));
        categories = editor->findChild<QListWidget*>(QStringLiteral("ListBoxMenu"));
        edit = editor->findChild<QPushButton*>(QStringLiteral("ButtonEdit"));
        clear = editor->findChild<QPushButton*>(QStringLiteral("ButtonClear"));
    }
    ~FormShortcutTest() override {
        // The editor goes first, while the services are still installed. The global pointer is
        // then cleared before the member it points to is destroyed, and the language is put back
        // for later tests.
        editor.reset();
        NSetSystemServices(nullptr);
        SetSLocale(kLanguageJapanese);
    }

    // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
    void Open() {
        editor->show();
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    // The row must exist, as topLevelItem gives null past the end; the first test therefore
    // asserts the row count before reading cells.
    QString Cell(int row, int column) const { return listView->topLevelItem(row)->text(column); }
    void ChooseRow(int row) { listView->setCurrentItem(listView->topLevelItem(row)); }
    // Edit on the chosen row; what runs inside the key capture.
    void EditWith(std::function<void(TFormShortcutInput*)> inside) {
        // Registered before the click, because the capture opens and closes within it; the tests
        // read the table as soon as EditWith returns.
        WhenDialogOpens<TFormShortcutInput>(inside);
        QTest::mouseClick(edit, Qt::LeftButton);
    }

    CYesServices services;
    CTolvexShortcut table;
    std::unique_ptr<TFormShortcut> editor;
    QTreeWidget* listView = nullptr;
    QListWidget* categories = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* clear = nullptr;
};

QString Text(TFormShortcutInput* input, const char* label) {
    return input->findChild<QLabel*>(QLatin1String(label))->text();
}

QPushButton* Button(QWidget* form, const char* name) {
    return form->findChild<QPushButton*>(QLatin1String(name));
}

TEST_F(FormShortcutTest, OpensOnTheFileCommandsWithNoRowChosen) {
    Open();
    ASSERT_EQ(listView->topLevelItemCount(), 11);
    EXPECT_EQ(categories->currentItem()->text(), QStringLiteral("File"));
    EXPECT_EQ(Cell(5, 0), QStringLiteral("Save As"));
    EXPECT_EQ(Cell(5, 1), QStringLiteral("Ctrl+Shift+S"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("New Project"));
    EXPECT_EQ(Cell(1, 1), QString());
    // With no row chosen there is nothing to edit or clear, so both buttons wait for ChooseRow.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    ChooseRow(2);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_EQ(listView->columnWidth(0), 195);
    EXPECT_EQ(listView->columnWidth(1), 130);
    // The list is exactly as wide as its two columns, 195 + 130 = 325.
    EXPECT_EQ(listView->width(), 325);

    // Another category refills the list and drops the chosen row, which turns Edit off again.
    categories->setCurrentRow(9);
    ASSERT_EQ(listView->topLevelItemCount(), 4);
    EXPECT_EQ(Cell(3, 0), QStringLiteral("Small Size"));
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(FormShortcutTest, TheCaptureShowsWhatIsHeldAndWhoHasIt) {
    Open();
    ChooseRow(5); // Save As
    // The expectations sit inside the callback and would pass unnoticed if the capture never
    // opened; this flag proves that it ran.
    bool ran = false;
    EditWith([&](TFormShortcutInput* input) {
        ran = true;
        QPushButton* ok = Button(input, "BitBtnOk");
        QPushButton* over = Button(input, "ButtonOver");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(over->isVisible());
        // A modifier alone is shown but is not yet a binding, so OK stays off.
        QTest::keyPress(input, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(Text(input, "Label1"), QStringLiteral("Ctrl + "));
        EXPECT_FALSE(ok->isEnabled());
        // Ctrl+S already belongs to Save. OK stays off and the override button appears, naming the
        // owner as category and command.
        QTest::keyPress(input, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Text(input, "Label1"), QStringLiteral("Ctrl + S"));
        EXPECT_EQ(Text(input, "Label2"), QStringLiteral("Key is duplicated."));
        EXPECT_EQ(Text(input, "Label3"), QStringLiteral("File -> Save"));
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(over->isVisible());
        QTest::mouseClick(over, Qt::LeftButton);
    });
    ASSERT_TRUE(ran);
    // Overriding moves the key rather than sharing it: Save As gains Ctrl+S, Save is left empty,
    // and both rows show it. The list then has no chosen row.
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"Ctrl+S");
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"");
    EXPECT_EQ(Cell(4, 1), QString());
    EXPECT_EQ(Cell(5, 1), QStringLiteral("Ctrl+S"));
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(FormShortcutTest, AReleaseStartsOverAndOkStoresTheLastKey) {
    Open();
    ChooseRow(1); // New Project
    EditWith([](TFormShortcutInput* input) {
        QTest::keyPress(input, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyPress(input, Qt::Key_F7, Qt::ShiftModifier);
        EXPECT_EQ(Text(input, "Label1"), QStringLiteral("Shift + F7"));
        EXPECT_EQ(Text(input, "Label2"), QStringLiteral("OK"));
        // After the release the next key starts from nothing, so F8 shows without the earlier
        // Shift.
        QTest::keyRelease(input, Qt::Key_F7, Qt::ShiftModifier);
        QTest::keyPress(input, Qt::Key_F8);
        EXPECT_EQ(Text(input, "Label1"), QStringLiteral("F8"));
        // A key no binding can use empties the key; OK then stores nothing.
        QTest::keyPress(input, Qt::Key_Space);
        EXPECT_EQ(Text(input, "Label1"), QString());
        QTest::keyRelease(input, Qt::Key_Space);
        // F9 follows the unusable key, so OK has a valid last key to store, neither F7 nor F8.
        QTest::keyPress(input, Qt::Key_F9);
        QTest::mouseClick(Button(input, "BitBtnOk"), Qt::LeftButton);
    });
    EXPECT_EQ(table.GetShortcut(L"FileNewProject"), L"F9");
    EXPECT_EQ(Cell(1, 1), QStringLiteral("F9"));
}

TEST_F(FormShortcutTest, EscapeCancelsTheCapture) {
    Open();
    ChooseRow(4);
    EditWith([](TFormShortcutInput* input) {
        // F5 is captured first so that Escape has something to discard; Save must still hold
        // Ctrl+S afterwards.
        QTest::keyPress(input, Qt::Key_F5);
        QTest::keyRelease(input, Qt::Key_F5);
        QTest::keyClick(input, Qt::Key_Escape);
    });
    EXPECT_FALSE(editor->FormShortcutInput()->isVisible());
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"Ctrl+S");
    EXPECT_TRUE(edit->isEnabled()); // nothing changed, the row stays chosen
}

TEST_F(FormShortcutTest, ClearAndInitializeChangeTheTableAtOnce) {
    Open();
    ChooseRow(0);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(table.GetShortcut(L"FileNew"), L"");
    EXPECT_EQ(Cell(0, 1), QString());
    EXPECT_FALSE(clear->isEnabled());
    // These two commands are outside the list on screen. Changing them directly in the table shows
    // that Initialize restores the whole table and not just the visible rows.
    table.Overwrite(CShortcutPattern(L"BrushPrev", false, false, false, L"F4"));
    table.Delete(CShortcutPattern(L"ViewZoomIn"));

    services.answer = DA_No;
    QTest::mouseClick(Button(editor.get(), "ButtonInit"), Qt::LeftButton);
    EXPECT_EQ(table.GetShortcut(L"FileNew"), L"");
    services.answer = DA_Yes;
    QTest::mouseClick(Button(editor.get(), "ButtonInit"), Qt::LeftButton);
    // Two questions, one for each press of Initialize; Clear asked none.
    ASSERT_EQ(services.asked.size(), 2u);
    EXPECT_EQ(services.asked[1], L"Are you sure you want to initialize?");
    // A newly made table holds the defaults, so it serves as the reference for each command.
    const CTolvexShortcut defaults;
    for (const CShortcutPattern& p : defaults.Patterns())
        EXPECT_EQ(table.GetShortcut(p.id), p.Text()) << p.id;
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Ctrl+N"));
}

} // namespace
} // namespace kiln
