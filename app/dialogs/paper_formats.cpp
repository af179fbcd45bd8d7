/*
 * Holds the table of paper sizes and builds the names the dialogs list. Sizes and names are looked
 * up by the same index, so the order of the table must match both the message numbers and the
 * series names.
 */
#include "app/dialogs/paper_formats.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/number_field.h"

namespace kiln {

namespace {

constexpr TPaperFormat kFormats[kPaperFormatCount] = {
    {25.8, 36.4}, {21.0, 29.8}, {51.6, 36.4},   {42.0, 29.8},  {10.0, 14.8}, {84.1, 118.9},
    {59.4, 84.1}, {42.0, 59.4}, {29.7, 42.0},   {21.0, 29.7},  {14.8, 21.0}, {10.5, 14.8},
    {7.4, 10.5},  {5.2, 7.4},   {103.0, 145.6}, {72.8, 103.0}, {51.5, 72.8}, {36.4, 51.5},
    {25.7, 36.4}, {18.2, 25.7}, {12.8, 18.2},   {9.1, 12.8},   {6.4, 9.1},
};
// The formats after the named ones are called by their series letter and size.
constexpr int kNamedFormats = 5;
constexpr const wchar_t* kSeries[] = {L"A0", L"A1", L"A2", L"A3", L"A4", L"A5", L"A6", L"A7", L"A8",
                                      L"B0", L"B1", L"B2", L"B3", L"B4", L"B5", L"B6", L"B7", L"B8"};

} // namespace

TPaperFormat PaperFormat(int index) {
    return index >= 0 && index < kPaperFormatCount ? kFormats[index] : TPaperFormat{10.0, 10.0};
}

std::wstring PaperFormatName(int index) {
    if (index < 0 || index >= kPaperFormatCount) return {};
    // The named formats take messages 10 to 14, one for each index from 0 to 4.
    if (index < kNamedFormats) return NewStr(10 + index);
    const TPaperFormat format = kFormats[index];
    // Index 9 takes kSeries[4] and gives "A4 ( 21.0 x 29.7 cm )".
    return std::wstring(kSeries[index - kNamedFormats]) + L" ( " + PaperFormatText(format.width) + L" x " +
           PaperFormatText(format.height) + L" cm )";
}

std::wstring PaperFormatText(double centimetres) {
    return FixedDecimals(centimetres, 1);
}

} // namespace kiln
