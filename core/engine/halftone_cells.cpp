#include "core/engine/halftone_cells.h"

namespace kiln {

namespace {
THalftoneCellsFactory gFactory = nullptr;
} // namespace

void SetHalftoneCellsFactory(THalftoneCellsFactory factory) {
    gFactory = factory;
}

std::unique_ptr<CHalftoneCells> NewHalftoneCells() {
    return gFactory ? gFactory() : nullptr;
}

} // namespace kiln
