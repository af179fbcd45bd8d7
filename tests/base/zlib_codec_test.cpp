#include "core/base/zlib_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

std::vector<unsigned char> Compressed(const std::string& text) {
    std::vector<unsigned char> out(text.size() + 64);
    size_t n = 0;
    EXPECT_TRUE(ZlibEncode(text.data(), text.size(), out.data(), &n, out.size()));
    out.resize(n);
    return out;
}

TEST(ZlibCodecTest, RoundTripsWithRfc1950Framing) {
    const std::string text(10000, 'a');
    const auto z = Compressed(text);
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ(z[0], 0x78); // deflate, 32 KiB window
    EXPECT_EQ((z[0] << 8 | z[1]) % 31, 0);
    std::string back(text.size(), '\0');
    size_t n = 0;
    ASSERT_TRUE(ZlibDecode(z.data(), z.size(), back.data(), &n, back.size()));
    EXPECT_EQ(n, text.size());
    EXPECT_EQ(back, text);
}

TEST(ZlibCodecTest, StreamsThatDoNotFitAreRefused) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += std::to_string(i * 7919 % 1000);
    const auto z = Compressed(text);
    std::string out(text.size(), '\0');
    size_t n = 99;
    // Cut short, damaged, or with too little room to end: false, nothing counted.
    EXPECT_FALSE(ZlibDecode(z.data(), z.size() - 1, out.data(), &n, out.size()));
    EXPECT_EQ(n, 0u);
    auto damaged = z;
    damaged[damaged.size() / 2] ^= 0x55;
    EXPECT_FALSE(ZlibDecode(damaged.data(), damaged.size(), out.data(), &n, out.size()));
    EXPECT_FALSE(ZlibDecode(z.data(), z.size(), out.data(), &n, out.size() - 1));
    EXPECT_FALSE(ZlibEncode(text.data(), text.size(), out.data(), &n, 10));
    EXPECT_EQ(n, 0u);
    // Bytes after the end of the stream are not part of it.
    auto padded = z;
    padded.push_back(0xAB);
    EXPECT_TRUE(ZlibDecode(padded.data(), padded.size(), out.data(), &n, out.size()));
    EXPECT_EQ(out, text);
}

} // namespace
} // namespace kiln
