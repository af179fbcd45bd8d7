#include "core/fileio/vector_layer_values.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kiln {
namespace {

// The slow, general parse as the oracle: what a point list's field must read as, bit for bit.
bool Oracle(std::string_view field, double& value) {
    if (field.size() > 1 && field[0] == '+' && field[1] != '-' && field[1] != '+') field.remove_prefix(1);
    const auto r = std::from_chars(field.data(), field.data() + field.size(), value);
    return !field.empty() && r.ec == std::errc() && r.ptr == field.data() + field.size() &&
           std::isfinite(value);
}

void ExpectSameAsOracle(const std::string& field) {
    SCOPED_TRACE(field);
    double want = 0.0;
    std::vector<double> got;
    const bool ok = Oracle(field, want);
    ASSERT_EQ(SplitPointNumbers(field, got), ok);
    if (!ok) return;
    ASSERT_EQ(got.size(), 1u);
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &want, sizeof a);
    std::memcpy(&b, &got[0], sizeof b);
    EXPECT_EQ(a, b) << want << " read as " << got[0];
}

TEST(SplitPointNumbersTest, EveryFieldReadsBitForBitAsTheGeneralParse) {
    for (const char* field : {"0",
                              "-0",
                              "+5",
                              "5.",
                              ".5",
                              "-.5",
                              ".",
                              "-",
                              "+",
                              "+-5",
                              "-+5",
                              "1.2.3",
                              "1e3",
                              "0x10",
                              "nan",
                              "inf",
                              "-inf",
                              "123456789012345",
                              "1234567890123456",
                              "0.000000000000001",
                              "999999999999999.9",
                              "00000000000000000001",
                              "12a",
                              " 1"})
        ExpectSameAsOracle(field);
    // The writer's own form (up to three decimals) and longer ones, over many magnitudes.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int whole = int(random() % 16), decimals = int(random() % 8);
        std::string field = random() % 2 ? "-" : "";
        for (int k = 0; k < whole; ++k) field += char('0' + random() % 10);
        if (decimals > 0 || random() % 4 == 0) field += '.';
        for (int k = 0; k < decimals; ++k) field += char('0' + random() % 10);
        if (!field.empty()) ExpectSameAsOracle(field); // an empty field is passed over, tested below
    }
}

TEST(SplitPointNumbersTest, EmptyFieldsArePassedOverAndABadOneFailsTheList) {
    std::vector<double> numbers{42};
    ASSERT_TRUE(SplitPointNumbers(",1.5,,-2,", numbers));
    EXPECT_EQ(numbers, (std::vector<double>{1.5, -2}));
    EXPECT_FALSE(SplitPointNumbers("1,2,x", numbers));
    EXPECT_EQ(numbers, (std::vector<double>{1.5, -2})); // a failed list leaves the last one
}

// Whole lists against the oracle field by field: plain decimals, empty fields, fields the long way
// reads (exponents, more than 15 digits) and bad ones, in any mix.
TEST(SplitPointNumbersTest, AListReadsAsItsFieldsReadOneByOne) {
    std::mt19937_64 random(11);
    // Characters next to the digits in the code table, and bytes that carry when added to.
    const char* odd[] = {"1e3",
                         "-2.5E-2",
                         "+7",
                         "12345678901234567",
                         "nan",
                         "x",
                         " 1",
                         "1.2.3",
                         "-",
                         "+",
                         ".",
                         "12/3",
                         "4:56",
                         "\xFA"
                         "7",
                         "8\xFF"
                         "9",
                         "7\x80"};
    for (int i = 0; i < 6000; ++i) {
        std::string text;
        std::vector<double> want;
        bool ok = true;
        const int fields = int(random() % 16);
        for (int f = 0; f < fields; ++f) {
            if (f > 0) text += ',';
            std::string field;
            if (random() % 8 == 0) {
                field = odd[random() % std::size(odd)];
            } else if (random() % 10 != 0) {
                // Runs of digits of every length around eight and fifteen.
                field = random() % 3 == 0 ? "-" : "";
                const auto digits = [&](int most) {
                    std::string run;
                    for (int k = int(random() % uint64_t(most + 1)); k > 0; --k)
                        run += char('0' + random() % 10);
                    return run;
                };
                field += digits(random() % 4 == 0 ? 18 : 6);
                if (random() % 2) field += "." + digits(random() % 4 == 0 ? 18 : 4);
            }
            text += field;
            double value = 0.0;
            if (field.empty()) continue;
            if (!Oracle(field, value)) ok = false;
            want.push_back(value);
        }
        SCOPED_TRACE(text);
        std::vector<double> got{-1};
        ASSERT_EQ(SplitPointNumbers(text, got), ok);
        if (!ok) {
            EXPECT_EQ(got, std::vector<double>{-1});
            continue;
        }
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(std::memcmp(&got[k], &want[k], sizeof(double)), 0) << want[k] << " read as " << got[k];
    }
}

// A single number is the whole text: a comma is no separator there.
TEST(ReadVectorRealTest, AnAttributeHoldingACommaIsMalformed) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(R"(<S x="1,5" y="-2.25" />)"), tinyxml2::XML_SUCCESS);
    double x = 7, y = 0;
    EXPECT_FALSE(ReadVectorReal(document.RootElement(), "x", x));
    EXPECT_EQ(x, 7);
    EXPECT_TRUE(ReadVectorReal(document.RootElement(), "y", y));
    EXPECT_EQ(y, -2.25);
}

} // namespace
} // namespace kiln
