#pragma once
// A 3D scene as the page and the editor draw it: a camera bound to an object list, drawn as
// perspective line art (face edges, division lines, a horizon, axis letters on the active
// object) into one 32-bit image and as flat ground shadows into another, with the vanishing
// points and parallel directions of the active object left behind for the 3D ruler, and the
// object under a pixel found on the same projection. Camera space has z growing away from the
// eye and y up; image y grows downward.
//
// Every entry point derives the projection from the rectangle it is given and keeps it in the
// scene, so one scene is drawn or picked by one thread at a time.
#include "core/base/nrect.h"
#include "core/geometry/vector2.h"
#include "core/image/image32.h"
#include "core/scene3d/camera3d.h"
#include "core/scene3d/matrix44.h"
#include "core/scene3d/objects3d_list.h"

#include <vector>

namespace kiln {

// The depth that sorts the stage behind everything, and the start of the nearest-face search.
constexpr double kSceneFar = 999999999.9;
// The most parts a face edge is divided into, whatever count a document stores.
constexpr int kMaxFaceDivisions = 1024;
// The most division lines one drawing of a scene draws in all; faces past it are drawn
// undivided, so a document of many finely divided objects cannot make a drawing run for minutes.
constexpr int kMaxSceneDivisionLines = 131072;

class CScene3D : public CCamera3D {
public:
    CScene3D() = default;
    CScene3D(const CScene3D&) = delete;
    CScene3D& operator=(const CScene3D&) = delete;

    using CCamera3D::Initialize;
    // Binds the objects to draw; the scene does not own them.
    void Initialize(CObjects3DList* objects) { list = objects; }
    // Takes the other scene's camera and its culling and shadowing switches; the binding, the
    // label pictures, the guides and the projection stay. Null changes nothing.
    void Copy(const CScene3D* src);

    // Projection parameters for a target rectangle: scale is its diagonal, focal the cotangent
    // of half the angle of view (1 outside 0 < angle < 180).
    void SetShowRect(const NRECT& rect);
    // Image pixels of a camera-space point; depth 0 lands on the rectangle's centre.
    CVector2d ToScreen(const CVector3& p) const;
    // Cuts the segment at z = nearClip, moving the nearer end; false when both ends lie nearer.
    bool NearClip(CVector3& a, CVector3& b) const;

    // Line style 1 is one pixel wide, style 2 doubled one pixel down (mostly horizontal) or
    // right; other styles draw nothing. A segment with a non-finite end is left out.
    void DrawLine3D(CImage32* img, CVector3 a, CVector3 b, TBpp32 color, int style) const;
    void DrawLine2D(CImage32* img, const CVector2d& a, const CVector2d& b, TBpp32 color, int style) const;
    // count - 1 single lines from the points dividing edge a-b to those dividing edge c-d,
    // every tenth one darker.
    void DrawLineDiv(CImage32* img, const CVector3& a, const CVector3& b, const CVector3& c,
                     const CVector3& d, TBpp32 color, int count) const;
    // The label picture (0 X, 1 Y, 2 Z) with its top-left corner at the projected midpoint of
    // the edge, its blue pixels left out.
    void DrawXYZ(CImage32* img, const CVector3& a, const CVector3& b, int picture) const;
    // The projected polygon filled even-odd; nothing when a corner lies nearer than nearClip.
    void FillShadow(CImage32* img, const CVector3* points, int count, TBpp32 color);

    void Object2WorldMatrix(const CObject3D& object, C44Matrix& out) const;
    void World2CameraMatrix(C44Matrix& out) const;
    // The axis (0 x, 1 y, 2 z) along which a - b is strictly longest; ties give 2.
    static int GetAxis(const CVector3& a, const CVector3& b);
    // The axis that is neither a nor b; 1 for equal axes.
    static int OtherAxis(int a, int b);

    // One object's lines; the active one takes the labels and, with collectGuides, the guides.
    // Its division lines count against what is left of the drawing's division lines.
    void RasterlizeObject(CImage32* img, const NRECT& rect, const CObject3D& object, bool active);
    // One object's shadow, straight down onto the ground.
    void RasterlizeShadow(CImage32* img, const NRECT& rect, const CObject3D& object, bool active);
    // The whole scene: horizon, then the objects far to near (the stage first), each with its
    // shadow, with kMaxSceneDivisionLines division lines in all. The images are filled by the
    // caller (lines white, shadow red); shadow may be null.
    void Rasterlize(CImage32* lines, CImage32* shadow, const NRECT& rect);
    // The object whose nearest filled face holds (x, y), else the stage, else -1.
    int ObjectIndex(const NRECT& rect, int x, int y);

    CObjects3DList* list = nullptr;
    // Letter pictures of the host, drawn on the active object's edges; not owned.
    const CImage32* labelX = nullptr;
    const CImage32* labelY = nullptr;
    const CImage32* labelZ = nullptr;
    // Guides of the active object in pixels of the image last rendered, for the 3D ruler.
    std::vector<CVector2d> vanishPoints;
    std::vector<double> parallelAngles;
    bool collectGuides = true;
    bool fadeInactive = false;
    double nearClip = 2.0;
    bool culling = false;
    bool shadowing = true;
    // The projection of the last call.
    NRECT showRect{0, 0, 640, 480};
    double scale = 0.0;
    double focal = 1.0;
    double screenRoll = 0.0;

private:
    // The camera-space corners of a face through the object-to-camera matrix; false for a face
    // that is not a triangle or quadrilateral of the object's own vertices.
    static bool FaceCorners(const CObject3D& object, const CFace3D& face, const C44Matrix& toCamera,
                            CVector3 corners[4]);
    void DrawHorizon(CImage32* img, const NRECT& rect) const;
    // The face's division lines, when what is left of the drawing's allows all of them.
    void DrawDivisions(CImage32* img, const CObject3D& object, const CFace3D& face, const CVector3 c[4],
                       TBpp32 color);
    void CollectGuides(const CVector3 c[4]);
    // The active mesh's scaled bounding box, drawn as an active box.
    void RasterlizeMeshBound(CImage32* img, const NRECT& rect, const CObject3D& mesh);

    double rollCos_ = 1.0;
    double rollSin_ = 0.0;
    // Division lines the current drawing may still draw.
    int divisionLinesLeft_ = kMaxSceneDivisionLines;
    // Reused by the culling test and the shadow fill, which want their points in a vector.
    std::vector<CVector2d> points_;
};

} // namespace kiln
