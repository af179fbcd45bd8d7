#pragma once
// Scenes and pixel counts shared by the renderer and picking tests. The base scene needs no
// trigonometry, so its pictures are the same on every machine: the camera looks straight along
// +z from (0, 64, -512) with focal 1 into 640 x 480, and the box 256 x 128 x 512 at (0, 0, 256)
// shows its near face at (120, 140)-(520, 340) and its far face at (220, 190)-(420, 290).
#include "core/image/image32.h"
#include "core/scene3d/scene3d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace kiln::test {

constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kShadowKey = 0xffff0000;
constexpr uint32_t kGreen = 0xff40ff40;
constexpr uint32_t kHorizon = 0xff9f9f9f;

// A scene bound to its own list.
struct TScene {
    CObjects3DList list;
    CScene3D scene;

    TScene() { scene.Initialize(&list); }
};

// Angle of view 0 (focal 1), no turns, eye at (0, 64, -512).
inline void SetStraightCamera(CScene3D& scene) {
    scene.angle = 0.0;
    scene.yaw = scene.pitch = scene.roll = 0.0;
    scene.aim.Set(0.0, 64.0, 0.0);
    scene.distance = 512.0;
    scene.SetAim();
}

// The base scene: one active green box with divisions 4 and 2.
inline CObject3D* MakeBaseScene(CScene3D& scene, CObjects3DList& list) {
    SetStraightCamera(scene);
    CObject3D* box = list.Add();
    box->color = Bpp32(kGreen);
    box->SetBox(256, 128, 512);
    box->pos.Set(0, 0, 256);
    box->divLong = 4;
    box->divShort = 2;
    return box;
}

inline CObject3D* MakeBaseScene(TScene& s) {
    return MakeBaseScene(s.scene, s.list);
}

// The images of one render: lines cleared white, shadows cleared to the red key.
struct TRender {
    CImage32 lines;
    CImage32 shadow;

    TRender(int w, int h) : lines(w, h), shadow(w, h) {
        lines.Fill(Bpp32(kWhite));
        shadow.Fill(Bpp32(kShadowKey));
    }
    // Lays the shadows over the lines as the page does: red left out, opacity 16.
    void Compose() {
        CBltInfo<TBpp32> info;
        info.op = BltColorKey;
        info.opacity = 16;
        info.keyColor = Bpp32(kShadowKey);
        lines.Blt(&info, 0, 0, &shadow);
    }
};

inline TRender Render(CScene3D& scene, int w, int h, const NRECT& rect) {
    TRender r(w, h);
    scene.Rasterlize(&r.lines, &r.shadow, rect);
    return r;
}

inline TRender Render(CScene3D& scene) {
    return Render(scene, 640, 480, NRECT(0, 0, 640, 480));
}

inline int Count(const CImage32& img, const std::function<bool(int x, int y, uint32_t c)>& match) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += match(x, y, img.PixelGet(x, y).Word());
    return n;
}

inline int Count(const CImage32& img, uint32_t color) {
    return Count(img, [color](int, int, uint32_t c) { return c == color; });
}

inline uint32_t At(const CImage32& img, int x, int y) {
    return img.PixelGet(x, y).Word();
}

} // namespace kiln::test
