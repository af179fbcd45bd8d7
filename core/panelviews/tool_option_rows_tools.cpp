// The rows of the gradient, path, move, eyedropper, division and text pages.
#include "core/panelviews/tool_option_table.h"
#include "core/control/manga_control.h"

namespace kiln {

namespace {

using K = TOptionKind;
using T = TStoredType;
using C = CMangaControl;

// The path mode buttons set the tool's mode from their own handlers, and every run starts at
// the first. The text box is read by the object panel when it adds a text, never copied.
const TOptionRow kToolsRows[] = {
    {.name = "ComboBoxGradColor",
     .kind = K::List,
     .key = "GradColor",
     .high = 3,
     .copy = [](C& c, double v, double) { c.gradColor = int32_t(v); }},
    {.name = "ComboBoxGradType",
     .kind = K::List,
     .key = "GradType",
     .high = 1,
     .copy = [](C& c, double v, double) { c.gradType = int32_t(v); }},
    {.name = "ComboBoxGradWrap",
     .kind = K::List,
     .key = "GradWrap",
     .high = 2,
     .copy = [](C& c, double v, double) { c.gradWrap = int32_t(v); }},
    {.name = "RadioButtonVertex", .kind = K::Check, .value = 1, .high = 1, .hooked = true},
    {.name = "RadioButtonVertexAdd", .kind = K::Check, .high = 1, .hooked = true},
    {.name = "RadioButtonVertexDelete", .kind = K::Check, .high = 1, .hooked = true},
    {.name = "RadioButtonVertexPick", .kind = K::Check, .high = 1, .hooked = true},
    {.name = "CheckBoxMoveActive",
     .kind = K::Check,
     .key = "MoveActive2",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.moveActive = OptionOn(v); }},
    {.name = "ButtonLayerDone", .kind = K::Button, .hooked = true},
    {.name = "CheckBoxMoveUndo",
     .kind = K::Check,
     .key = "MoveUndo",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.moveUndo = OptionOn(v); }},
    {.name = "CheckBoxSpoitIgnore",
     .kind = K::Check,
     .key = "SpoitIgnoreColor",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.spoitIgnoreColor = OptionOn(v); }},
    {.name = "CheckBoxSpoitDraft",
     .kind = K::Check,
     .key = "SpoitIgnoreDraft",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.spoitIgnoreDraft = OptionOn(v); }},
    {.name = "CheckBoxEnvDiv",
     .kind = K::Check,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.divEnv = OptionOn(v); }},
    // The gap boxes keep their keys: digits typed into them must reach the box, not the tools.
    {.name = "UpDownDivWidth",
     .kind = K::Spin,
     .key = "DivideValueX",
     .value = 4,
     .low = 1,
     .high = 1000,
     .copy = [](C& c, double v, double) { c.divWidth = int32_t(v); }},
    {.name = "UpDownDivHeight",
     .kind = K::Spin,
     .key = "DivideValueY",
     .value = 4,
     .low = 1,
     .high = 1000,
     .copy = [](C& c, double v, double) { c.divHeight = int32_t(v); }},
    {.name = "ComboBoxDivWidthUnit",
     .kind = K::List,
     .key = "DivideUnitX",
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.divWidthUnit = int32_t(v); }},
    {.name = "ComboBoxDivHeightUnit",
     .kind = K::List,
     .key = "DivideUnitY",
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.divHeightUnit = int32_t(v); }},
    {.name = "CheckBoxTextAA",
     .kind = K::Check,
     .key = "TextAA",
     .stored = T::Bool,
     .high = 1,
     .hooked = true},
};

} // namespace

std::span<const TOptionRow> ToolsOptionRows() {
    return kToolsRows;
}

} // namespace kiln
