#pragma once
// Stand-ins for what the control library reaches through interfaces: a view that maps page to
// client pixels by a zoom and an offset, and a 3D scene whose ruler guides the test sets.
#include "core/control/manga_view_base.h"
#include "core/engine/scene3d_interface.h"
#include "core/image/image32.h"

#include <memory>
#include <vector>

namespace kiln::test {

// client = page x zoom + offset.
class FakeView : public CMangaViewBase {
public:
    FakeView(double zoom, double offsetX, double offsetY, int width = 800, int height = 600)
        : m_zoom(zoom), m_offsetX(offsetX), m_offsetY(offsetY), m_width(width), m_height(height) {}

    void ClientToImage(double cx, double cy, double* ix, double* iy) const override {
        *ix = (cx - m_offsetX) / m_zoom;
        *iy = (cy - m_offsetY) / m_zoom;
    }
    void ImageToClient(double ix, double iy, double* cx, double* cy) const override {
        *cx = ix * m_zoom + m_offsetX;
        *cy = iy * m_zoom + m_offsetY;
    }
    int ClientWidth() const override { return m_width; }
    int ClientHeight() const override { return m_height; }

private:
    double m_zoom;
    double m_offsetX;
    double m_offsetY;
    int m_width;
    int m_height;
};

class FakeScene : public CScene3DBase {
public:
    std::unique_ptr<CScene3DBase> Clone() const override { return std::make_unique<FakeScene>(*this); }
    void Rasterize(CImage32*, CImage32*, const NRECT&) override { ++draws; }
    void SetShowAnchors(bool) override {}
    void SetRulerActive(bool on) override { rulerActive = on; }
    const std::vector<TScene3DSegment>& Segments() const override { return segments; }
    std::vector<CVector2<double>>& VanishingPoints() override { return vanishing; }
    std::vector<double>& GuideDirections() override { return directions; }
    int ObjectIndex(const NRECT&, int, int) override { return -1; }

    int draws = 0;
    bool rulerActive = false;
    std::vector<TScene3DSegment> segments;
    std::vector<CVector2<double>> vanishing;
    std::vector<double> directions;
};

} // namespace kiln::test
