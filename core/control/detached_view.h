/*
 * Implements the canvas view interface with fixed neutral answers, so code that needs a view can
 * run without a window. The page pointer is the one piece of state: Initialize stores it and Page
 * hands it back. Coordinates pass through unchanged, which agrees with the zoom of 1, zero offsets
 * and zero rotation reported further down. Setters discard their arguments, so reading a value
 * after setting it still gives the neutral one.
 */
#pragma once
// A canvas view that shows nothing and never moves: page and client pixels coincide and every
// operation is inert. Controllers of programs without a canvas get one; a benchmark or tool that
// needs a view of its own overrides the few calls it cares about.
#include "core/control/manga_view_base.h"

namespace kiln {

class CDetachedView : public CMangaViewBase {
public:
    CMangaEngine* Page() const override { return m_page; }
    void Initialize(CMangaEngine* page) override { m_page = page; }
    // Together with ImageToClient this is an exact identity, so a round trip loses nothing to
    // rounding.
    void ClientToImage(double cx, double cy, double* ix, double* iy) const override {
        *ix = cx;
        *iy = cy;
    }
    void ImageToClient(double ix, double iy, double* cx, double* cy) const override {
        *cx = ix;
        *cy = iy;
    }
    // With a size of 0 by 0 the window centre works out as (0, 0), which ClientToImage maps to the
    // page's origin.
    int ClientWidth() const override { return 0; }
    int ClientHeight() const override { return 0; }
    bool CursorInside() const override { return false; }
    void AddDirty() override {}
    void AddDirty(int, int, int, int) override {}
    void AddDirtyAfterStroke(int, int, int, int) override {}
    void ResetMargin() override {}
    void CorrectScrollBar() override {}
    void OnResize(int, int) override {}

    // Stays 1 whatever SetZoom was given, so a length divided by the zoom keeps its value.
    double Zoom() const override { return 1.0; }
    void SetZoom(double) override {}
    double OfsX() const override { return 0.0; }
    double OfsY() const override { return 0.0; }
    void SetView(double, double) override {}
    void SetViewAt(double, double, int, int) override {}
    void SetViewCenter() override {}
    double Rot() const override { return 0.0; }
    bool UseMirror() const override { return false; }
    bool UseRM() const override { return false; }
    void AlignView() override {}

    void UpdateView(CViewWindow*) override {}
    void UpdateView(CViewWindow*, CUpdateViewState&) override {}
    void UpdateViewPart(CViewWindow*, int, int, int, int, CUpdateViewState&) override {}
    void UpdateViewDirty(CViewWindow*) override {}
    void DirtCache(const NRECT&, double) override {}
    void UpdateViewCache() override {}
    // There is no picture to hand out, so a caller has to be ready for null.
    CImage32* DisplayImage() override { return nullptr; }
    void DisplayView(CViewWindow*) override {}
    void PushDisplay(CViewWindow*, const CImage32&) override {}
    // Writes only the scale, so scale must not be null; the image is left as the caller passed it.
    void GetViewCache(CImage32&, int, int, double* scale) override { *scale = 1.0; }

    void OnZoomIn(CViewWindow*, int, int) override {}
    void OnZoomOut(CViewWindow*, int, int) override {}
    void OnZoomIn(CViewWindow*) override {}
    void OnZoomOut(CViewWindow*) override {}
    void OnZoom(CViewWindow*, double) override {}
    void OnCenter(CViewWindow*, double, double) override {}
    void OnMoveNA(CViewWindow*, double, double, int, int) override {}
    void OnSetRot(CViewWindow*, double, bool) override {}

    void SetHighlightObject(int, int) override {}
    void SetBrushPointShown(bool) override {}
    bool OverlayAt(double, double) const override { return false; }

    bool TransformMode() const override { return false; }
    bool TypeRotZoom() const override { return false; }
    bool TypeMesh() const override { return false; }
    bool MeshShown() const override { return false; }
    double TransformOfsX_Align() const override { return 0.0; }
    double TransformOfsY_Align() const override { return 0.0; }
    double MovePartOfsX(bool) const override { return 0.0; }
    double MovePartOfsY(bool) const override { return 0.0; }
    void CancelMovePart() override {}
    // Writes neither reference, so the caller's own values stand after the call.
    void ShiftSnap(int, int, int&, int&) const override {}

protected:
    // Null until Initialize is called and not deleted here; protected so that a derived view can
    // reach it.
    CMangaEngine* m_page = nullptr;
};

} // namespace kiln
