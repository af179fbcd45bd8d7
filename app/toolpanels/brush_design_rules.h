#pragma once
// The brush property dialog's plain rules: which kinds the type list offers for a brush, the
// starting values of a new brush of each kind, the size arrows' steps, the pressure graph's
// exponent under the pointer and the texts and numbers its controls show.
#include "core/brush/brush_type.h"

#include <optional>
#include <string>
#include <vector>

namespace kiln {

// The kinds a brush may change between: a brush never leaves its group.
enum TBrushGroup { BrushGroupNormal = 0, BrushGroupScript = 1, BrushGroupBitmap = 2 };

// Any value that is neither the script kind nor a tip-image kind counts as normal.
TBrushGroup GetBrushGroup(TBrushType type);
// The type list's row of a kind within its group; the eraser and the airbrush trade places in
// the normal group, and a value outside the group gives row 0.
int BrushTypeIndex(TBrushType type);
// The kind at a row of a group's list; row 0 for a row outside it.
TBrushType BrushTypeAt(TBrushGroup group, int index);
// The type list's items of a group in the interface language.
std::vector<std::wstring> BrushTypeItems(TBrushGroup group);

// What a new brush of a kind starts with. A script brush keeps the template's size, ratio and
// correction (keepsShape).
struct TBrushDefaults {
    bool pressTrans = false;
    bool keepsShape = false;
    int size = 50;
    int minPercent = 0;
    int correctionItem = 0;
};
TBrushDefaults BrushDefaults(TBrushType type);

// The correction list: row 0 "----" (the program-wide setting, -1) and rows 1..41 "0".."40".
constexpr int kCorrectionItems = 42;
int CorrectionItem(int correction);
inline int CorrectionOfItem(int item) {
    return item - 1;
}
std::wstring CorrectionItemText(int item);

// A fraction as a whole percent, halves away from zero (0.125 shows 13).
int PercentOf(double fraction);

// The size field: the text of a size, and the size of a text clamped to the brush's range;
// nothing for a text that is not a number.
std::wstring BrushSizeText(double size);
std::optional<double> ParseBrushSize(const std::wstring& text);
// One click of the size arrows (direction +1 or -1): half pixels below 10, then whole pixels,
// even sizes from 30, fives from 100 and tens from 200, clamped to the brush's range.
double StepBrushSize(double size, int direction);

// The pressure-curve exponent at x pixels from the graph's left edge: 0.01..1 over the left
// half, 1..4 over the right half.
double PressureExponentAt(int x, int graphWidth);

// A script or tip file name that names a folder too (a file chosen elsewhere by the artist),
// rather than a file of the brush folders.
bool IsFullBrushFilePath(const std::wstring& name);

} // namespace kiln
