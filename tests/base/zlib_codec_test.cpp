#include "core/base/zlib_codec.h"

#include "core/base/string_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <zlib.h>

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

// A zlib stream made by Python's zlib, not by our encoder.
// A zlib stream of n zero bytes (about a thousandth of n), made by zlib itself.
std::vector<unsigned char> ZerosCompressed(size_t n) {
    const std::vector<unsigned char> zeros(1 << 20);
    std::vector<unsigned char> out(n / 100 + 1024);
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE), Z_OK); // fastest on zeros
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int rc = Z_OK;
    for (size_t left = n; rc == Z_OK;) {
        if (z.avail_in == 0) {
            z.next_in = const_cast<unsigned char*>(zeros.data());
            z.avail_in = uInt(std::min(left, zeros.size()));
            left -= z.avail_in;
        }
        rc = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    }
    EXPECT_EQ(rc, Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<unsigned char> PythonCompressed(const std::string& pythonBytesExpr) {
    const std::string cmd =
        "python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.compress(" + pythonBytesExpr + "))'";
    std::vector<unsigned char> out;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run python3";
        return out;
    }
    unsigned char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.insert(out.end(), buf, buf + n);
    EXPECT_EQ(::pclose(pipe), 0) << "python3 failed (is it installed?)";
    return out;
}

std::string Text(const CStringMerge& m) {
    return std::string(m.c_str(), m.Length());
}

TEST(ZlibStreamedDecodeTest, InflatesAnOutputOfAnySizeInWindows) {
    const auto z = PythonCompressed("bytes(range(256)) * 1000");
    CStringMerge out;
    ASSERT_TRUE(ZlibDecode(z.data(), z.size(), out));
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        for (int b = 0; b < 256; ++b) expected += char(b);
    EXPECT_EQ(Text(out), expected);
}

TEST(ZlibStreamedDecodeTest, CutOrDamagedStreamsAnswerFalseWithoutLooping) {
    const auto z = PythonCompressed("bytes(range(256)) * 1000");
    {
        CStringMerge out;
        EXPECT_FALSE(ZlibDecode(z.data(), z.size() / 2, out));
        EXPECT_GT(out.Length(), 0u); // what could be inflated stays
        EXPECT_LT(out.Length(), 256000u);
    }
    std::vector<unsigned char> garbage(z.begin(), z.end());
    for (size_t i = 2; i < garbage.size(); ++i) garbage[i] ^= 0x5a;
    CStringMerge out;
    EXPECT_FALSE(ZlibDecode(garbage.data(), garbage.size(), out));
    CStringMerge none;
    EXPECT_FALSE(ZlibDecode(z.data(), 0, none));
}

TEST(ZlibStreamedDecodeTest, OutputBeyondTheLimitIsRefused) {
    const auto bomb = PythonCompressed("bytes(1 << 20)"); // 1 MiB of zeros in about 1 KiB
    CStringMerge out;
    EXPECT_FALSE(ZlibDecode(bomb.data(), bomb.size(), out, 64 * 1024));
    EXPECT_LE(out.Length(), 64u * 1024);
    CStringMerge all;
    EXPECT_TRUE(ZlibDecode(bomb.data(), bomb.size(), all, 1 << 20));
    EXPECT_EQ(all.Length(), size_t(1) << 20);
}

TEST(ZlibStreamedDecodeTest, TheLimitBoundsTheBufferToo) {
    // The buffer keeps a terminating zero, so an output of exactly a power-of-two limit (as
    // the default 256 MiB is) once doubled it to twice the memory the limit allows.
    constexpr size_t limit = size_t(1) << 24;
    const auto bomb = ZerosCompressed(limit);
    CStringMerge exact;
    ASSERT_TRUE(ZlibDecode(bomb.data(), bomb.size(), exact, limit));
    EXPECT_EQ(exact.Length(), limit);
    EXPECT_LE(exact.Capacity(), limit + 1);

    // Behind what the buffer held before, over the limit.
    const auto small = ZerosCompressed(100000);
    CStringMerge over;
    ASSERT_TRUE(over.Add("head", 4));
    EXPECT_FALSE(ZlibDecode(small.data(), small.size(), over, 99999));
    EXPECT_LE(over.Capacity(), 4u + 99999 + 1);
    EXPECT_EQ(std::string(over.c_str(), 4), "head");
}

} // namespace
} // namespace kiln
