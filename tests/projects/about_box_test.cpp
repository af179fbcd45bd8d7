// The about box offscreen: the build's version in its status line, its artwork, and the link that
// opens whatever address it shows.
#include "app/projects/about_box.h"

#include "platform/qt_test_app.h"

#include <QDesktopServices>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(AboutBoxTest, TheStatusLineShowsTheBuildsThreeNumberVersion) {
    TestApp();
    TAboutBox box;
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^ver\\. \\d+\\.\\d+\\.\\d+$")).match(VersionLabel()).hasMatch())
        << VersionLabel().toStdString();
    EXPECT_EQ(box.StatusBar->currentMessage(), VersionLabel());
    ASSERT_FALSE(box.Image1->pixmap().isNull()) << "the artwork is compiled in";
    EXPECT_EQ(box.windowTitle(), QString());
}

TEST(AboutBoxTest, TheLinkOpensTheTextItShows) {
    TestApp();
    TAboutBox box;
    // The desktop hands the address to a browser of ours instead of the system's.
    QTextBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "setSource");
    box.LabelURL->setText(QStringLiteral("file:///nowhere/another.html"));
    box.show();
    QTest::mouseClick(box.LabelURL, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(browser.source(), QUrl(QStringLiteral("file:///nowhere/another.html")));
}

} // namespace
} // namespace kiln
