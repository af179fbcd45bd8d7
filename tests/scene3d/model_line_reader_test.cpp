#include "base/test_files.h"
#include "core/scene3d/model_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace kiln;
using kiln::test::TempFolder;
using kiln::test::WriteText;

namespace {

// The non-empty lines of text up to its first zero byte, split the plain way.
std::vector<std::string> ExpectedLines(const std::string& text) {
    std::vector<std::string> lines;
    const std::string head = text.substr(0, text.find('\0'));
    size_t start = 0;
    for (size_t end; (end = head.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end > start) lines.push_back(head.substr(start, end - start));
    }
    if (start < head.size()) lines.push_back(head.substr(start));
    return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    ModelLineReader reader;
    std::vector<std::string> lines;
    EXPECT_TRUE(reader.Open(path));
    for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
    EXPECT_FALSE(reader.Failed());
    return lines;
}

} // namespace

// Lines of every length across the pieces the file is read in, one longer than a piece, with
// and without a line end at the very end, and a zero byte far into the file.
TEST(ModelLineReaderTest, LinesAcrossPieces) {
    std::mt19937 random(38);
    std::string text;
    while (text.size() < 3'500'000) {
        const size_t length = random() % 8 == 0 ? random() % 70'000 : random() % 90;
        text += std::string(length, char('a' + random() % 26));
        text += random() % 5 == 0 ? "\r\n\n" : "\n";
        if (text.size() > 1'500'000 && text.size() < 1'600'000) text += std::string(2'500'000, 'L') + "\n";
    }
    TempFolder dir;
    const std::string endings[] = {text, text + "last line", text.substr(0, 2'700'000) + '\0' + "gone\n"};
    for (const std::string& file : endings) {
        WriteText(dir / "lines.txt", file);
        const std::vector<std::string> expected = ExpectedLines(file);
        const std::vector<std::string> lines = ReadLines(dir / "lines.txt");
        ASSERT_EQ(lines.size(), expected.size());
        EXPECT_TRUE(lines == expected);
    }
}

TEST(ModelLineReaderTest, FilesThatDoNotOpen) {
    TempFolder dir;
    WriteText(dir / "empty.txt", "");
    ModelLineReader reader;
    EXPECT_FALSE(reader.Open(dir / "missing.txt"));
    ModelLineReader empty;
    EXPECT_FALSE(empty.Open(dir / "empty.txt"));
    ModelLineReader folder;
    EXPECT_FALSE(folder.Open(dir.path()));
    std::string_view line;
    EXPECT_FALSE(folder.Next(line));
}
