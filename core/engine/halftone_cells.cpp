/*
 * Keeps the one installed factory pointer and makes each new cell set through it, answering null
 * while none is set.
 */
#include "core/engine/halftone_cells.h"

namespace kiln {

namespace {
THalftoneCellsFactory gHalftoneCellsFactory = nullptr;
} // namespace

void SetHalftoneCellsFactory(THalftoneCellsFactory factory) {
    gHalftoneCellsFactory = factory;
}

std::unique_ptr<CHalftoneCells> NewHalftoneCells() {
    return gHalftoneCellsFactory ? gHalftoneCellsFactory() : nullptr;
}

} // namespace kiln
