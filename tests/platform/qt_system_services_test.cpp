/*
 * Drives the core's dialog, display and colour functions through CQtSystemServices, with real Qt
 * dialogs. The fixture installs the services globally, and the core's free functions reach Qt
 * through them. Modal dialogs block their caller, so each test first queues an action with
 * WhenDialogOpens, which runs inside the dialog's own event loop. Results are then compared with
 * what that action chose.
 */
#include "base/test_files.h"
#include "core/base/display_list.h"
#include "core/base/system_dialogs.h"
#include "platform/qt_system_services.h"
#include "qt_test_app.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>

namespace kiln {
namespace {

class QtSystemServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        NSetSystemServices(&services);
    }
    // The services are a member of the fixture, so the global pointer must be cleared before they
    // are destroyed. The title is global too and would carry over into later tests.
    void TearDown() override {
        NSetSystemServices(nullptr);
        SetDialogTitle(L"");
    }
    CQtSystemServices services;
};

TEST_F(QtSystemServicesTest, MessageBoxAnswersWithTheButtonPressed) {
    SetDialogTitle(L"Tolvex+");
    struct Case {
        int buttons;
        QMessageBox::StandardButton press;
        int answer;
    };
    const Case cases[] = {
        {DB_OK, QMessageBox::Ok, DA_OK},
        {DB_OKCancel, QMessageBox::Cancel, DA_Cancel},
        {DB_YesNo, QMessageBox::Yes, DA_Yes},
        {DB_YesNoCancel, QMessageBox::No, DA_No},
        {DB_RetryCancel, QMessageBox::Retry, DA_Retry},
        {7, QMessageBox::Ok, DA_OK}, // unknown: plain OK
    };
    for (const Case& c : cases) {
        QString title, text;
        int buttonCount = 0;
        // Captured by reference, which works because ShowDialog returns after the action has run.
        // The values are checked outside, once the box has closed.
        WhenDialogOpens<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            buttonCount = static_cast<int>(box->buttons().size());
            box->button(c.press)->click();
        });
        EXPECT_EQ(ShowDialog(L"保存しますか?", DT_Question, c.buttons), c.answer) << c.buttons;
        EXPECT_EQ(title, QStringLiteral("Tolvex+"));
        EXPECT_EQ(text, QStringLiteral("保存しますか?"));
        // Three buttons for Yes/No/Cancel, one for OK and for the unknown value 7, two for the
        // remaining pairs.
        EXPECT_EQ(buttonCount, c.buttons == DB_YesNoCancel            ? 3
                               : c.buttons == DB_OK || c.buttons == 7 ? 1
                                                                      : 2);
    }
}

TEST_F(QtSystemServicesTest, ColourChooserStartsFromTheLowBytesAndReturnsTheChoice) {
    QColor shown;
    WhenDialogOpens<QColorDialog>([&](QColorDialog* dialog) {
        shown = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    // Red is in the lowest byte here, the reverse of Qt's QRgb. The choice 0x12, 0x34, 0x56
    // therefore comes back as 0x00563412, with the top byte cleared.
    uint32_t colour = 0xFF0000FF; // red, with a top byte the chooser must not see
    ASSERT_TRUE(ColorDialog(0x102, &colour));
    EXPECT_EQ(shown, QColor(255, 0, 0));
    EXPECT_EQ(colour, 0x00563412u);

    // Cancelling returns false and must keep the caller's colour as it was.
    WhenDialogOpens<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ColorDialog(0x102, &colour));
    EXPECT_EQ(colour, 0x00563412u);
}

TEST_F(QtSystemServicesTest, FolderPickerShowsThePromptAndGivesTheFolder) {
    const test::TempFolder temp; // private: suites of several checkouts may run at once
    const std::filesystem::path folder = temp / "pick";
    std::filesystem::create_directories(folder);
    QString title;
    WhenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->setDirectory(QString::fromStdString(folder.string()));
        dialog->selectFile(QString::fromStdString(folder.string()));
        QMetaObject::invokeMethod(dialog, "accept"); // protected, but a slot
    });
    const std::filesystem::path chosen = CFolderDialog().GetPath(L"Choose a folder");
    EXPECT_EQ(title, QStringLiteral("Choose a folder"));
    // The path comes back with a closing slash, which callers can append a file name to; a
    // cancelled dialog gives an empty path instead.
    EXPECT_EQ(chosen, folder.string() + "/");

    WhenDialogOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(CFolderDialog().GetPath(L"Choose a folder").empty());
    std::filesystem::remove(folder);
}

TEST_F(QtSystemServicesTest, DisplayListHoldsEveryScreen) {
    CDisplayList list;
    list.ListUpDisplay();
    ASSERT_EQ(list.Num(), static_cast<int>(QGuiApplication::screens().size()));
    ASSERT_GT(list.Num(), 0);
    const QRect first = QGuiApplication::screens().front()->geometry();
    EXPECT_EQ(*list.Rect(0), NRECT(first.x(), first.y(), first.width(), first.height()));
    EXPECT_TRUE(list.IsInsideDisplay(first.x(), first.y()));
    // A point far outside any real desktop arrangement.
    EXPECT_FALSE(list.IsInsideDisplay(-1000000, -1000000));
}

TEST_F(QtSystemServicesTest, MenuBarColourComesFromThePalette) {
    // The application is shared by all tests in the process, so the menu bar's palette is put back
    // at the end.
    const QPalette saved = QApplication::palette("QMenuBar");
    QPalette palette = saved;
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette, "QMenuBar");
    // Opaque, with red above green above blue: the opposite byte order to ColorDialog's.
    EXPECT_EQ(services.MenuBarColor(), 0xFF123456u);
    QApplication::setPalette(saved, "QMenuBar");
}

} // namespace
} // namespace kiln
