/*
 * Compares IsWideChar with the Unicode width table installed on the system, over every code point.
 * The table is read into one letter per code point, and the ideograph blocks are then added where
 * the table is silent.
 */
#include "core/engine/east_asian_width.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace kiln {
namespace {

// Unicode's own table (unicode-data): every code point it lists as W or F is wide, and so are
// the unlisted ones of the ideograph blocks; nothing else is.
TEST(EastAsianWidth, MatchesUnicodesTable) {
    std::ifstream file("/usr/share/unicode/EastAsianWidth.txt");
    ASSERT_TRUE(file) << "unicode-data is not installed";
    // Zero marks a code point the table does not list, which the ideograph rule below depends on.
    std::vector<char> width(0x110000, 0);
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        const size_t semi = line.find(';');
        // Blank lines and lines that were only a comment end here.
        if (semi == std::string::npos) continue;
        const std::string range = line.substr(0, semi);
        std::istringstream value(line.substr(semi + 1));
        std::string w;
        value >> w;
        const size_t dots = range.find("..");
        // A line names one code point or a range in hexadecimal: A..F gives 10 to 15.
        const unsigned long first = std::stoul(range.substr(0, dots), nullptr, 16);
        const unsigned long last =
            dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
        // The first letter is enough, as only W and F matter.
        for (unsigned long c = first; c <= last; ++c) width[c] = w[0];
    }
    const std::pair<char32_t, char32_t> ideographs[] = {
        {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};
    int wide = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        bool expect = width[c] == 'W' || width[c] == 'F';
        for (const auto& [a, b] : ideographs) expect = expect || (!width[c] && c >= a && c <= b);
        ASSERT_EQ(IsWideChar(c), expect) << std::hex << uint32_t(c);
        wide += expect;
    }
    EXPECT_GT(wide, 100000);
    // One past the last code point is not wide.
    EXPECT_FALSE(IsWideChar(0x110000));
}

} // namespace
} // namespace kiln
