// The rows of the brush pages: stroke shape, normal brush, eraser, dot pen and stamp.
#include "core/panelviews/tool_option_table.h"
#include "core/control/manga_control.h"

#include <algorithm>

namespace kiln {

namespace {

using K = TOptionKind;
using T = TStoredType;
using C = CMangaControl;

const TOptionRow kBrushRows[] = {
    // The shape list writes the stroke shape from its own handler, and every run starts freehand.
    {.name = "ComboBoxBrushType", .kind = K::List, .high = 6, .hooked = true},
    {.name = "ComboBoxBrushBuffer",
     .kind = K::List,
     .key = "BrushBuffer",
     .high = 40,
     .clampStored = true,
     .copy = [](C& c, double v, double) { c.correction = int32_t(v); }},
    {.name = "CheckBoxBrushBezier",
     .kind = K::Check,
     .key = "BrushBezier",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.bezier = OptionOn(v) ? 1 : 0; }},
    {.name = "CheckBoxBrushPress",
     .kind = K::Check,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.pressure = OptionOn(v); }},
    {.name = "CheckBoxBrushAA",
     .kind = K::Check,
     .key = "BrushAA",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.brushAA = OptionOn(v); }},
    {.name = "CheckBoxBrushDither",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.brushDither = OptionOn(v); }},
    {.name = "CheckBoxErasePressureSize",
     .kind = K::Check,
     .key = "ErasePressureSize",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.eraser.pressWidth = OptionOn(v); }},
    {.name = "CheckBoxErasePressureTrans",
     .kind = K::Check,
     .key = "ErasePressureTrans",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.eraser.pressTrans = OptionOn(v); }},
    {.name = "CheckBoxEraseFade",
     .kind = K::Check,
     .key = "EraseSoftEdge",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.eraser.softEdge = OptionOn(v); }},
    {.name = "CheckBoxEraseDither",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.eraseDither = OptionOn(v); }},
    // The eraser's size, minimum width and opacity are edited in the brush size window while the
    // eraser is the tool; this window only keeps them between runs.
    {.name = "EraserR",
     .kind = K::State,
     .key = "EraserR",
     .stored = T::Real,
     .get = [](const C& c) { return c.eraser.size; },
     .set =
         [](C& c, double v) {
             c.eraser.SetR(v);
             c.eraser.registeredSize = c.eraser.size;
         }},
    {.name = "EraserMinR",
     .kind = K::State,
     .key = "EraserMinR",
     .stored = T::Real,
     .get = [](const C& c) { return c.eraser.minRatio; },
     .set = [](C& c, double v) { c.eraser.SetRMin(v); }},
    {.name = "EraserAlpha",
     .kind = K::State,
     .key = "EraserAlpha",
     .stored = T::Real,
     .get = [](const C& c) { return c.eraser.opacity; },
     .set = [](C& c, double v) { c.eraser.opacity = std::clamp(v, 0.0, 1.0); }},
    {.name = "UpDownDot",
     .kind = K::Spin,
     .key = "BrushDot",
     .value = 1,
     .low = 1,
     .high = 3,
     .copy = [](C& c, double v, double) { c.dotSize = int32_t(v); }},
    {.name = "ComboBoxStampMode",
     .kind = K::List,
     .key = "BrushStampMode",
     .value = 1,
     .high = 1,
     .copy = [](C& c, double v, double) { c.stampMode = int64_t(v); }},
    // A solid stamp has a hard edge; soft and dithered stamps fade theirs.
    {.name = "ComboBoxStampType",
     .kind = K::List,
     .key = "BrushStamp",
     .value = 1,
     .high = 2,
     .copy =
         [](C& c, double v, double) {
             c.stampType = int64_t(v);
             c.stamp.softEdge = v != 0;
         }},
};

} // namespace

std::span<const TOptionRow> BrushOptionRows() {
    return kBrushRows;
}

} // namespace kiln
