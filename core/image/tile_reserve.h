#pragma once
// Ready blocks for the pixels of 128 x 128 tiles of 32-bit pixels, the tiles a brush allocates
// when it first reaches a blank cell of a page. The first write to fresh memory has the system
// map it page by page, which made the window's thread wait in the middle of a stroke; a thread
// of the reserve's own writes the blocks once before anyone asks for them and keeps a small
// stock, refilled whenever it runs low. It works at the lowest priority (core/base/thread_priority.h),
// so that it never competes with the stroke that drains the stock; while the stock is empty,
// callers allocate for themselves.
#include <cstddef>

namespace kiln {

// The bytes of one such tile's pixels.
constexpr size_t kReservedTileBytes = 128 * 128 * 4;

// A block of the C allocator (release it with free) of kReservedTileBytes whose pages are
// already mapped, or null when bytes is another size, the stock is empty or the filler holds it
// this moment. The first call starts the thread that fills the stock.
void* TakeReservedTile(size_t bytes);
// Has the stock filled up and waits until it is full (or memory ran short), for callers that
// compare the bytes the program holds at two moments.
void SettleTileReserve();

} // namespace kiln
