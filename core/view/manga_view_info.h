#pragma once
// The geometry of one canvas view: the zoom (one of the settings' zoom steps), the offset of the
// page centre from the client centre in window pixels, the rotation in radians within [0, 2 pi)
// and the horizontal and vertical mirror factors. Every mapping between page and window and every
// zoom or rotation command goes through it. Values that are not finite numbers are refused and
// leave the geometry as it was, so a bad pinch or a broken settings value cannot poison it.
namespace kiln {

class CMangaView;

// Which mipmap level a zoom is drawn from.
struct TMipInfo {
    // 0.5^level for levels 1..6; 1 for level 0 and level -1.
    double mipScale = 1.0;
    // What is left to scale after drawing at the mip scale: zoom / mip scale; 1 for level -1.
    double residual = 1.0;
    // 0..6, or -1 below every level (a zoom of 1/128 or less).
    int level = 0;
};

class CMangaViewInfo {
public:
    explicit CMangaViewInfo(const CMangaView* view) : m_view(view) {}

    // Zoom, offsets, rotation and mirrors of the other view.
    void Copy(const CMangaViewInfo* other);

    double Zoom() const { return m_zoom; }
    double OfsX() const { return m_ofsX; }
    double OfsY() const { return m_ofsY; }
    double Rot() const { return m_rot; }
    double MirrorX() const { return m_mirrorX; }
    double MirrorY() const { return m_mirrorY; }

    // Clamped to the first and last zoom step.
    void SetZoom(double z);
    // To the next step above the zoom (a zoom between steps goes to the upper one).
    void ZoomIn();
    // To the next step below the zoom (a zoom between steps goes to the lower one).
    void ZoomOut();
    // The largest step not above z (the first step below all); its index, and whether it is z.
    double ZoomNearest(double z, int* index, bool* exact) const;
    // Step i, clamped into the table.
    double ZoomConstant(int i) const;
    TMipInfo MipInfo() const;

    // Page to client and back, leaving rotation and mirror out.
    void ClientToImage(double cx, double cy, double* ix, double* iy) const;
    void ImageToClient(double ix, double iy, double* cx, double* cy) const;
    // A page point in the image of the zoomed page whose top-left is cut by a negative offset.
    void ImageToCanvas(double ix, double iy, double* x, double* y) const;
    void ImageToCanvas(double ox, double oy, double ix, double iy, double* x, double* y) const;

    void AddView(double dx, double dy);
    void SetView(double x, double y);
    // Below zoom 1 the offsets are truncated to whole pixels, so the page sits on the pixel grid.
    void AlignView();
    // Wrapped once into [0, 2 pi): callers pass values within one turn of it.
    void SetRot(double r);
    // Each factor becomes -1 for a negative value, else +1.
    void SetMirror(double mx, double my);
    // Rotated or mirrored.
    bool UseRM() const;
    bool UseMirror() const { return m_mirrorX != 1.0; }
    // Moves the page by (dx, dy) window pixels on screen, whatever the rotation and mirror.
    void AddViewOnWindow(double dx, double dy);

private:
    const CMangaView* m_view;
    double m_zoom = 1.0;
    double m_ofsX = 0.0;
    double m_ofsY = 0.0;
    double m_rot = 0.0;
    double m_mirrorX = 1.0;
    double m_mirrorY = 1.0;
};

} // namespace kiln
