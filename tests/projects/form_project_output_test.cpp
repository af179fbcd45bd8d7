// The project window's Export commands against a stand-in main window: the folder, the overwrite
// question over every page's file, the web and PSD options and what they write, an unreadable
// page named at the end while the others are written, and printing every page into one PDF file
// (counted by poppler's pdfinfo).
#include "app/i18n/message_tables.h"
#include "app/projects/form_print_out.h"
#include "app/projects/form_project.h"
#include "app/projects/form_project_web.h"
#include "base/artist_names.h"
#include "base/test_files.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/text/language_index.h"
#include "mainwindow/answering_services.h"
#include "platform/qt_test_app.h"
#include "projects/fake_project_host.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Three pages numbered from 1 at 150 dpi: the first and third 300 x 400 grey documents, the
// second a ".png" the program cannot flatten.
class FormProjectOutput : public ::testing::Test {
protected:
    FormProjectOutput() {
        NSetSystemServices(&services);
        SetSLocale(kLanguageEnglish);
        form.SetHost(&host);
        CMangaProjectView& project = form.Project();
        project.SetPageNum(3);
        project.projectPath = PathText(folder / "book.wqms");
        project.nombre = false;
        for (int i : {0, 2}) {
            std::unique_ptr<CMangaEngine> page = AM()->CreateCore(300, 400, Layer8bpp, 150);
            CWQDSaveInfo info;
            const std::string name = "p" + std::to_string(i) + ".wqm";
            EXPECT_TRUE(page && SaveWQMProject(page.get(), folder / name, &info));
            project.pages[size_t(i)].filename = WideText(name);
        }
        test::WriteText(folder / "p1.png", "not a page");
        project.pages[1].filename = L"p1.png";
        services.folder = out.path();
        services.answer = DA_OK;
    }
    ~FormProjectOutput() override { NSetSystemServices(nullptr); }

    static std::wstring WideText(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void WebOk(const QString& width) {
        WhenDialogOpens<TFormProjectWeb>([width](TFormProjectWeb* dialog) {
            dialog->ComboBoxWidth->setEditText(width);
            QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
        });
    }

    QApplication& app = TestApp();
    CAnsweringServices services;
    test::TempFolder folder;
    test::TempFolder out;
    CConfigFile config;
    CFakeProjectHost host;
    TFormProject form{config, [] { return QPoint(); }, *AM()};
};

TEST_F(FormProjectOutput, WebImagesOfTheReadablePagesAndTheOthersNamed) {
    WebOk(QStringLiteral("200"));
    form.ManageExportWebItem->trigger();
    EXPECT_EQ(Written(), (std::vector<std::string>{"0001.png", "0003.png"}));
    const std::string size =
        test::RunCommand("identify -format '%w %h' '" + (out.path() / "0003.png").string() + "'");
    EXPECT_EQ(size, "150 200");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], MainStr(34) + L"\n2");
}

// With "Export Empty Page" an empty slot is written as a blank page, without a number even when
// it still keeps the guide of the document it had.
TEST_F(FormProjectOutput, EmptySlotsAreBlankPagesWithoutNumbers) {
    CMangaProjectView& project = form.Project();
    project.nombre = true;
    project.width = 300;
    project.height = 400;
    project.dpi = 150;
    project.pages[1].filename.clear();
    project.pages[1].hasComicGuide = true;
    project.pages[1].comicGuide.m_outerWidth = 4.0;
    project.pages[1].comicGuide.m_outerHeight = 6.0;
    form.ManageExportEmptyItem->trigger();
    WhenDialogOpens<TFormProjectWeb>([](TFormProjectWeb* dialog) {
        dialog->CheckBoxCut->setChecked(false);
        dialog->CheckBoxNombre->setChecked(true);
        QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
    });
    form.ManageExportWebItem->trigger();
    EXPECT_EQ(Written(), (std::vector<std::string>{"0001.png", "0002.png", "0003.png"}));
    EXPECT_EQ(test::RunCommand("identify -format '%w %h %[fx:minima]' '" +
                               (out.path() / "0002.png").string() + "'"),
              "384 512 1");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FormProjectOutput, OverwriteQuestionAndSizesThatAreNoNumbers) {
    // A file of page 3 stands in the folder, out of the range the artist may choose next.
    test::WriteText(out.path() / "0003.jpg", "old");
    services.answer = DA_Cancel;
    form.ManageExportWebItem->trigger();
    EXPECT_EQ(services.messages, std::vector<std::wstring>{ProjectStr(1)});
    EXPECT_EQ(Written(), std::vector<std::string>{"0003.jpg"});
    // Agreed, but the width is no number: nothing is written and nothing more is said.
    services.answer = DA_OK;
    services.messages.clear();
    WebOk(QStringLiteral("abc"));
    form.ManageExportWebItem->trigger();
    EXPECT_EQ(services.messages, std::vector<std::wstring>{ProjectStr(1)});
    EXPECT_EQ(Written(), std::vector<std::string>{"0003.jpg"});
}

TEST_F(FormProjectOutput, PsdFilesOfTheChosenRangeWithThreeDigits) {
    form.ManageExportDigit3Item->trigger();
    host.psdChoice.begin = 3;
    host.psdChoice.end = 3;
    host.psdChoice.depth = 8;
    form.ManageExportPSDItem->trigger();
    EXPECT_EQ(host.psdRange, (std::vector<int>{1, 3}));
    EXPECT_EQ(Written(), std::vector<std::string>{"003.psd"});
    EXPECT_TRUE(services.messages.empty());
    // Cancelled options write nothing.
    host.psdAnswer = false;
    std::filesystem::remove(out.path() / "003.psd");
    form.ManageExportPSDItem->trigger();
    EXPECT_TRUE(Written().empty());
}

TEST_F(FormProjectOutput, PagesAndExportFoldersOfAnyNameKeepTheirBytes) {
    host.psdChoice.begin = 1;
    host.psdChoice.end = 1;
    host.psdChoice.depth = 8;
    for (const test::TArtistName& name : test::ArtistNames()) {
        SCOPED_TRACE(name.what);
        std::filesystem::rename(folder / PathTextBytes(form.Project().pages[0].filename),
                                folder / (name.bytes + ".wqm"));
        form.Project().pages[0].filename = PathBytesText(name.bytes + ".wqm");
        services.folder = out / name.bytes;
        std::filesystem::create_directory(services.folder);
        form.ManageExportPSDItem->trigger();
        EXPECT_TRUE(std::filesystem::is_regular_file(services.folder / "0001.psd"));
        EXPECT_TRUE(services.messages.empty()) << services.messages.front();
    }
}

TEST_F(FormProjectOutput, EveryPageIntoOnePdf) {
    const std::string pdf = (out.path() / "book.pdf").string();
    WhenDialogOpens<TFormPrintOut>([&](TFormPrintOut* dialog) {
        dialog->ComboBoxPrinter->setCurrentIndex(dialog->ComboBoxPrinter->count() - 1);
        EXPECT_FALSE(dialog->UpDownNum->isEnabled());
        QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
        WhenDialogOpens<QFileDialog>([&](QFileDialog* files) {
            files->selectFile(QString::fromStdString(pdf));
            QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        });
    });
    form.ManageExportPrintItem->trigger();
    EXPECT_EQ(host.printed, (std::vector<std::vector<int>>{{300, 400, 0}, {300, 400, 0}}));
    EXPECT_EQ(test::RunCommand("pdfinfo '" + pdf + "' | awk '/^Pages:/ {print $2}'"), "2\n");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], MainStr(34) + L"\n2");
}

} // namespace
} // namespace kiln
