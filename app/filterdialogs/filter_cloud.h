#pragma once
// Filter > Draw > Cloud and Sand: value noise between the background and the foreground colour
// fills the active 32- or 8-bit layer at once, inside the selection when there is one, as one
// undo step "Filter (Cloud)" with a new seed each time. A range of 2048 x 2048 pixels or more
// asks first, since the run takes its time on the calling thread with canvas input locked.
#include <cstdint>
#include <string>

namespace kiln {

class CDocument;
class CMangaControl;

enum TCloudKind : int { CloudKindCloud = 0, CloudKindSand = 1 };

// The question before a run over width x height pixels; empty when the range is small enough
// to run without asking.
std::wstring CloudLargeRangeQuestion(int width, int height);

// The noise in control's two colours.
void FilterCloudExecute(CDocument& document, const CMangaControl& control, int kind);

} // namespace kiln
