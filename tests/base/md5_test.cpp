/*
 * Compares the MD5 code with the md5sum tool on standard and boundary-length inputs, then pins a
 * few known digests so that a fault shared with the tool's setup would still show. It also checks
 * the four-word view of a digest and reuse of one hash object.
 */
#include "core/base/md5.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The digest md5sum gives for the bytes of text.
std::string Md5sum(const std::string& text) {
    test::TempFolder dir;
    test::WriteBytes(dir / "in", std::vector<unsigned char>(text.begin(), text.end()));
    // The tool prints the file name after the digest, so only the 32 hex digits are kept.
    return test::RunCommand("md5sum " + (dir / "in").string()).substr(0, 32);
}

TEST(Md5Test, Rfc1321SuiteAndPaddingBoundariesMatchMd5sum) {
    std::vector<std::string> inputs = {
        "",
        "a",
        "abc",
        "message digest",
        "abcdefghijklmnopqrstuvwxyz",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
        "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
    };
    // Padding needs one byte plus an 8-byte length: 55 bytes still fit one 64-byte block, 56 spill
    // into a second.
    for (size_t len : {55, 56, 63, 64, 65, 128}) {
        std::string s;
        for (size_t i = 0; i < len; ++i) s += static_cast<char>('A' + i * 7 % 26);
        inputs.push_back(s);
    }
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in.size());
        EXPECT_EQ(MD5Hash(in), Md5sum(in));
    }
    // The published values, for a record independent of any tool.
    EXPECT_EQ(MD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Test, WordsAreTheDigestBytesReadLittleEndian) {
    CMD5Hash h;
    EXPECT_TRUE(h.Set("abc", 3));
    uint32_t a, b, c, d;
    h.GetMD5Value(&a, &b, &c, &d);
    // The digest starts with bytes 90 01 50 98, lowest byte first.
    EXPECT_EQ(a, 0x98500190u);
    EXPECT_EQ(d, 0x727fe128u);
    // Each Set starts afresh; a leading zero digit is kept.
    EXPECT_TRUE(h.Set("message digest", 14));
    EXPECT_EQ(h.GetMD5String(), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(MD5Hash(std::string("\0\xff", 2)), Md5sum(std::string("\0\xff", 2)));
}

} // namespace
} // namespace kiln
