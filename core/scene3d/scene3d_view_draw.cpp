// The picture of the interactive 3D area: the scene's lines with their shadows laid over them,
// centred over a checker, framed, and in rotate mode the three rotation tracks.
#include "core/scene3d/scene3d_view.h"

#include "core/base/numeric.h"
#include "core/image/opaque_colours.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr uint32_t kShadowKey = 0xffff0000;

// Tick and indicator offsets along a 180-pixel track whose middle means 0.
int TrackOffset(double rad) {
    return TruncToInt(180.0 * Deg(rad) / 360.0);
}

// A track with its ticks; across is the track's short side, vertical a track along y.
void DrawTrack(CImage32& picture, const NRECT& t, bool vertical) {
    picture.Fill(t.x, t.y, t.width, t.height, Bpp32(0xffffffff));
    const int length = vertical ? t.height : t.width;
    for (int i = 0; i < 4; ++i) {
        const int at = i * length / 4, tick = i == 2 ? 6 : 4;
        if (vertical)
            picture.DrawXLine(t.x, t.x + tick - 1, t.y + at, kBlack, 128);
        else
            picture.DrawYLine(t.x + at, t.y, t.y + tick - 1, kBlack, 128);
    }
}

void DrawTrackFrame(CImage32& picture, const NRECT& t) {
    DrawFrameEdges(&picture, t.x, t.y, t.x + t.width - 1, t.y + t.height - 1, kBlack, 255);
}

} // namespace

void CScene3DView::DrawTracks(const CObject3D& object) {
    const NRECT tx = RotateTrackX(), ty = RotateTrackY(), tz = RotateTrackZ();
    DrawTrack(picture, tx, false);
    DrawTrack(picture, ty, true);
    DrawTrack(picture, tz, false);
    if (!object.billboard) {
        const int x = tx.x + 90 - TrackOffset(object.ry);
        picture.DrawYLine(x, tx.y, tx.y + tx.height - 1, kRed, 255);
    }
    const int y = ty.y + 90 + TrackOffset(object.rx);
    picture.DrawXLine(ty.x, ty.x + ty.width - 1, y, kRed, 255);
    const int z = tz.x + 90 + TrackOffset(object.rz);
    picture.DrawYLine(z, tz.y, tz.y + tz.height - 1, kRed, 255);
    DrawTrackFrame(picture, tx);
    DrawTrackFrame(picture, ty);
    DrawTrackFrame(picture, tz);
    // A billboard always faces the camera, so its turn about the vertical is greyed out.
    if (object.billboard) picture.Fill(tx.x, tx.y, tx.width, tx.height, kBlack, 64);
}

void CScene3DView::UpdateView(CViewWindow* window) {
    const CObject3D* object = Active();
    if (!object) return;
    const int w = sceneImage.width, h = sceneImage.height;
    const int dx = picture.width / 2 - w / 2, dy = picture.height / 2 - h / 2;
    // The checker only where the scene leaves the picture uncovered: a full fill under a scene
    // that covers it would cost a whole pass over the picture every frame.
    const TBpp32 c1 = Bpp32(0xffd0d0d0), c2 = Bpp32(0xffe8e8e8);
    picture.FillChecker(0, 0, picture.width, dy, c1, c2, 16, 0, 0);
    picture.FillChecker(0, dy + h, picture.width, picture.height - dy - h, c1, c2, 16, 0, 0);
    picture.FillChecker(0, dy, dx, h, c1, c2, 16, 0, 0);
    picture.FillChecker(dx + w, dy, picture.width - dx - w, h, c1, c2, 16, 0, 0);
    sceneImage.Fill(Bpp32(0xffffffff));
    if (backdrop) {
        CBltInfo<TBpp32> under;
        under.op = BltNormalDA;
        sceneImage.Blt(&under, 0, 0, backdrop);
    }
    shadowImage.Fill(Bpp32(kShadowKey));
    m_scene->SetAim();
    m_scene->Rasterlize(&sceneImage, &shadowImage, NRECT(0, 0, w, h));

    picture.Blt(dx, dy, &sceneImage);
    // The shadows darken the lines slightly; the red background stays out.
    CBltInfo<TBpp32> shade;
    shade.op = BltColorKey;
    shade.opacity = 16;
    shade.keyColor = Bpp32(kShadowKey);
    picture.Blt(&shade, dx, dy, &shadowImage);
    DrawFrameEdges(&picture, dx, dy, dx + std::max(w - 1, 1), dy + std::max(h - 1, 1), kBlack, 128);

    if (mode == ViewModeRotate && object->kind != PrimitiveCamera && !object->IsStage()) DrawTracks(*object);
    Display(window);
}

} // namespace kiln
