#include "core/base/path_text.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fcntl.h>
#include <unistd.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Names as bytes, valid UTF-8 or not.
const std::string kNames[] = {
    "page.png",
    "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8 1.wqm", // ページ 1.wqm
    "\xE7\x94\xBB\xE7\xA8\xBF.psd",               // 画稿.psd
    "\xF0\x9F\x8E\xA8.png",                       // an emoji outside the BMP
    "cafe\xCC\x81.png",                           // e and a combining acute accent
    "a \"b\" 'c'.png",
    "-leading.png",
    "\xFF\xFE.png",               // no UTF-8 at all
    "\xED\xA0\x80 surrogate.png", // an encoded surrogate is not text either
    "\xE3\x83 cut.png",
    "\xC0\xAF overlong.png",
};

TEST(PathTextTest, EveryNameRoundTripsThroughWideTextAndPath) {
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const std::wstring text = PathBytesText(name);
        EXPECT_EQ(PathTextBytes(text), name);
        EXPECT_EQ(WidePath(text).native(), name);
        EXPECT_EQ(PathText(fs::path(name)), text);
        EXPECT_EQ(PathFromSetting(PathSetting(text)), text);
    }
}

TEST(PathTextTest, ValidTextKeepsItsCharactersAndInvalidBytesShowAsReplacement) {
    EXPECT_EQ(PathBytesText("\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8"), L"ページ");
    EXPECT_EQ(PathBytesText("\xF0\x9F\x8E\xA8"), std::wstring(1, wchar_t(0x1F3A8)));
    EXPECT_TRUE(IsPathTextValid(PathBytesText("\xE7\x94\xBB")));

    const std::wstring invalid = PathBytesText("a\xFF\xFE.png");
    EXPECT_FALSE(IsPathTextValid(invalid));
    EXPECT_EQ(invalid.size(), 7u);
    EXPECT_EQ(PathDisplayText(invalid), L"a\uFFFD\uFFFD.png");
    // A lone surrogate that stands for no byte goes to the disk as the replacement character.
    EXPECT_EQ(PathTextBytes(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(PathTextBytes(L"ab\0cd"), "ab");
}

TEST(PathTextTest, TheLocaleNeverTakesPart) {
    // Under the C locale the standard conversions throw for these; ours do not look at it.
    std::setlocale(LC_ALL, "C");
    test::TempFolder folder;
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const fs::path path = WidePath(PathText(folder.path()) + L"/" + PathBytesText(name));
        test::WriteText(path, "x");
        EXPECT_EQ(::access((folder.path().native() + "/" + name).c_str(), F_OK), 0);
    }
}

TEST(PathTextTest, SettingsHoldValidPathsAsTheyAreAndOthersAsFileUrls) {
    EXPECT_EQ(PathSetting(L"/home/ホーム/a b.png"), "/home/\xE3\x83\x9B\xE3\x83\xBC\xE3\x83\xA0/a b.png");
    EXPECT_EQ(PathSetting(PathBytesText("/tmp/\xFF 100%.png")), "file:///tmp/%FF%20100%25.png");
    // A text that merely looks like a URL stays itself.
    EXPECT_EQ(PathFromSetting(PathSetting(L"file:x")), L"file:x");
    EXPECT_EQ(PathFromSetting("/tmp/a.png"), L"/tmp/a.png");
}

TEST(PathTextTest, FileUrlsGiveTheirBytesOnlyForLocalAbsolutePaths) {
    struct Case {
        const char* url;
        bool ok;
        const char* bytes;
    };
    const Case cases[] = {
        {"file:///tmp/%E3%83%9A%FF.png", true, "/tmp/\xE3\x83\x9A\xFF.png"},
        {"file://localhost/tmp/a", true, "/tmp/a"},
        {"file:/tmp/a%20b", true, "/tmp/a b"},
        {"file://server/share/a", false, ""},
        {"http:///tmp/a", false, ""},
        {"file://", false, ""},
        {"file:relative", false, ""},
        {"file:///tmp/%4", false, ""},
        {"file:///tmp/%zz", false, ""},
        {"file:///tmp/%00.png", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string bytes;
        EXPECT_EQ(FileUrlBytes(c.url, &bytes), c.ok);
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

} // namespace
} // namespace kiln
