#pragma once
// One block of memory, every page of it already written, lent to the raw copy of a stroke's undo
// record so that the copy made at pen-up writes no fresh page. The first write to a fresh page
// costs a page fault, tens of microseconds on a busy machine, and the raw copy of a wide stroke
// touches hundreds of pages. The block is the size of the largest raw stroke record (256 tiles of
// 32 bits and their entries, about 16 MiB) and stays resident for the life of the process: that is
// its whole cost. It is lent to one copy at a time and comes back when that copy is compressed or
// dropped; while it is out, or until it is warm, a copy takes fresh memory as it always did.
//
// The block is made and written on a thread of its own the first time one is asked for, so that
// neither the hand nor the window waits for its faults. Lending and giving back may happen on any
// thread.
#include <cstddef>
#include <cstdint>

namespace kiln {

// The bytes the block holds.
constexpr size_t kWarmBlockBytes = (size_t{256} * (16 + 65536) + 4 + 4095) / 4096 * 4096;

// The warm block when it is at home and n fits in it; null otherwise (the first call also starts
// warming it). A block lent must be given back through ReturnWarmBlock.
uint8_t* LendWarmBlock(size_t n);

// Takes the lent block back; its pages stay written for the next lending.
void ReturnWarmBlock(void* block) noexcept;

} // namespace kiln
