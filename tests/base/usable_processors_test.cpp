#include "core/base/usable_processors.h"

#include <gtest/gtest.h>

#include <climits>

namespace kiln {
namespace {

using namespace std::string_view_literals;

TEST(UsableProcessorsTest, CgroupV2CpuMaxGrantsItsQuotaRoundedUpAndNothingForDamagedTexts) {
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"max 100000\n", std::nullopt},
        {"200000 100000\n", 2},
        {"150000 100000\n", 2},
        {"100000 100000", 1},
        {"50000 100000", 1},
        {" 400000\t100000 \r\n", 4},
        {"9223372036854775807 1", INT_MAX},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"200000", std::nullopt},
        {"200000 0", std::nullopt},
        {"0 100000", std::nullopt},
        {"-200000 100000", std::nullopt},
        {"200000 -100000", std::nullopt},
        {"+200000 100000", std::nullopt},
        {"2e5 100000", std::nullopt},
        {"200000abc 100000", std::nullopt},
        {"200000 100000 7", std::nullopt},
        {"99999999999999999999 100000", std::nullopt},
        {"max", std::nullopt},
        {"200000\0 100000"sv, std::nullopt},
        {"\xff\xfe 2", std::nullopt},
    };
    for (const auto& [text, processors] : cases) EXPECT_EQ(CgroupV2ProcessorQuota(text), processors) << text;
}

TEST(UsableProcessorsTest, CgroupV1QuotaAndPeriodGrantTheirRatioRoundedUpAndNothingForDamagedTexts) {
    const struct {
        std::string_view quota, period;
        std::optional<int> processors;
    } cases[] = {
        {"200000\n", "100000\n", 2},
        {"150000\n", "100000\n", 2},
        {"-1\n", "100000\n", std::nullopt},
        {"0\n", "100000\n", std::nullopt},
        {"200000\n", "0\n", std::nullopt},
        {"200000\n", "", std::nullopt},
        {"", "100000\n", std::nullopt},
        {"x\n", "100000\n", std::nullopt},
        {"200000 1\n", "100000\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CgroupV1ProcessorQuota(c.quota, c.period), c.processors) << c.quota << " / " << c.period;
}

TEST(UsableProcessorsTest, TheAffinityCountIsLoweredToTheQuotaAndNeverBelowOne) {
    const struct {
        int affinity;
        std::optional<int> quota;
        int usable;
    } cases[] = {{8, std::nullopt, 8}, {8, 2, 2}, {2, 4, 2}, {0, std::nullopt, 1}, {0, 3, 1}, {8, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(UsableProcessorCountFor(c.affinity, c.quota), c.usable) << c.affinity << ", " << c.usable;
}

} // namespace
} // namespace kiln
