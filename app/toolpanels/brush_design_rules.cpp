/*
 * Maps brush kinds to the rows of the property dialog's lists and back, and converts its sizes,
 * corrections and fractions to and from what the controls show. GetBrushGroup picks the group, and
 * within it BrushTypeIndex, BrushTypeAt and BrushTypeItems must agree on one row order, or the
 * list would show one kind and choose another. The functions hold no state. Rows outside a list
 * fall back to the first, and sizes and correction items are clamped.
 */
#include "app/toolpanels/brush_design_rules.h"

#include "app/i18n/message_tables.h"
#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/brush/brush_info.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Normal-group rows: the eraser sits second and the airbrush fourth, as artists know the list.
constexpr TBrushType kNormalRows[] = {BrushPen,  BrushErase, BrushWC,   BrushAir,
                                      BrushEdge, BrushEdge2, BrushBlur, BrushFinger};
// Must follow the order of the enum, because BrushTypeIndex computes the row as type - BrushBitmap
// without looking here.
constexpr TBrushType kBitmapRows[] = {BrushBitmap,    BrushBitmapWC, BrushScatter,
                                      BrushScatterWC, BrushPattern,  BrushRoller};

std::string Trimmed(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() points just past the last character that is not blank. In an all-blank text first is
    // the end and last the beginning, so the test below yields an empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

TBrushGroup GetBrushGroup(TBrushType type) {
    if (type == BrushProgram) return BrushGroupScript;
    // Relies on the tip-image kinds standing together in the enum, from BrushBitmap to
    // BrushRoller.
    if (type >= BrushBitmap && type <= BrushRoller) return BrushGroupBitmap;
    return BrushGroupNormal;
}

int BrushTypeIndex(TBrushType type) {
    switch (GetBrushGroup(type)) {
    case BrushGroupScript:
        return 0;
    case BrushGroupBitmap:
        return type - BrushBitmap;
    case BrushGroupNormal:
        break;
    }
    const auto row = std::find(std::begin(kNormalRows), std::end(kNormalRows), type);
    return row == std::end(kNormalRows) ? 0 : int(row - std::begin(kNormalRows));
}

TBrushType BrushTypeAt(TBrushGroup group, int index) {
    switch (group) {
    case BrushGroupScript:
        return BrushProgram;
    case BrushGroupBitmap:
        return kBitmapRows[index >= 0 && index < int(std::size(kBitmapRows)) ? index : 0];
    case BrushGroupNormal:
        break;
    }
    return kNormalRows[index >= 0 && index < int(std::size(kNormalRows)) ? index : 0];
}

std::vector<std::wstring> BrushTypeItems(TBrushGroup group) {
    switch (group) {
    case BrushGroupScript:
        return {BrushDesignStr(7)};
    case BrushGroupBitmap:
        // The message numbers jump because the items follow the rows of kBitmapRows.
        return {BrushDesignStr(8),  BrushDesignStr(12), BrushDesignStr(9),
                BrushDesignStr(10), BrushDesignStr(13), BrushDesignStr(14)};
    case BrushGroupNormal:
        break;
    }
    // The second edge kind borrows the first one's name with a "2" added.
    return {BrushDesignStr(0), BrushDesignStr(1),        BrushDesignStr(2), BrushDesignStr(3),
            BrushDesignStr(4), BrushDesignStr(4) + L"2", BrushDesignStr(5), BrushDesignStr(6)};
}

TBrushDefaults BrushDefaults(TBrushType type) {
    // The values are, in order, pressTrans, keepsShape, size, minPercent and correctionItem.
    switch (type) {
    case BrushPen:
    case BrushErase:
        return {false, false, 10, 0, 0};
    case BrushAir:
    case BrushWC:
        return {true, false, 50, 70, 0};
    case BrushEdge:
    case BrushEdge2:
        return {false, false, 50, 0, 0};
    case BrushBlur:
        return {false, false, 50, 50, 0};
    case BrushFinger:
        return {true, false, 50, 0, 0};
    case BrushProgram:
        return {false, true, 0, 0, 0};
    case BrushBitmap:
    case BrushPattern:
        return {false, false, 50, 50, 0};
    case BrushBitmapWC:
    case BrushScatter:
    case BrushScatterWC:
        return {true, false, 50, 50, 0};
    case BrushRoller:
        // Correction 5 sits at item 6, since item 0 is "----".
        return {false, false, 50, 80, CorrectionItem(5)};
    default:
        return {};
    }
}

int CorrectionItem(int correction) {
    // Correction -1 gives item 0 and 40 gives 41; 99 is held at 41 too.
    return std::clamp(correction + 1, 0, kCorrectionItems - 1);
}

std::wstring CorrectionItemText(int item) {
    return item <= 0 ? L"----" : IntToStringN(CorrectionOfItem(item));
}

int PercentOf(double fraction) {
    // Rounding matters: 0.29 * 100 comes out just under 29 in binary and a plain cast would show
    // 28.
    return int(std::round(fraction * 100.0));
}

std::wstring BrushSizeText(double size) {
    return PathBytesText(DoubleToString(size, 1));
}

std::optional<double> ParseBrushSize(const std::wstring& text) {
    double value = 0.0;
    // An infinity would otherwise clamp to the largest size, and a NaN would pass through the
    // clamp.
    if (!ParseDouble(Trimmed(PathTextBytes(text)), value) || !std::isfinite(value)) return std::nullopt;
    return std::clamp(value, kBrushMinSize, kBrushMaxSize);
}

double StepBrushSize(double size, int direction) {
    // Adds the step, drops the fraction and rounds down to a multiple of the step: with step 2, 33
    // goes up to 34 and down to 30.
    const auto stepped = [&](int step) {
        const int s = int(size + step * direction);
        return double(s - s % step);
    };
    // The size before the click chooses the step: 100 goes down by fives to 95, and the next
    // click, in even steps, gives 92.
    double next;
    if (size < 10)
        next = size + 0.5 * direction;
    else if (size < 30)
        next = stepped(1);
    else if (size < 100)
        next = stepped(2);
    else if (size < 200)
        next = stepped(5);
    else
        next = stepped(10);
    return std::clamp(next, kBrushMinSize, kBrushMaxSize);
}

double PressureExponentAt(int x, int graphWidth) {
    // Keeps the divisor at 1 or more for a graph 0 or 1 pixels wide.
    const int half = std::max(graphWidth / 2, 1);
    // For a width of 200, x = 50 gives 0.5, x = 100 gives 1 and x = 150 gives 2.5. The left edge
    // gives 0.01 so that the exponent never reaches 0.
    if (x < half) return x > 0 ? double(x) / half : 0.01;
    return 1.0 + 3.0 * (x - half) / half;
}

bool IsFullBrushFilePath(const std::wstring& name) {
    return name.find_first_of(L"\\/") != std::wstring::npos;
}

} // namespace kiln
