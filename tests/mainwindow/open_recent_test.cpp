// The recent files and folders, the open dialog and the hand-over of a later start, each
// ending in the open road.
#include "app/mainwindow/open/file_types.h"
#include "app/mainwindow/single_instance.h"
#include "open_fixture.h"

#include <QAction>
#include <QFileDialog>
#include <QTimer>

namespace kiln {
namespace {

using RecentTest = OpenFixture;

// One file is listed, so index 1 is already just past the end. Adding a file directly does not add
// its folder, which is why even folder 0 is out of range.
TEST_F(RecentTest, ARecentFileOutOfRangeOpensNothing) {
    road.RecentFiles().Add(Magick("a.png", "convert -size 4x4 xc:red OUT"));
    for (int index : {-1, 1, 16}) EXPECT_FALSE(road.OpenMRUFile(index));
    for (int index : {-1, 0, 8}) EXPECT_FALSE(road.OpenMRUFolder(index));
    EXPECT_FALSE(road.SaveMRUFolder(0));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(WindowCount(), 0);
}

// The file exists, so it is the extension that stops it, before the open road is reached. The
// message is main string 20 alone, without the path.
TEST_F(RecentTest, ARecentFileOfAnotherExtensionIsRefused) {
    const std::wstring path = Write("notes.txt", "text");
    road.RecentFiles().Add(path);
    EXPECT_FALSE(road.OpenMRUFile(0));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(20)});
}

TEST_F(RecentTest, AGoneFileStaysListed) {
    const std::wstring gone = Path("gone.png");
    road.RecentFiles().Add(gone);
    EXPECT_FALSE(road.OpenMRUFile(0));
    EXPECT_EQ(LastMessage(), gone + L"\n\n" + MainStr(32));
    EXPECT_EQ(Recent(), std::vector<std::wstring>{gone});
}

// The latest entry goes on top, so after both adds a.png stands at index 1. Opening it must move
// the entry, not add a second one, and its folder is put above the one already listed.
TEST_F(RecentTest, OpeningAListedFileMovesItAndItsFolderToTheTop) {
    const std::wstring a = Magick("a.png", "convert -size 4x4 xc:red OUT");
    road.RecentFiles().Add(a);
    road.RecentFiles().Add(L"/elsewhere/b.png");
    road.RecentFolders().Add(L"/elsewhere");
    ASSERT_TRUE(road.OpenMRUFile(1));
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{a, L"/elsewhere/b.png"}));
    EXPECT_EQ(road.RecentFolders().entries[0], files.path().wstring());
}

TEST_F(RecentTest, OfThreeChosenFilesTheLastDecides) {
    const std::wstring a = Magick("a.png", "convert -size 4x4 xc:red OUT");
    const std::wstring b = Magick("b.png", "convert -size 4x4 xc:blue OUT");
    host.config.LastOpenIndex = 3;
    // Two of the three open, but the last one is gone: the result is false and the filter setting
    // keeps its 3.
    EXPECT_FALSE(road.OpenChosenFiles({a, b, Path("gone.png")}, 5));
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(host.config.LastOpenIndex, 3);
    // The other way round, a failure first and a success last give true, and the chosen filter is
    // stored.
    EXPECT_TRUE(road.OpenChosenFiles({Path("gone.png"), Magick("c.png", "convert -size 4x4 xc:red OUT")}, 5));
    // The sixth filter, as the settings count.
    EXPECT_EQ(host.config.LastOpenIndex, 6);
}

TEST_F(RecentTest, TheOpenDialogOffersTheFiltersInTheRecentFolder) {
    road.RecentFolders().Add(files.path().wstring());
    host.config.LastOpenIndex = 4;
    QStringList filters;
    QString selected;
    QString folder;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    // OpenMRUFolder blocks in the dialog's own event loop, so the look inside has to be queued
    // beforehand and runs once that loop turns. It copies what it needs into locals and rejects
    // the dialog, or the call would never return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        folder = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        dialog->reject();
    });
    // A rejected dialog opens nothing, hence false, and must leave the filter setting alone, as
    // the last check shows.
    EXPECT_FALSE(road.OpenMRUFolder(0));
    EXPECT_EQ(filters, QtNameFilters(OpenImageFilter()));
    // The fourth filter: the settings count from 1.
    EXPECT_EQ(selected, filters.value(3));
    EXPECT_EQ(folder.toStdWString(), files.path().wstring());
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(host.config.LastOpenIndex, 4);
}

} // namespace
} // namespace kiln
