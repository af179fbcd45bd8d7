/*
 * Checks VKString at the ends of its runs of keys, such as 48 and 57 for the digits or 112 and 135
 * for F1 to F24, and at codes just outside them, such as 58 and 136, which must give an empty
 * string.
 */
#include "core/control/vk_string.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

TEST(VKStringTest, NamesTheKeysAndLeavesTheRestEmpty) {
    struct Case {
        unsigned short key;
        const wchar_t* name;
    };
    const Case cases[] = {
        {36, L"Gine"},  {35, L"End"}, {28, L"変換"}, {29, L"無変換"},    {48, L"0"},
        {57, L"9"},     {65, L"A"},   {90, L"Z"},    {96, L"Num0"},      {105, L"Num9"},
        {111, L"/"},    {112, L"F1"}, {135, L"F24"}, {160, L"Shift(L)"}, {179, L"Media Play/Stop"},
        {183, L"App2"}, {0, L""},     {12, L""},     {58, L""},          {94, L""},
        {136, L""},     {184, L""},   {186, L""},    {0xFFFF, L""},
    };
    for (const Case& k : cases) EXPECT_EQ(VKString(k.key), std::wstring(k.name)) << k.key;
}

} // namespace
} // namespace kiln
