/*
 * Joins the rows of the four page families into one table and looks controls up in it by name. The
 * table is built on the first request and kept, so the views and row pointers given out stay
 * valid. The saved keys are a list of their own beside it, and GapSize is the conversion that gap
 * level rows call from their `copy`.
 */
#include "core/panelviews/tool_option_table.h"

#include <cstring>
#include <vector>

namespace kiln {

namespace {

// This order is independent of the rows: SelectWandExtend stands before SelectWandType here but
// after it in the rows.
constexpr const char* kKeys[] = {
    "BrushAA",
    "BrushBezier",
    "BrushDot",
    "BrushStamp",
    "BrushStampMode",
    "BrushBuffer",
    "ErasePressureSize",
    "ErasePressureTrans",
    "EraseSoftEdge",
    "MoveActive2",
    "MoveUndo",
    "EraserR",
    "EraserMinR",
    "EraserAlpha",
    "FillAA",
    "FillWidth",
    "FillOddEven",
    "FillBucketExtend",
    "FillBucketType",
    "FillBucketAA",
    "FillBucketProtect",
    "FillBucketLeak",
    "FillBucketLeakIndex",
    "SelectAA",
    "SelectOddEven",
    "SelectWandExtend",
    "SelectWandType",
    "SelectPenAA",
    "SelectWandRef",
    "SelectWandAA",
    "SelectWandLeak",
    "SelectWandLeakIndex",
    "GradColor",
    "GradType",
    "GradWrap",
    "SpoitIgnoreColor",
    "SpoitIgnoreDraft",
    "DivideValueX",
    "DivideValueY",
    "DivideUnitX",
    "DivideUnitY",
    "TextAA",
};

std::vector<TOptionRow> GatherRows() {
    std::vector<TOptionRow> rows;
    // The order in these braces is the order of the finished table.
    for (std::span<const TOptionRow> family : {BrushOptionRows(), FillOptionRows(), SelectOptionRows(), ToolsOptionRows()})
        rows.insert(rows.end(), family.begin(), family.end());
    return rows;
}

} // namespace

std::span<const TOptionRow> ToolOptionRows() {
    // Built once, on the first call; the vector is const, so its rows never move afterwards.
    static const std::vector<TOptionRow> rows = GatherRows();
    return rows;
}

// Compares whole names, case included, and returns the first match. `name` must not be null, as
// strcmp reads it.
const TOptionRow* FindOptionRow(const char* name) {
    for (const TOptionRow& row : ToolOptionRows())
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

std::span<const char* const> ControlWindowKeys() {
    return kKeys;
}

int GapSize(bool ticked, int level) {
    constexpr int kSizes[] = {2, 4, 8, 12, 15};
    // A level outside 0 to 4, such as -1 for a list with no selection, counts as no gap closing.
    if (!ticked || level < 0 || level >= int(std::size(kSizes))) return 0;
    return kSizes[level];
}

} // namespace kiln
