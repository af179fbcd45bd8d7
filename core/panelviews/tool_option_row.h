#pragma once
// One row of the tool options table: a control of the options window (or a value of the drawing
// state the window keeps for another window), its settings key, its built-in default, the range
// a stored value must respect, whether its keys and wheel go to the window, and how the copy
// timer puts its value into the drawing state. Values travel as doubles: ticks as 0 and 1, list
// indexes and up-down positions as whole numbers, sizes as they are.
namespace kiln {

class CMangaControl;

enum class TOptionKind {
    Check,  // a check box or radio button: 1 ticked
    List,   // a drop-down list: the item index, low..high
    Spin,   // a number box with up-down buttons: the position, low..high
    Width,  // the fill-width box with its unit list: pixels
    Button, // a push button: no value, only hooked
    State,  // no control: a value of the drawing state kept with this window's settings
};

enum class TStoredType { Bool, Num, Real };

struct TOptionRow {
    const char* name;
    TOptionKind kind;
    // Settings key in "ControlWindow"; null for a control that starts at its default every run.
    const char* key = nullptr;
    TStoredType stored = TStoredType::Num;
    double value = 0;
    int low = 0;
    int high = 0;
    // A stored value outside low..high is clamped; otherwise a list shows its default item.
    bool clampStored = false;
    // Keys and wheel over the control go to the window, so tool keys work while it has the focus.
    bool hooked = false;
    // The control whose value the copy also needs (a gap level needs its box's tick).
    const char* partner = nullptr;
    // Writes the value into the drawing state; null for controls whose handlers write at once.
    void (*copy)(CMangaControl& state, double value, double partner) = nullptr;
    // State rows: the value in the drawing state.
    double (*get)(const CMangaControl& state) = nullptr;
    void (*set)(CMangaControl& state, double value) = nullptr;
};

// A check box's stored value as the flag the drawing state keeps.
inline bool OptionOn(double value) {
    return value != 0;
}

} // namespace kiln
