#include "platform/qt_paths.h"

#include "base/test_files.h"
#include "core/base/path_text.h"
#include "qt_test_app.h"

#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

const std::string kJapanese = "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8.png"; // ページ.png
const std::string kNoText = "\xFF\xFE.png";

TEST(QtPathsTest, ADialogsNameGivesBackTheBytesOfTheFileItShows) {
    TestApp();
    const test::TempFolder temp;
    const std::string folder = temp.path().native() + "/\xE7\x94\xBB";
    fs::create_directories(fs::path(folder));
    for (const std::string& name : {kJapanese, kNoText}) test::WriteText(fs::path(folder + "/" + name), "x");

    // What the dialog hands back: its own reading of the names it listed.
    const auto shown = [](const std::string& bytes) {
        return QFile::decodeName(QByteArray::fromStdString(bytes));
    };
    EXPECT_EQ(PathTextBytes(QtPathText(shown(folder + "/" + kJapanese))), folder + "/" + kJapanese);
    EXPECT_EQ(PathTextBytes(QtPathText(shown(folder + "/" + kNoText))), folder + "/" + kNoText);
    // A name still to be made keeps what was typed.
    EXPECT_EQ(PathTextBytes(QtPathText(shown(folder + "/new \xE7\x94\xBB.wqm"))),
              folder + "/new \xE7\x94\xBB.wqm");
    // Two entries Qt shows alike: no guess is made.
    test::WriteText(fs::path(folder + "/\xFE\xFF.png"), "x");
    EXPECT_EQ(QtPathText(shown(folder + "/" + kNoText)), PathText(fs::path(folder)) + L"/\uFFFD\uFFFD.png");

    // A folder for the dialog to start in.
    EXPECT_EQ(QtPathString(PathBytesText(folder)), shown(folder));
}

TEST(QtPathsTest, ADropGivesTheBytesOfItsUrls) {
    TestApp();
    QMimeData dropped;
    dropped.setData(QStringLiteral("text/uri-list"),
                    "# a comment\r\nfile:///tmp/%E3%83%9A.png\r\nfile:///tmp/%FF%FE.png\r\n"
                    "https://example.com/a.png\r\nfile://server/share/b.png\r\n");
    const std::vector<std::wstring> paths = DroppedPaths(dropped);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], L"/tmp/ペ.png");
    EXPECT_EQ(PathTextBytes(paths[1]), "/tmp/\xFF\xFE.png");
}

} // namespace
} // namespace kiln
