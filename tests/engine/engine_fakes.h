#pragma once
// Stand-ins for what later libraries give the engine: the program's settings, the cell
// maker of screen tones and the 3D scenes.
#include "core/engine/halftone_cells.h"
#include "core/engine/manga_system_base.h"
#include "core/engine/scene3d_interface.h"

#include <memory>
#include <vector>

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

// A scene whose 3D objects are plain numbers.
class FakeScene3D : public CScene3DBase {
public:
    std::unique_ptr<CScene3DBase> Clone() const override { return std::make_unique<FakeScene3D>(*this); }
    void Rasterize(CImage32*, CImage32*, const NRECT&) override {}
    void SetShowAnchors(bool) override {}
    void SetRulerActive(bool) override {}
    const std::vector<TScene3DSegment>& Segments() const override { return segments; }
    const std::vector<CVector2<double>>& VanishingPoints() const override { return points; }
    std::vector<double>& GuideDirections() override { return directions; }
    int ObjectIndex(const NRECT&, int, int) override { return objects.empty() ? -1 : 0; }

    std::vector<int> objects;
    std::vector<TScene3DSegment> segments;
    std::vector<CVector2<double>> points;
    std::vector<double> directions;
};

// Installs the fake scene maker for the life of the object.
struct Scene3DInstalled {
    Scene3DInstalled() {
        SetScene3DFactory([]() -> std::unique_ptr<CScene3DBase> { return std::make_unique<FakeScene3D>(); });
    }
    ~Scene3DInstalled() { SetScene3DFactory(nullptr); }
};

} // namespace kiln::test
