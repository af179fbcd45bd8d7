/*
 * Pins MangaTimeHash to known digests and checks that MangaTimeHashCorrect accepts only the exact
 * digest of the given text.
 */
#include "core/engine/manga_time_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

// Digests made by md5sum of the text followed by the salt.
TEST(MangaTimeHashTest, DigestOfTheTextAndTheSalt) {
    // The empty text is a valid input: its digest is that of the salt alone.
    for (const auto& [text, digest] :
         {std::pair<std::string, std::string>{"", "bafdcef43cc66b868b8a939ed36f676b"},
          {"0", "24ddab5efa303c158e10b61fb9c983a9"},
          {"1700000000", "0bf3d4f058d0798ea4a1615ade7a2aa0"}}) {
        EXPECT_EQ(MangaTimeHash(text), digest) << text;
        EXPECT_TRUE(MangaTimeHashCorrect(text, digest)) << text;
    }
    EXPECT_NE(MangaTimeHash("1700000000 "), MangaTimeHash("1700000000"));
}

TEST(MangaTimeHashTest, OnlyTheExactDigestIsCorrect) {
    const std::string text = "1700000000";
    const std::string digest = MangaTimeHash(text);
    std::string upper = digest;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // The wrong values differ in one way each: letter case, one character too many, one too few, a
    // leading space, and nothing at all.
    for (const std::string& wrong : {upper, digest + "0", digest.substr(0, 31), " " + digest, std::string()})
        EXPECT_FALSE(MangaTimeHashCorrect(text, wrong)) << wrong;
    // A correct digest does not pass for another text.
    EXPECT_FALSE(MangaTimeHashCorrect("1700000001", digest));
}

} // namespace
} // namespace kiln
