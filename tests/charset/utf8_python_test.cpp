// The UTF-8 encoder against Python 3's, which encodes lone surrogates the same way when asked
// to with "surrogatepass". Python is required: without it the test fails.
#include "charset/utf8_engines.h"

#include "unit_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace babel {
namespace {

namespace fs = std::filesystem;

// Reads records of a 32-bit little-endian length and UTF-16LE text; writes each as a length
// and its UTF-8 bytes.
constexpr const char* kEncoderScript = R"(import struct, sys
data = open(sys.argv[1], "rb").read()
with open(sys.argv[2], "wb") as out:
    pos = 0
    while pos < len(data):
        (n,) = struct.unpack_from("<I", data, pos)
        text = data[pos + 4 : pos + 4 + 2 * n].decode("utf-16-le", "surrogatepass")
        pos += 4 + 2 * n
        utf8 = text.encode("utf-8", "surrogatepass")
        out.write(struct.pack("<I", len(utf8)) + utf8)
)";

void put_u32(byte_string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

class TempUtf8Folder {
public:
    TempUtf8Folder() : path_(fs::temp_directory_path() / ("babel_python_" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~TempUtf8Folder() { fs::remove_all(path_); }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

byte_string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs Python's encoder on every text; an empty result means Python could not be run.
std::vector<byte_string> python_utf8(const std::vector<wide_string>& texts) {
    TempUtf8Folder folder;
    byte_string input;
    for (const wide_string& text : texts) {
        put_u32(input, static_cast<uint32_t>(text.size()));
        for (char16_t unit : text) {
            input += static_cast<char>(unit & 0xFF);
            input += static_cast<char>(unit >> 8);
        }
    }
    std::ofstream(folder / "script.py", std::ios::binary) << kEncoderScript;
    std::ofstream(folder / "in.bin", std::ios::binary) << input;
    const std::string command = "python3 '" + (folder / "script.py").string() + "' '" +
                                (folder / "in.bin").string() + "' '" + (folder / "out.bin").string() + "'";
    if (std::system(command.c_str()) != 0) return {};

    const byte_string output = read_file(folder / "out.bin");
    std::vector<byte_string> results;
    for (size_t pos = 0; pos + 4 <= output.size();) {
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k)
            n |= static_cast<uint32_t>(static_cast<uint8_t>(output[pos + k])) << (8 * k);
        results.push_back(output.substr(pos + 4, n));
        pos += 4 + n;
    }
    return results;
}

bool ends_in_high_surrogate(const wide_string& text) {
    return !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF;
}

TEST(Utf8PythonTest, AgreesWithPythonExceptForATrailingHighSurrogate) {
    std::mt19937 rng(77);
    std::vector<wide_string> texts;
    for (int i = 0; i < 2000; ++i) texts.push_back(test::random_utf16(rng, rng() % 40));
    texts.push_back(test::random_utf16(rng, 5000)); // crosses the encoder's output chunks
    const std::vector<byte_string> expected = python_utf8(texts);
    ASSERT_EQ(expected.size(), texts.size()) << "python3 could not be run";

    int trailing_high = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const byte_string ours = unicode_to_utf8_engine::ignite(texts[i]);
        if (ends_in_high_surrogate(texts[i])) {
            // Python writes the lone surrogate as three bytes; we wait for a partner that never comes.
            ++trailing_high;
            ASSERT_GE(expected[i].size(), 3u);
            EXPECT_EQ(ours, expected[i].substr(0, expected[i].size() - 3) + "?") << "text " << i;
        } else {
            EXPECT_EQ(ours, expected[i]) << "text " << i;
        }
    }
    EXPECT_GT(trailing_high, 0);
}

} // namespace
} // namespace babel
