/*
 * Checks that each page owns its own colour management, switched off at first, and that copying a
 * page leaves the target's settings and profiles alone.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(PageColourManagement, EachPageHasItsOwnThatCopiesLeaveAlone) {
    CMangaEngine page(nullptr, nullptr), other(nullptr, nullptr);
    ASSERT_NE(page.cmsPart, nullptr);
    EXPECT_FALSE(page.cmsPart->Enabled());
    EXPECT_TRUE(page.cmsPart->BlackPoint());
    EXPECT_FALSE(page.cmsPart->HasProfileRGB());
    EXPECT_NE(page.cmsPart.get(), other.cmsPart.get());

    const std::vector<unsigned char> srgb = test::ReadBytes("/usr/share/color/icc/colord/sRGB.icc");
    ASSERT_TRUE(other.cmsPart->OpenProfileRGB(srgb.data(), srgb.size()));
    other.cmsPart->SetEnabled(true);
    other.Initialize(64, 32, Layer32bpp);
    page.Copy(other);
    // Shows that the copy took place; otherwise the unchanged settings below would prove nothing.
    EXPECT_EQ(page.width, 64);
    EXPECT_FALSE(page.cmsPart->Enabled());
    EXPECT_FALSE(page.cmsPart->HasProfileRGB());
}

} // namespace
} // namespace kiln
