#pragma once
// Pixel blocks of the tile sizes whose memory is already mapped, made ahead on a thread of their
// own: a brush reaching new tiles takes memory the system has already faulted in and zeroed,
// so that work stays off the painting thread.
#include <cstddef>

namespace kiln {

// A ready block of exactly `bytes` (release it with free), or null when `bytes` is not a tile
// size kept in reserve or none is ready. Each take wakes the filler to replace it.
void* TakePrefaultedBlock(size_t bytes);

} // namespace kiln
