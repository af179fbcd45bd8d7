// The open road as the main window drives it: the recent entries of the File menu, a later
// start's hand-over, drops, and a close while a file is read.
#include "app/mainwindow/single_instance.h"
#include "main_form_open_fixture.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace kiln {
namespace {

using MainFormOpenTest = MainFormOpenFixture;

TEST_F(MainFormOpenTest, TheRecentItemsOpenTheirEntries) {
    const std::wstring a = Magick("a.png", "convert -size 4x4 xc:red OUT");
    const std::wstring b = Magick("b.png", "convert -size 4x4 xc:blue OUT");
    form.OpenRoad().RecentFiles().Add(a);
    form.OpenRoad().RecentFiles().Add(b);
    form.findChild<QAction*>("ReOpenItem1")->trigger();
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(Last()->Page().title, a);
    form.findChild<QAction*>("ReOpenItem15")->trigger();
    EXPECT_EQ(WindowCount(), 1);
}

// Opening the File menu writes the recent entries: item n stands for entry n of its list.
TEST_F(MainFormOpenTest, TheRecentSubmenusShowTheirListsWhenTheFileMenuOpens) {
    QMenu* file = form.findChild<QAction*>("FileItem")->menu();
    const auto item = [this](const char* name) { return form.findChild<QAction*>(name); };
    const auto open = [file] { emit file->aboutToShow(); };
    open();
    for (const char* submenu : {"FileRecentFileItem", "FileRecentFolderItem", "FileSaveAsFolderItem"})
        EXPECT_FALSE(item(submenu)->isEnabled()) << submenu;

    for (int i = 0; i < 11; ++i) form.OpenRoad().RecentFiles().Add(L"/w/p" + std::to_wstring(i) + L".png");
    form.OpenRoad().RecentFolders().Add(L"/w/R&D");
    open();
    EXPECT_TRUE(item("FileRecentFileItem")->isEnabled());
    EXPECT_TRUE(item("FileRecentFolderItem")->isEnabled());
    const std::pair<const char*, const char*> shown[] = {
        {"ReOpenItem0", "&1  /w/p10.png"}, {"ReOpenItem8", "&9  /w/p2.png"},
        {"ReOpenItem9", "&0  /w/p1.png"},  {"ReOpenItem10", "&q  /w/p0.png"},
        {"ReOpenFolder0", "&1  /w/R&&D"},  {"ReSaveFolder0", "&1  /w/R&&D"}};
    for (const auto& [name, caption] : shown) {
        EXPECT_TRUE(item(name)->isVisible()) << name;
        EXPECT_EQ(item(name)->text(), QString::fromUtf8(caption)) << name;
    }
    for (const char* name : {"ReOpenItem11", "ReOpenItem15", "ReOpenFolder1", "ReSaveFolder1"})
        EXPECT_FALSE(item(name)->isVisible()) << name;
    // Saving into a recent folder needs a page to save.
    EXPECT_FALSE(item("ReSaveFolder0")->isEnabled());
    EXPECT_FALSE(item("FileSaveAsFolderItem")->isEnabled());
}

TEST_F(MainFormOpenTest, AHandOverOpensItsPathOnly) {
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
    EXPECT_EQ(Last()->Page().title, path);
    EXPECT_EQ(Recent().front(), path);
}

// The drop ends before anything is read: the drag source is free while the file opens.
TEST_F(MainFormOpenTest, ADroppedFileOpensAfterTheDropHasEnded) {
    const std::wstring path = Magick("drop.png", "convert -size 4x4 xc:red OUT");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdWString(path))});
    // Qt takes a drop only at the widget its drag entered.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowCount() == 1; }, 5000));
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(Last()->Page().title, path);
}

// While a file is read the program is not closed under it.
TEST_F(MainFormOpenTest, DuringAReadTheProgramStays) {
    const std::wstring first = Magick("a.png", "convert -size 8x6 xc:red OUT");
    CProgressDuringRead progress;
    bool closed = true;
    progress.duringRead = [&] { closed = form.close(); };
    SetProgressWindow(&progress);
    ASSERT_TRUE(form.OpenRoad().OpenProject(first, true));
    SetProgressWindow(nullptr);
    EXPECT_FALSE(closed);
    EXPECT_EQ(WindowCount(), 1);
}

} // namespace
} // namespace kiln
