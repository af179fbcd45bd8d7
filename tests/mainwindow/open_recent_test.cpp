// The recent files and folders, the open dialog and the hand-over of a later start, each
// ending in the open road.
#include "app/mainwindow/file_types.h"
#include "app/mainwindow/single_instance.h"
#include "open_fixture.h"

#include <QAction>
#include <QFileDialog>
#include <QTimer>

namespace kiln {
namespace {

using RecentTest = OpenFixture;

TEST_F(RecentTest, ARecentFileOutOfRangeOpensNothing) {
    form.RecentFiles().Add(Magick("a.png", "convert -size 4x4 xc:red OUT"));
    for (int index : {-1, 1, 16}) EXPECT_FALSE(form.OpenMRUFile(index));
    for (int index : {-1, 0, 8}) EXPECT_FALSE(form.OpenMRUFolder(index));
    EXPECT_FALSE(form.SaveMRUFolder(0));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(WindowCount(), 0);
}

TEST_F(RecentTest, ARecentFileOfAnotherExtensionIsRefused) {
    const std::wstring path = Write("notes.txt", "text");
    form.RecentFiles().Add(path);
    EXPECT_FALSE(form.OpenMRUFile(0));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(20)});
}

TEST_F(RecentTest, AGoneFileStaysListed) {
    const std::wstring gone = Path("gone.png");
    form.RecentFiles().Add(gone);
    EXPECT_FALSE(form.OpenMRUFile(0));
    EXPECT_EQ(LastMessage(), gone + L"\n\n" + MainStr(32));
    EXPECT_EQ(Recent(), std::vector<std::wstring>{gone});
}

TEST_F(RecentTest, OpeningAListedFileMovesItAndItsFolderToTheTop) {
    const std::wstring a = Magick("a.png", "convert -size 4x4 xc:red OUT");
    form.RecentFiles().Add(a);
    form.RecentFiles().Add(L"/elsewhere/b.png");
    form.RecentFolders().Add(L"/elsewhere");
    ASSERT_TRUE(form.OpenMRUFile(1));
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{a, L"/elsewhere/b.png"}));
    EXPECT_EQ(form.RecentFolders().entries[0], files.path().wstring());
}

TEST_F(RecentTest, OfThreeChosenFilesTheLastDecides) {
    const std::wstring a = Magick("a.png", "convert -size 4x4 xc:red OUT");
    const std::wstring b = Magick("b.png", "convert -size 4x4 xc:blue OUT");
    form.Config().LastOpenIndex = 3;
    EXPECT_FALSE(form.OpenChosenFiles({a, b, Path("gone.png")}, 5));
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(form.Config().LastOpenIndex, 3);
    EXPECT_TRUE(form.OpenChosenFiles({Path("gone.png"), Magick("c.png", "convert -size 4x4 xc:red OUT")}, 5));
    EXPECT_EQ(form.Config().LastOpenIndex, 5);
}

TEST_F(RecentTest, TheOpenDialogOffersTheFiltersInTheRecentFolder) {
    form.RecentFolders().Add(files.path().wstring());
    form.Config().LastOpenIndex = 4;
    QStringList filters;
    QString selected;
    QString folder;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        folder = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        dialog->reject();
    });
    EXPECT_FALSE(form.OpenMRUFolder(0));
    EXPECT_EQ(filters, QtNameFilters(OpenImageFilter()));
    EXPECT_EQ(selected, filters.value(4));
    EXPECT_EQ(folder.toStdWString(), files.path().wstring());
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(form.Config().LastOpenIndex, 4);
}

TEST_F(RecentTest, TheRecentItemsOpenTheirEntries) {
    const std::wstring a = Magick("a.png", "convert -size 4x4 xc:red OUT");
    const std::wstring b = Magick("b.png", "convert -size 4x4 xc:blue OUT");
    form.RecentFiles().Add(a);
    form.RecentFiles().Add(b);
    form.findChild<QAction*>("ReOpenItem1")->trigger();
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(Last()->title, a);
    form.findChild<QAction*>("ReOpenItem15")->trigger();
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(RecentTest, AHandOverOpensItsPathOnly) {
    const std::wstring path = Magick("b.png", "convert -size 4x4 xc:blue OUT");
    const auto message = [](const std::wstring& text) {
        return QByteArray::fromStdString(EncodeHandOver(text));
    };
    QByteArray other = message(path);
    other[3] = 0;
    form.WMCOPYDATA(other);
    form.WMCOPYDATA(message(L""));
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(services.messages.empty());
    form.WMCOPYDATA(message(path));
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(Last()->title, path);
    EXPECT_EQ(Recent().front(), path);
}

} // namespace
} // namespace kiln
