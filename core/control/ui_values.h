#pragma once
// Two program-wide values kept beside the manager: the user-interface scale, by which panel
// drawings, handles and controls are sized, and the developer switch that makes the layer list
// show each row's layer index and id.
namespace kiln {

constexpr double kMinUIMag = 0.1;
constexpr double kMaxUIMag = 3.0;

// 1.0 until set; SetUIMag clamps to 0.1..3.0 and ignores a value that is not a number.
double UIMag();
void SetUIMag(double m);

// Off until set.
bool DebugLayerID();
void SetDebugLayerID(bool on);

} // namespace kiln
