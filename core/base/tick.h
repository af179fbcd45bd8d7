#pragma once
// The program's millisecond tick. It reads a replaceable source so that anything timed by it
// (the progress throttle, average durations, key-press times) can be driven by a test clock.
#include <cstdint>

namespace kiln {

// A tick source answers milliseconds on an unsigned 32-bit counter that wraps like any other.
using TTickSource = uint32_t (*)();

// Milliseconds from the installed source; by default the monotonic clock.
uint32_t NTick();

// Installs a tick source; nullptr restores the monotonic clock.
void NSetTickSource(TTickSource source);

} // namespace kiln
