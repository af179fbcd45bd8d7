#pragma once
// The developer's timing lines of the document window: after a stroke (the phases of its points,
// the brush renderer, the watercolour edge), after a bucket fill or magic-wand selection (the
// fill's phases), and the scroll caches' figures shown while the canvas is scrolled with Space
// held. The timings come from the program-wide timer table; each group is cleared once read, so
// the next stroke or fill starts from zero whether the log shows or not. The texts are fixed
// English.
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CDebugLog;
class CMangaBench;

// "draw a (pa %), mm b (pb %), view c (pc %), ht d (pd %)" when a stroke drew at all, the brush
// renderer's line, the watercolour edge's line with the edge on, then an empty line.
std::vector<std::wstring> StrokeLogLines(const CMangaBench& bench, bool watercolourEdge);
// With detail (gap closing on) the nine phases in two lines, then the total and an empty line.
std::vector<std::wstring> FillLogLines(const CMangaBench& bench, bool detail);
// The status label of the scroll cache path and of the tile-cache path.
std::wstring ScrollCacheLabel(int percent, uint64_t mb, int used, int count);
std::wstring TileCacheLabel(int percent, double mb, double maxMb);

// The stroke lines written when enabled and the log shows; the stroke groups cleared always.
void WriteStrokeLog(CDebugLog& log, CMangaBench& bench, bool enabled, bool watercolourEdge);
// The fill lines written when the log shows; the fill group cleared always.
void WriteFillLog(CDebugLog& log, CMangaBench& bench, bool detail);

} // namespace kiln
