// The open dialog's preview pane on Qt's own file dialog: the file under the cursor shows over
// white, a file without a picture leaves the pane empty.
#include "app/mainwindow/open/open_preview_pane.h"
#include "base/test_files.h"
#include "platform/qt_test_app.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(OpenPreviewPaneTest, FollowsTheFileUnderTheCursor) {
    TestApp();
    test::TempFolder folder;
    const std::filesystem::path png = folder / "half red.png";
    test::RunCommand("convert -size 60x40 xc:'rgba(255,0,0,0.5)' 'PNG32:" + png.string() + "'");
    test::WriteText(folder / "notes.txt", "no picture");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromStdString(folder.path().string()));
    COpenPreviewPane* pane = COpenPreviewPane::AddTo(dialog);
    ASSERT_NE(pane, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The name typed, as the artist does, once the folder is listed.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 2; }));
    QTest::keyClicks(name, QStringLiteral("half red.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->HasPicture(); }));
    const QImage shown = pane->grab().toImage();
    const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
    EXPECT_EQ(qRed(centre), 255);
    EXPECT_NEAR(qGreen(centre), 127, 1);
    EXPECT_NEAR(qBlue(centre), 127, 1);

    pane->ShowFile(QString::fromStdString((folder / "notes.txt").string()));
    EXPECT_FALSE(pane->HasPicture());
}

} // namespace
} // namespace kiln
