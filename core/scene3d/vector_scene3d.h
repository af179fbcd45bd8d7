#pragma once
// The scene a 3D vector object of a page holds, behind the engine's scene interface: its 3D
// objects and the scene bound to them, which renders and picks them. InstallScene3D makes it
// the scene every new 3D object gets; without it 3D objects stay plain data.
#include "core/engine/scene3d_interface.h"
#include "core/scene3d/objects3d_list.h"
#include "core/scene3d/scene3d.h"

namespace kiln {

class CVectorScene3D : public CScene3DBase {
public:
    CVectorScene3D() { scene.Initialize(&objects); }
    CVectorScene3D(const CVectorScene3D&) = delete;
    CVectorScene3D& operator=(const CVectorScene3D&) = delete;

    // Copies every object, the camera and the culling and shadow switches; the copy's scene
    // draws the copy's objects.
    std::unique_ptr<CScene3DBase> Clone() const override;
    void Rasterize(CImage32* lines, CImage32* shadow, const NRECT& rect) override {
        scene.Rasterlize(lines, shadow, rect);
    }
    // The renderer draws no editing handles; the canvas draws the box's own.
    void SetShowAnchors(bool) override {}
    // While brushes snap to the 3D ruler, every object but the active one is drawn faded.
    void SetRulerActive(bool on) override { scene.fadeInactive = on; }
    // The renderer leaves vanishing points and directions only, no axis segments.
    const std::vector<TScene3DSegment>& Segments() const override { return segments_; }
    std::vector<CVector2<double>>& VanishingPoints() override { return scene.vanishPoints; }
    std::vector<double>& GuideDirections() override { return scene.parallelAngles; }
    int ObjectIndex(const NRECT& rect, int x, int y) override { return scene.ObjectIndex(rect, x, y); }

    CObjects3DList objects;
    CScene3D scene;

private:
    std::vector<TScene3DSegment> segments_;
};

// The concrete objects and scene of a 3D object's scene, for the 3D editor; null for null.
CVectorScene3D* AsVectorScene3D(CScene3DBase* scene);

// Registers CVectorScene3D as the engine's scene factory, its elements as the scene part of
// vector-layer files, and the stage and box a new 3D layer starts with. The program calls it
// once at start.
void InstallScene3D();

} // namespace kiln
