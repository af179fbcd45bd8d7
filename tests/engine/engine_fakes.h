#pragma once
// Stand-ins for what later libraries give the engine: the program's settings, the cell
// maker of screen tones and the 3D scenes.
#include "core/engine/halftone_cells.h"
#include "core/engine/manga_system_base.h"
#include "core/engine/scene3d_interface.h"
#include "core/image/image1.h"
#include "core/image/image8.h"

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

// Remembers the last build it was asked for. Its tone is a ramp that differs at every pattern
// position, so a screened image tells which positions were read.
class FakeHalftoneCells : public CHalftoneCells {
public:
    static bool Bit(int x, int y, int density) { return density > (x * 7 + y * 3) % 255; }

    void Create(THalftoneType t, double l, int d) override {
        type = t;
        lines = l;
        dpi = d;
    }
    void Clear() override { type = HalftoneNone; }
    THalftoneType Type() const override { return type; }
    int CellWidth() const override { return 10; }
    int CellHeight() const override { return 10; }
    void ScreenTile(CImage1& dst, const CImage8* src, TBpp8 flat, int x, int y) const override {
        for (int j = 0; j < 128; ++j)
            for (int i = 0; i < 128; ++i)
                dst.PixelSet(i, j, TBpp1{uint8_t(Bit(x + i, y + j, src ? src->PixelGet(i, j).v : flat.v))});
    }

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
