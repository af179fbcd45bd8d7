// The open road as the main window drives it: the recent entries of the File menu, a later
// start's hand-over, drops, and a close while a file is read.
#include "app/mainwindow/single_instance.h"
#include "main_form_open_fixture.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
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
    EXPECT_EQ(Last()->title, a);
    form.findChild<QAction*>("ReOpenItem15")->trigger();
    EXPECT_EQ(WindowCount(), 1);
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
    EXPECT_EQ(Last()->title, path);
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
    EXPECT_EQ(Last()->title, path);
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
