#pragma once
// One object of a vector layer: a rectangle, ellipse, polygon, polyline, pen stroke, comic
// panel frame, picture, text, comic page guide or 3D scene. A vector layer owns up to 1024 of
// them; edit commands, the object panel, the document reader and the undo history create,
// copy and change them. The object holds its kind's data (box, vertices, stroke points, a
// picture with its mipmap, a text object or a 3D scene), answers the page rectangle it covers
// and its eight box handles, and keeps the thumbnails of the object panel sized. It refers to
// its page for the page size and resolution. Drawing, moving and turning live elsewhere.
#include "core/base/nrect.h"
#include "core/engine/manga_vector_cache.h"
#include "core/engine/manga_vector_prop.h"
#include "core/engine/owned_mipmap.h"
#include "core/engine/scene3d_interface.h"
#include "core/engine/text_balloon.h"
#include "core/geometry/vector2.h"
#include "core/image/image_tile.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CMangaCore;

// One point of a stroke object: page pixels and the pen pressure 0..1 recorded with it.
struct CStrokePoint {
    double x = 0.0;
    double y = 0.0;
    double pressure = 0.0;

    bool operator==(const CStrokePoint&) const = default;
};

// Snaps one page position to the rulers and the grid. The snapping belongs to the document
// controller, which binds its ruler state, grid settings and the page's resolution.
using TSnapPosition = std::function<void(double x, double y, double* outX, double* outY)>;

// Whether the 3D ruler is the active ruler: a 3D object then draws its other objects faded.
// The ruler state belongs to the document controller, which installs the query; without one
// the ruler counts as inactive.
using TRuler3DActive = bool (*)();
void SetRuler3DActiveQuery(TRuler3DActive query);

// The page's turns and flips that objects follow.
enum TPageTurn { PageTurnRight, PageTurnLeft, PageTurn180, PageTurnMirror, PageTurnFlip };

class CMangaVector {
public:
    CMangaVector() = default;
    CMangaVector(const CMangaVector&) = delete;
    CMangaVector& operator=(const CMangaVector&) = delete;

    // Builders: each gives the object its kind and the data listed, nothing else. Sizes and
    // widths are truncated toward zero. Those that copy lists or pictures answer false, with
    // that data left empty, when memory runs out.
    void SetRect(double x, double y, double w, double h);
    void SetEllipse(double x, double y, double w, double h);
    // A negative width or height turns the box around its far edge.
    void SetFrameRect(double x, double y, double w, double h, double lineWidth);
    bool SetPolygon(const std::vector<CVector2<double>>& points, bool round, double rate);
    // A line's outline ignores the rounding, which is only kept.
    bool SetLine(const std::vector<CVector2<double>>& points, bool round, double rate, double lineWidth);
    bool SetFrame(const std::vector<CVector2<double>>& points, double lineWidth);
    bool SetStroke(const std::vector<CStrokePoint>& points, double lineWidth, double minWidth, bool pressure);
    // The same, taking the points over without copying them (a reader's freshly parsed list),
    // so it always succeeds.
    bool SetStroke(std::vector<CStrokePoint>&& points, double lineWidth, double minWidth, bool pressure);
    // Pictures of image (or text) objects: the picture becomes a copy of src at (0, 0) with its
    // box the picture's size, then its mipmap and thumbnails are rebuilt. The caller places
    // the object with SetOffset.
    bool SetImg32(const CImageTile32& src, TVectorType type);
    bool SetImg8(const CImageTile8& src, TVectorType type);
    bool SetImg1(const CImageTile1& src, TVectorType type);
    bool SetImg32(const CImage32* src, TVectorType type);
    bool SetImg8(const CImage8* src, TVectorType type);
    bool SetImg1(const CImage1* src, TVectorType type);
    // The bytes of the picture file an image object was made from, and its name.
    bool SetImg32Data(const void* bytes, int64_t size, const std::wstring& fileName);
    // A text object; its picture comes from rendering its text.
    void SetText(const std::wstring& name);
    void SetComic(const std::wstring& name);
    // A 3D object of 640 x 480 holding a new empty scene (none while no 3D library is
    // installed); any old scene is dropped.
    void Set3D(const std::wstring& name);

    void SetParent(CMangaCore* page) { m_parent = page; }
    // Makes this object an independent copy of src that belongs to page. The outline cache,
    // the scene's last-draw state and pictures of other depths are not copied; an image's file
    // bytes and name only when src holds bytes.
    void Copy(const CMangaVector* src, CMangaCore* page);

    int OfsX() const { return m_box.x; }
    int OfsY() const { return m_box.y; }
    // Moves the box of the box kinds; the others keep their geometry.
    void SetOffset(int x, int y);

    // The page rectangle the object covers, never empty: at least 1 x 1, (0, 0, 1, 1) for an
    // object without geometry. Computed in doubles and clamped to int, so hostile sizes from
    // files cannot overflow it.
    NRECT RegionRect() const;
    // The centre of the region, both halvings in integers.
    void RegionCenter(double* x, double* y) const;
    // The eight box handles clockwise from the top left, centres of the sides between; an
    // image's handles span its shown size (zoom and resolution, not repeat). (0, 0) for any
    // other index.
    static constexpr int RectVertexMax() { return 8; }
    CVector2<double> RectVertex(int i) const;
    NRECT RectVertexRect() const;

    // Rebuilds the mipmap of the picture in use (the pictures of other depths are released)
    // and sizes the thumbnails.
    void OnImageUpdate();
    // A reader that decoded straight into m_image32, m_image8 or m_image1 makes it the picture
    // of depth bpp and kind type, as the SetImg builders do, but leaves the mipmap stale: it is
    // built when the picture is first drawn (a page of a thousand pictures opens without
    // reducing a thousand pictures nobody has looked at yet).
    void PictureDecoded(int32_t bpp, TVectorType type);
    bool MipmapStale() const { return m_mipmapStale.load(std::memory_order_acquire); }
    // Builds a stale mipmap; safe from every render worker at once, the first one builds it.
    void EnsureMipmap();
    // Which thumbnail the object panel shows: 8 for image and text objects whose picture is 8
    // or 1 bit, else 32.
    int ThumbBpp() const;
    // Fits both thumbnails into 40 x 40, m_thumb32 opaque white and m_thumb8 0; false when
    // they cannot be allocated.
    bool ResizeThumb();
    // Draws the object panel's thumbnails: pictures stretched over the whole thumbnail (8- and
    // 1-bit ones into image8), comic guides their pictogram, other kinds rendered anti-aliased
    // into image32 around their region (image8 keeps its content).
    void UpdateThumb(CImage32* image32, CImage8* image8);
    void UpdateThumb() {
        UpdateThumb(&m_thumb32, &m_thumb8);
        m_thumbStale = false;
    }
    // The thumbnails as the object panel shows them: drawn first when a reader left them stale
    // (a page of a thousand objects opens without drawing a thousand thumbnails nobody has
    // looked at yet).
    const CImage32& ShownThumb32() {
        if (m_thumbStale) UpdateThumb();
        return m_thumb32;
    }
    const CImage8& ShownThumb8() {
        if (m_thumbStale) UpdateThumb();
        return m_thumb8;
    }
    // Comic guides keep their place when the layer turns or scales about its centre.
    bool CanMoveCenter() const { return m_prop.m_type != VectorComic; }

    // Drawing -------------------------------------------------------------------------------
    // Rebuilds the cache's outlines for an output of width x height (and its anchors when the
    // info asks). False only for a turned stroke that lies wholly above or below the output;
    // the cache is then empty.
    bool UpdateEdgeCache(CMangaVectorCache& cache, int width, int height,
                         const CRenderVectorInfo* info) const;
    // Draws the object from a cache built for it. slot is the caller's worker slot 0..11, or -1
    // on the calling thread; pictures are read through that slot's row buffers. Image objects
    // append their box outline to the cache.
    bool RenderObjectMT(CImage32* img, const CRenderVectorInfo* info, CMangaVectorCache& cache, int slot);
    // Both steps into the object's own cache, on the calling thread.
    bool RenderObject(CImage32* img, const CRenderVectorInfo* info);
    // The anchors of m_cache followed by the midpoint of each anchor and the next (the last
    // paired with the first).
    std::vector<CVector2<double>> Anchor2() const;

    // Geometric edits -------------------------------------------------------------------------
    // Moves by whole page pixels; comic guides stay.
    void MoveOffset(int dx, int dy);
    // Turns vertices and stroke points about (cx, cy) by angle radians (clockwise on screen);
    // the box kinds do not turn freely.
    void AddRoting(double angle, double cx, double cy);
    // Scales about the page origin, or in place with keepPosition (a selection's resample).
    void Resample(double sx, double sy, bool keepPosition);
    // Turns and flips with the page, whose size before the edit is the parent's; pictures
    // turn with it and the thumbnails follow.
    void RotRight();
    void RotLeft();
    void Rot180();
    void Mirror();
    void UpsideDown();
    // Snaps the box position (kept truncated) or every vertex; strokes and comic guides stay.
    void SnapOffset(const TSnapPosition& snap);
    // Puts the object's centre on the page centre.
    void MoveCenter();

    // Bytes in the tiles of the pictures and of their mipmap levels; the layer's memory count
    // and the undo cap use it.
    uint64_t Size() const;

    // The page the object belongs to (not owned); null until SetParent or Copy.
    CMangaCore* m_parent = nullptr;
    TMangaVectorProp m_prop;
    // Depth of the picture of image and text objects: 32, 8 or 1; 0 before a picture exists.
    int32_t m_bpp = 0;
    // The picture; only the one of depth m_bpp holds pixels.
    CImageTile32 m_image32;
    CImageTile8 m_image8;
    CImageTile1 m_image1;
    // Reductions of the picture in use, made with it; null for the other depths.
    std::unique_ptr<CLayerMipmap32> m_mipmap32;
    std::unique_ptr<CLayerMipmap8> m_mipmap8;
    std::unique_ptr<CLayerMipmap1> m_mipmap1;
    // The picture file an image object was made from; may be empty.
    std::vector<uint8_t> m_fileData;
    std::wstring m_fileName;
    CTextBalloon m_text;
    // The scene of a 3D object, with its 3D objects; null for other kinds and while no 3D
    // library is installed.
    std::unique_ptr<CScene3DBase> m_scene;
    // Where the renderer last drew the scene in its output image, the page position of the box
    // then, and the scene's offset inside a box cut at the output's left or top (0 or negative).
    NRECT m_sceneRect;
    CVector2<double> m_scenePos;
    CVector2<double> m_sceneScroll;
    // Position and size in page pixels of the box kinds; image and text objects hold their
    // picture's pixel size.
    NRECT m_box;
    // Vertices of polygons, frames and lines, in page pixels.
    std::vector<CVector2<double>> m_vertex;
    std::vector<CStrokePoint> m_point;
    // The object panel's thumbnails, sized but not yet drawn while m_thumbStale is set.
    CImage32 m_thumb32;
    CImage8 m_thumb8;
    bool m_thumbStale = false;
    // The outlines of the last RenderObject.
    CMangaVectorCache m_cache;
    // Turn of rectangle and ellipse outlines, radians; 0 unless a document gives one.
    double m_rotation = 0.0;
    // The angle accumulated by the rotate drag in progress.
    double m_rotating = 0.0;

private:
    // Set while the picture in use has no mipmap yet; render workers read it concurrently.
    std::atomic<bool> m_mipmapStale{false};
    // The steps after a picture builder: box at (0, 0) of the picture's size, mipmap, thumbnails.
    bool AfterPicture(bool copied, int32_t bpp, TVectorType type, int w, int h);
    // Builds every level of the picture in use; views read the picture itself while it has none.
    void BuildMipmap();
    // The kind and width properties every stroke builder sets.
    void StrokeProperties(double lineWidth, double minWidth, bool pressure);
    // The picture's size in pixels at depth m_bpp.
    int PictureWidth() const;
    int PictureHeight() const;
    // Frees the pictures and mipmaps of the depths not in use.
    void ReleaseOtherDepths();
    // Copies the picture of src's depth, with its mipmap.
    void CopyPicture(const CMangaVector* src);
    int PageDpi() const;
    // Page pixels per picture pixel of an image object (its resolution against the page's).
    double ImageScale() const;
    // The box's size as shown: an image's scaled by its zoom and resolution.
    CVector2<double> ShownBoxSize() const;
    bool UpdateStrokeOutline(CMangaVectorCache& cache, int width, int height,
                             const CRenderVectorInfo* info) const;
    void PushAnchors(CMangaVectorCache& cache, const CRenderVectorInfo* info) const;
    // The cut guides of a frame drawn under its band.
    void RenderCutGuides(CImage32* img, const CRenderVectorInfo* info, const CMangaVectorCache& cache,
                         bool antiAlias) const;
    void RenderPicture(CImage32* img, const CRenderVectorInfo* info, CMangaVectorCache& cache, int slot);
    // A 3D object's scene on a white box; false when the box lies wholly outside img.
    bool RenderScene(CImage32* img, const CRenderVectorInfo* info);
    // One turn or flip with the page: points, box, pictures, thumbnails.
    void PageTurn(TPageTurn turn);
    void TurnBox(TPageTurn turn, double W, double H);
    void TurnPictures(TPageTurn turn);
    void TurnThumbs(TPageTurn turn);
};

// Renders a text object's text at its page's resolution as the object's picture, kept at the
// object's position: 1-bit when the object is not anti-aliased and the text has neither edge
// nor turn, else 32-bit in the object's colour. False, with the object as it was, when the
// text cannot be rendered.
bool UpdateText(CMangaVector* object, CTextBalloon& text);

} // namespace kiln
