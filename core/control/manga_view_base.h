#pragma once
// The document controller's one seam onto the canvas view. The controller library links before
// the view, so the rulers, the input dispatcher and the tools reach a document's view only
// through this interface, which the view implements. It grows with what the controller needs of
// the view; it never names a view type.
namespace kiln {

class CMangaViewBase {
public:
    virtual ~CMangaViewBase() = default;

    // Client pixels (the document window's client area) to page pixels and back, at the view's
    // zoom, offset, rotation and mirror.
    virtual void ClientToImage(double cx, double cy, double* ix, double* iy) const = 0;
    virtual void ImageToClient(double ix, double iy, double* cx, double* cy) const = 0;
    // The size of the client area in pixels.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

protected:
    CMangaViewBase() = default;
    CMangaViewBase(const CMangaViewBase&) = default;
    CMangaViewBase& operator=(const CMangaViewBase&) = default;
};

} // namespace kiln
