// The project window's page commands against a stand-in main window: an empty page made from the
// add-page dialog and written into the project folder, an open page focused, the covered partner
// of a spread left alone, pages removed and cleared, thumbnails refreshed by a save, and the page
// numbers of open pages placed, moved live and put back.
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/projects/form_page_add.h"
#include "app/projects/form_page_number_adjust.h"
#include "app/projects/form_project.h"
#include "app/projects/form_project_export.h"
#include "app/projects/project_page_count_dialogs.h"
#include "base/test_files.h"
#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "core/control/marlet_manager.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/fileio/wqm_save.h"
#include "core/text/language_index.h"
#include "mainwindow/answering_services.h"
#include "mainwindow/fake_doc_window.h"
#include "platform/qt_test_app.h"
#include "projects/fake_project_host.h"

#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace kiln {
namespace {

// Runs the page commands of a real TFormProject against CFakeProjectHost, which plays the main
// window, and CAnsweringServices, which answers message boxes and records their text. Dialogs are
// scripted ahead: a test hands WhenDialogOpens its steps before it calls the command that opens
// one, and checks the results once the command has returned. Pages are indexed from 0 in the code,
// while the file names suggested for them count from 1. FormProjectNumbers builds on this fixture
// by opening a document for page 0, whose page number is then read from the document's overlays.
class FormProjectPages : public ::testing::Test {
protected:
    FormProjectPages() {
        // The form is already built when this body runs; the services and the language have to be
        // in place before a command shows a message or a dialog.
        NSetSystemServices(&services);
        SetSLocale(kLanguageEnglish);
        form.SetHost(&host);
        CMangaProjectView& project = form.Project();
        project.SetPageNum(8);
        project.projectPath = PathText(folder / "book.wqms");
        // Unit 0 counts in pixels, so the 300 by 400 below reaches a new page unconverted,
        // whatever the resolution.
        project.unitx = project.unity = 0;
        project.width = 300;
        project.height = 400;
        project.dpi = 0;
        project.type = 1;
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // services still exists.
    ~FormProjectPages() override { NSetSystemServices(nullptr); }
    CMangaProjectView& Project() { return form.Project(); }

    // Comes first so that the application exists before the form is built.
    QApplication& app = TestApp();
    CAnsweringServices services;
    test::TempFolder folder;
    CConfigFile config;
    CFakeProjectHost host;
    // Declared last and so destroyed first: host and config, which the form was given, outlive it.
    TFormProject form{config, [] { return QPoint(); }, *AM()};
};

// The name is index 6 plus the first page number 1, padded to four digits: 0007.
TEST_F(FormProjectPages, AnEmptyPageBecomesANewDocumentNamedByItsNumber) {
    Project().currentPage = 6;
    std::wstring suggested;
    WhenDialogOpens<TFormPageAdd>([&](TFormPageAdd* dialog) {
        suggested = dialog->EditFilename->text().toStdWString();
        QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(form.EditPage(6));
    EXPECT_EQ(suggested, L"0007");
    // A resolution of 0 makes a page of 600 dpi; the project's size and format come along.
    EXPECT_EQ(host.created.dpi, 600);
    EXPECT_EQ(host.created.width, 300);
    EXPECT_EQ(host.created.comicTemplate, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "0007.wqm"));
    const CMangaPage& page = Project().pages[6];
    EXPECT_EQ(page.filename, L"0007.wqm");
    EXPECT_EQ(page.pageWidth, 300);
    EXPECT_TRUE(page.thumbSource.OwnsPixels());
    // No save command is given here, so EditPage itself has written the project file with the new
    // page in it.
    EXPECT_NE(test::ReadText(folder / "book.wqms").find("filename=\"0007.wqm\""), std::string::npos);

    // Its document is open: a double click focuses that window and opens nothing.
    const size_t windows = host.windows.size();
    // No dialog is scripted this time, because the slot is filled and its window is the last one
    // the host opened.
    EXPECT_TRUE(form.EditPage(6));
    EXPECT_EQ(host.focused, &host.windows.back()->Document());
    EXPECT_EQ(host.windows.size(), windows);
}

// The new document's save stopped (its window kept a transform open): the slot stays empty, and
// the stop is no failure to report (a failed write says so in the save itself).
TEST_F(FormProjectPages, APageWhoseDocumentIsNotSavedStaysEmpty) {
    Project().currentPage = 2;
    host.saves = false;
    WhenDialogOpens<TFormPageAdd>(
        [](TFormPageAdd* dialog) { QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton); });
    EXPECT_TRUE(form.EditPage(2));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(Project().pages[2].Exists());
    EXPECT_FALSE(std::filesystem::exists(folder / "book.wqms"));
}

// Sizes are pulled to the nearest limit, 100000 to 32760 and -5 to 1, while a negative resolution
// is treated like 0 and gives 600.
TEST_F(FormProjectPages, ANewPageIsKeptWithinThePageSizes) {
    Project().width = 100000;
    Project().height = -5;
    Project().dpi = -300;
    WhenDialogOpens<TFormPageAdd>(
        [](TFormPageAdd* dialog) { QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton); });
    EXPECT_TRUE(form.EditPage(0));
    EXPECT_EQ(host.created.width, 32760);
    EXPECT_EQ(host.created.height, 1);
    EXPECT_EQ(host.created.dpi, 600);
}

// Tries the same slot twice, first with the save stopped and then with it working. The second try
// can open the dialog again because the first left the slot empty.
TEST_F(FormProjectPages, ATemplatePageTakesItsNameOnlyOnceSaved) {
    const std::filesystem::path templates = folder / "templates";
    std::filesystem::create_directories(templates);
    CMangaEngine page(nullptr, nullptr);
    // A real document goes into the template folder, so that row 0 of the dialog's list has
    // something to choose.
    ASSERT_TRUE(page.Initialize(64, 48, Layer32bpp));
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, templates / "plain.wqm", &info));
    form.SetTemplateFolder(templates);
    const auto chooseTemplate = [](TFormPageAdd* dialog) {
        dialog->PageControl->setCurrentWidget(dialog->TabSheetTemplate);
        dialog->ListBoxTemplate->setCurrentRow(0);
        QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
    };
    host.saves = false;
    WhenDialogOpens<TFormPageAdd>(chooseTemplate);
    EXPECT_TRUE(form.EditPage(3));
    EXPECT_FALSE(Project().pages[3].Exists());
    host.saves = true;
    WhenDialogOpens<TFormPageAdd>(chooseTemplate);
    EXPECT_TRUE(form.EditPage(3));
    EXPECT_EQ(Project().pages[3].filename, L"0004.wqm");
    EXPECT_TRUE(std::filesystem::exists(folder / "0004.wqm"));
}

// Two empty pages go in at index 3, so 8 pages become 10 and the page from index 3 moves to index
// 5. It keeps the name 0004.wqm although its position changed.
TEST_F(FormProjectPages, InsertPutsEmptyPagesBeforeTheCurrentOne) {
    Project().pages[3].filename = L"0004.wqm";
    Project().currentPage = 3;
    WhenDialogOpens<TFormProjectInsert>([](TFormProjectInsert* dialog) {
        dialog->UpDown->setValue(2);
        QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
    });
    form.PageInsertItemClick();
    EXPECT_EQ(Project().Count(), 10);
    EXPECT_EQ(Project().pages[5].filename, L"0004.wqm");
    EXPECT_NE(test::ReadText(folder / "book.wqms").find("filename=\"0004.wqm\""), std::string::npos);
}

// A spread at index 1 also takes up index 2, so EditPage refuses that index and returns false; no
// dialog is scripted for it.
TEST_F(FormProjectPages, TheCoveredPartnerOfASpreadOpensNothing) {
    Project().pages[1].filename = L"0002.wqm";
    Project().pages[1].spread = true;
    Project().currentPage = 2;
    EXPECT_FALSE(form.EditPage(2));
    EXPECT_TRUE(host.windows.empty());
}

TEST_F(FormProjectPages, RemovingAndClearingKeepDocumentsOnDisk) {
    Project().SetPageNum(4);
    Project().currentPage = 3;
    WhenDialogOpens<TFormProjectDelete>([](TFormProjectDelete* dialog) {
        // Three pages are asked for, but from index 3 of 4 a single one is left, so the list names
        // one page.
        dialog->UpDown->setValue(3);
        EXPECT_EQ(dialog->ListBox->count(), 1);
        QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
    });
    form.PageRemoveItemClick();
    EXPECT_EQ(Project().Count(), 3);
    // The removed page was the last, so the current index steps back from 3 to 2 to stay within
    // the book.
    EXPECT_EQ(Project().currentPage, 2);

    // Plain text is enough, as the check below is whether the file still exists, not what it
    // holds.
    std::ofstream(folder / "0003.wqm") << "page";
    Project().pages[2].filename = L"0003.wqm";
    services.answer = DA_Cancel;
    // Cancel must leave the slot as it was, so that the second call has the same page to clear.
    form.PageClearItemClick();
    EXPECT_TRUE(Project().pages[2].Exists());
    services.answer = DA_OK;
    form.PageClearItemClick();
    EXPECT_EQ(services.messages.back(), L"Proceed to remove from the project?\n\n0003.wqm");
    EXPECT_FALSE(Project().pages[2].Exists());
    EXPECT_TRUE(std::filesystem::exists(folder / "0003.wqm"));
    // Brings the menu items in line with the current page, which is now empty: it can be created
    // but not cleared.
    form.PageItemClick();
    EXPECT_TRUE(form.PageCreateItem->isEnabled());
    EXPECT_FALSE(form.PageClearItem->isEnabled());
}

TEST_F(FormProjectPages, ASavedPageReloadsItsThumbnailAndAnotherDocumentNothing) {
    CMangaEngine page(nullptr, nullptr);
    ASSERT_TRUE(page.Initialize(120, 90, Layer32bpp));
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, folder / "0001.wqm", &info));
    // This is a readable document too, so the first UpdateThumb changes nothing because the path
    // belongs to no page, not because loading failed.
    ASSERT_TRUE(SaveWQMProject(&page, folder / "other.wqm", &info));
    Project().pages[0].filename = L"0001.wqm";
    form.UpdateThumb(PathText(folder / "other.wqm"));
    // The width is still 1, the value the page had before a thumbnail was read.
    EXPECT_EQ(Project().pages[0].pageWidth, 1);
    form.UpdateThumb(PathText(folder / "0001.wqm"));
    EXPECT_EQ(Project().pages[0].pageWidth, 120);
    EXPECT_EQ(Project().pages[0].pageHeight, 90);
}

class FormProjectNumbers : public FormProjectPages {
protected:
    FormProjectNumbers() {
        CMangaPage& page = Project().pages[0];
        page.filename = L"0001.wqm";
        page.hasComicGuide = true;
        page.comicGuide.m_outerWidth = 18.2;
        page.comicGuide.m_outerHeight = 25.7;
        Project().currentPage = 0;
        // PagePath depends on the page's filename, so the name has to be set before this call.
        window = host.OpenDocument(Project().PagePath(0));
        window->Page().Initialize(2000, 3000, Layer32bpp);
        // Comes after Initialize, as the number is placed as an overlay on a page that needs its
        // size first.
        form.UpdateNombre(window);
    }
    // Looks the overlay up afresh on each call, so a test sees the number as it stands now and not
    // one from before a redraw.
    const COverlayImage* Number() const { return window->Page().overlayPart->Overlay(0); }

    // Obtained from the host; the fixture does not delete it.
    CDocument* window;
};

TEST_F(FormProjectNumbers, TheOffsetDialogMovesTheNumberAtOnceAndCancelPutsItBack) {
    ASSERT_GT(host.fonts.FontNum(), 0) << "no installed font";
    ASSERT_NE(Number(), nullptr);
    const int x = Number()->ofsX;
    // Starts at the resting position, so a dialog that never opens gives a shift of 0 and fails
    // the check below.
    int during = x;
    WhenDialogOpens<TFormNombreAdjust>([&](TFormNombreAdjust* dialog) {
        dialog->UpDownInside->setValue(15);
        // Has to be read before reject, after which the number is back in its place.
        during = Number()->ofsX;
        dialog->reject();
    });
    form.PageNombrePageAdjustItemClick();
    // Page 1 is a left page: 15 mm at 600 dpi, 354 pixels, to the right.
    EXPECT_EQ(during - x, 354);
    EXPECT_EQ(Number()->ofsX, x);
    EXPECT_EQ(Project().pages[0].nombreAdjustX, 0);
}

TEST_F(FormProjectNumbers, DefaultPlacementStoresTheProjectsPositionAndNumbersOffRemoveThem) {
    Project().style.nombrePos = 1;
    Project().pages[0].nombreAdjustX = 4;
    form.PageItemClick();
    EXPECT_FALSE(form.PageNombreOutsideItem->isEnabled());
    // Copies the project's position into the page and clears the page's own offset of 4.
    form.PageNombrePosClick(CMangaPage::kProjectNombrePos);
    EXPECT_EQ(Project().pages[0].nombrePos, 1);
    EXPECT_EQ(Project().pages[0].nombreAdjustX, 0);
    // The page holds a copy, not a link: moving the project to 2 afterwards leaves the page at 1.
    Project().style.nombrePos = 2;
    EXPECT_EQ(Project().pages[0].nombrePos, 1);

    // Confirms that a number is there first, so the 0 below shows a removal.
    ASSERT_EQ(window->Page().overlayPart->OverlayNum(), 1);
    Project().nombre = false;
    form.UpdateNombre(window);
    EXPECT_EQ(window->Page().overlayPart->OverlayNum(), 0);
}

TEST_F(FormProjectNumbers, CancelOfTheStyleDialogRestoresTheFaceAndRedrawsThePage) {
    ASSERT_GT(host.fonts.FontNum(), 1) << "two installed faces needed";
    // A named face gives cancel a known value to restore, and entry 1 is then the one to switch
    // to.
    Project().style.nombreFont = host.fonts.FontName(0);
    form.UpdateNombre(window);
    const int height = Number()->Height();
    int duringHeight = height;
    std::wstring duringFace;
    WhenDialogOpens<TFormProjectExport>([&](TFormProjectExport* dialog) {
        // Hidden has no offsets.
        dialog->ComboBoxAlign->setCurrentIndex(3);
        // An index set from code sends no activated signal in Qt, so the refresh is called
        // directly.
        dialog->UpdateControl();
        EXPECT_FALSE(dialog->UpDownInside->isEnabled());
        dialog->ComboBoxAlign->setCurrentIndex(0);
        dialog->ComboBoxFont->setCurrentIndex(1);
        // Sent by hand for the same reason, standing for the user's choice of the face.
        emit dialog->ComboBoxFont->activated(1);
        // 40 is larger than the 14 in use, which is why the number must grow while the dialog is
        // open.
        dialog->ComboBoxPt->setEditText(QStringLiteral("40"));
        duringFace = Project().style.nombreFont;
        duringHeight = Number()->Height();
        // The sample shows the digits on grey.
        const CImage32& sample = dialog->Preview();
        // Scans row 20 from the left and stops at the first pixel that differs from the opaque
        // grey background.
        bool ink = false;
        for (int x = 0; x < sample.width && !ink; ++x) ink = sample.PixelGetNC(x, 20).Word() != 0xff808080u;
        EXPECT_TRUE(ink);
        dialog->reject();
    });
    form.ManageNombreItemClick();
    EXPECT_EQ(duringFace, host.fonts.FontName(1));
    EXPECT_GT(duringHeight, height);
    EXPECT_EQ(Project().style.nombreFont, host.fonts.FontName(0));
    // The test never set a size before the dialog, so 14 is the value cancel had to bring back.
    EXPECT_EQ(Project().style.nombreSize, 14.0);
    EXPECT_EQ(Number()->Height(), height);
}

} // namespace
} // namespace kiln
