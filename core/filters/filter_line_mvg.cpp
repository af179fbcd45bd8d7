/*
 * Writes outlines as MVG text, the full form being a header and black rectangle put before the
 * polygon commands.
 */
#include "core/filters/filter_line_mvg.h"

#include <charconv>

namespace kiln {

namespace {

void Append(std::string& out, double v) {
    // The shortest exact form of a double needs at most 24 characters, and to_chars writes no
    // terminator, so the end pointer bounds the append.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

} // namespace

std::string EffectLinesMvgPolygons(const std::vector<TEffectLine>& lines, int factor) {
    const std::string f = std::to_string(factor);
    // With factor 2, x = 3 lands on 5.5.
    std::string out = "fill white\nstroke none\naffine " + f + " 0 0 " + f + " -0.5 -0.5\n";
    for (const TEffectLine& line : lines) {
        // Fewer than three points enclose no area.
        if (line.outline.size() < 3) continue;
        out += "polygon";
        for (const CVector2d& p : line.outline) {
            out += ' ';
            Append(out, p.x);
            out += ',';
            Append(out, p.y);
        }
        out += '\n';
    }
    return out;
}

std::string EffectLinesMvg(const std::vector<TEffectLine>& lines, int width, int height, int factor) {
    const std::string w = std::to_string(width * factor), h = std::to_string(height * factor);
    return "viewbox 0 0 " + w + " " + h + "\nfill black\nrectangle 0,0 " + w + "," + h + "\n" +
           EffectLinesMvgPolygons(lines, factor);
}

} // namespace kiln
