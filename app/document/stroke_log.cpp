/*
 * Formats the slots of the shared timer table as log lines and resets them afterwards. The line
 * builders only read the table, while the two Write functions push the lines to a visible log and
 * then clear the groups. Reading must come before clearing, or the lines would show zeros.
 */
#include "app/document/stroke_log.h"

#include "app/document/debug_log.h"
#include "core/base/manga_bench.h"

#include <initializer_list>
#include <utility>

namespace kiln {

namespace {

using TPiece = std::pair<const wchar_t*, int>;

// "label slot" pieces joined by the separator.
std::wstring Pieces(const CMangaBench& bench, std::initializer_list<TPiece> pieces,
                    const wchar_t* separator) {
    // The separator goes in only once the line has text, so none leads or trails.
    std::wstring line;
    for (const TPiece& piece : pieces) {
        if (!line.empty()) line += separator;
        line += piece.first + std::to_wstring(bench.Ms(piece.second));
    }
    return line;
}

} // namespace

std::vector<std::wstring> StrokeLogLines(const CMangaBench& bench, bool watercolourEdge) {
    std::vector<std::wstring> lines;
    const uint64_t ms[4] = {bench.Ms(0), bench.Ms(1), bench.Ms(2), bench.Ms(3)};
    const uint64_t total = ms[0] + ms[1] + ms[2] + ms[3];
    // This test also guards the division below: with a nonzero first phase the total cannot be
    // zero. A stroke whose draw phase measured 0 ms gets no summary line, even if other phases
    // took time.
    if (ms[0] != 0) {
        const wchar_t* labels[4] = {L"draw ", watercolourEdge ? L"mm+wc " : L"mm ", L"view ", L"ht "};
        std::wstring line;
        for (int i = 0; i < 4; ++i) {
            if (i) line += L", ";
            // Shares are whole numbers rounded down and may add up to less than 100: phases of 1,
            // 1, 1 and 0 ms print 33, 33, 33 and 0 %.
            line +=
                labels[i] + std::to_wstring(ms[i]) + L" (" + std::to_wstring(ms[i] * 100 / total) + L" %)";
        }
        lines.push_back(line);
    }
    lines.push_back(Pieces(bench, {{L"draw:draw ", 20}, {L"draw:blt ", 21}}, L", "));
    if (watercolourEdge)
        lines.push_back(Pieces(
            bench, {{L"wc:get ", 30}, {L"wc:ext ", 31}, {L"wc:cpy ", 32}, {L"wc:apl ", 33}, {L"wc:upd ", 34}},
            L", "));
    lines.emplace_back();
    return lines;
}

std::vector<std::wstring> FillLogLines(const CMangaBench& bench, bool detail) {
    std::vector<std::wstring> lines;
    if (detail) {
        lines.push_back(Pieces(bench, {{L"Pre ", 60}, {L"Rst ", 61}, {L"Ext ", 62}, {L"Shr ", 63}}, L",  "));
        lines.push_back(Pieces(
            bench, {{L"Fld ", 64}, {L"Shr2 ", 65}, {L"Fld2 ", 66}, {L"Etc ", 67}, {L"Fill ", 68}}, L",  "));
    }
    uint64_t total = 0;
    // The total takes in all nine slots, also when the detail lines were left out.
    for (int slot = 60; slot <= 68; ++slot) total += bench.Ms(slot);
    lines.push_back(L"Bucket/Wand: " + std::to_wstring(total) + L" ms");
    lines.emplace_back();
    return lines;
}

std::wstring ScrollCacheLabel(int percent, uint64_t mb, int used, int count) {
    return L"<Current Mode> SC: " + std::to_wstring(percent) + L" % , " + std::to_wstring(mb) + L" [MB] , " +
           std::to_wstring(used) + L"/" + std::to_wstring(count) + L" [units]";
}

std::wstring TileCacheLabel(int percent, double mb, double maxMb) {
    // Both sizes lose their fraction: 12.9 of 256.0 shows as 12/256.
    return L"<New Mode> GC: " + std::to_wstring(percent) + L" % , " + std::to_wstring(int64_t(mb)) + L"/" +
           std::to_wstring(int64_t(maxMb)) + L" [MB]";
}

void WriteStrokeLog(CDebugLog& log, CMangaBench& bench, bool enabled, bool watercolourEdge) {
    if (enabled && log.Visible())
        for (const std::wstring& line : StrokeLogLines(bench, watercolourEdge)) log.PushString(line);
    // Kept outside the condition, so strokes made while the log is hidden do not add to the next
    // one shown.
    bench.ClearBrush();
    bench.ClearMB();
    bench.ClearWCE();
}

void WriteFillLog(CDebugLog& log, CMangaBench& bench, bool detail) {
    if (log.Visible())
        for (const std::wstring& line : FillLogLines(bench, detail)) log.PushString(line);
    bench.ClearBucket();
}

} // namespace kiln
