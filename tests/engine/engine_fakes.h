#pragma once
// Stand-ins for what later libraries give the engine: the program's settings and the cell
// maker of screen tones.
#include "core/engine/halftone_cells.h"
#include "core/engine/manga_system_base.h"

#include <memory>

namespace kiln::test {

class FakeSystem : public CMangaSystemBase {
public:
    explicit FakeSystem(int thumb) : m_thumb(thumb) {}
    int LayerThumb() const override { return m_thumb; }

private:
    int m_thumb;
};

// Remembers the last build it was asked for.
class FakeHalftoneCells : public CHalftoneCells {
public:
    void Create(THalftoneType t, double l, int d) override {
        type = t;
        lines = l;
        dpi = d;
    }
    void Clear() override { type = HalftoneNone; }
    int CellWidth() const override { return 10; }
    int CellHeight() const override { return 10; }

    THalftoneType type = HalftoneNone;
    double lines = 0;
    int dpi = 0;
};

// Installs the fake cell maker for the life of the object.
struct HalftoneCellsInstalled {
    HalftoneCellsInstalled() {
        SetHalftoneCellsFactory(
            []() -> std::unique_ptr<CHalftoneCells> { return std::make_unique<FakeHalftoneCells>(); });
    }
    ~HalftoneCellsInstalled() { SetHalftoneCellsFactory(nullptr); }
};

} // namespace kiln::test
