#pragma once
// The refill of the program-wide ordered-dither table, which belongs to the filters (linked
// after the controller). The input dispatcher refills it when it is made and after a dithered
// stroke; the filters install the refill at start-up (InstallRasterServices). Without it the
// refill does nothing.
namespace kiln {

using TDitherTableRefresh = void (*)();

// Null removes it.
void SetDitherTableRefresh(TDitherTableRefresh refresh);
void RefreshDitherTable();

} // namespace kiln
