#pragma once
// A piecewise-linear map between a normalised position and a value, as the one-knob sliders
// of the filter dialogs use: positions ascend, and values must ascend too for GetPos to mean
// anything.
#include <vector>

namespace kiln {

class CLinearMapper {
public:
    void Clear();
    void Add(double position, double value);

    // The value at position x / n: the first value below the first position, the last value at
    // or past the last; x itself when the map is empty.
    double GetValue(double x, int n) const;
    // The position, times n, at which the map reaches value v: n x the first position below
    // the first value, n x the last position at or past the last; v itself when empty.
    double GetPos(double v, int n) const;

private:
    std::vector<double> positions_;
    std::vector<double> values_;
};

} // namespace kiln
