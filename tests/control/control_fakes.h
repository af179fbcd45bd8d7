/*
 * Turns the library's virtual calls into plain data that a test can preset and read back. The view
 * does the coordinate arithmetic for real but draws nothing: requests end up as counters,
 * rectangles or names in public fields. Those fields start at neutral values and are not cleared
 * between calls, so a test that wants only the effect of one step has to reset them or compare
 * before and after. The tablet passes made-up packets to its base class, and the scene answers
 * with whatever guides were put into it.
 */
#pragma once
// Stand-ins for what the control library reaches through interfaces: a view that maps page to
// client pixels by a zoom and an offset and records what it is asked to repaint, a tablet
// reader the test moves, and a 3D scene whose ruler guides the test sets.
#include "core/base/tablet.h"
#include "core/control/floating_transform.h"
#include "core/control/manga_view_base.h"
#include "core/control/update_view_state.h"
#include "core/engine/manga_engine.h"
#include "core/engine/scene3d_interface.h"
#include "core/image/image32.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln::test {

// client = page x zoom + offset; rotation and mirror are only reported.
class FakeView : public CMangaViewBase {
public:
    // The starting zoom is stored as given, without the limits of SetZoom. It must not be zero,
    // because ClientToImage divides by it.
    FakeView(double zoom, double offsetX, double offsetY, int width = 800, int height = 600)
        : m_zoom(zoom), m_offsetX(offsetX), m_offsetY(offsetY), m_width(width), m_height(height) {}

    CMangaEngine* Page() const override { return page; }
    // The exact inverse of ImageToClient: with zoom 2 and offset 10, client 110 is page 50.
    // Setting rot or mirror does not change either mapping.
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
    bool CursorInside() const override { return true; }

    // The form without a rectangle is logged by name, while the one with a rectangle goes to its
    // own list. Order is therefore known only within one list, not between them.
    void AddDirty() override { calls.push_back("AddDirty"); }
    void AddDirty(int x, int y, int w, int h) override { dirty.emplace_back(x, y, w, h); }
    void AddDirtyAfterStroke(int x, int y, int w, int h) override { afterStroke.emplace_back(x, y, w, h); }
    void ResetMargin() override { calls.push_back("ResetMargin"); }
    void CorrectScrollBar() override { calls.push_back("CorrectScrollBar"); }

    double Zoom() const override { return m_zoom; }
    // The zoom steps and OnZoom pass through here, so the limits hold for them too: 48 doubled
    // gives 64, not 96. The offsets stay, so the page origin keeps its client position.
    void SetZoom(double z) override { m_zoom = std::clamp(z, kMinZoom, kMaxZoom); }
    double Rot() const override { return rot; }
    bool UseMirror() const override { return mirror; }
    bool UseRM() const override { return mirror || rot != 0.0; }
    void AlignView() override { calls.push_back("AlignView"); }

    void Initialize(CMangaEngine* p) override { page = p; }
    // Only the size is stored; offsets stay as they were and no repaint is recorded.
    void OnResize(int w, int h) override {
        m_width = w;
        m_height = h;
    }
    double OfsX() const override { return m_offsetX; }
    double OfsY() const override { return m_offsetY; }
    void SetView(double x, double y) override {
        m_offsetX = x;
        m_offsetY = y;
    }
    // Solves client = page x zoom + offset for the offset. To show page x 50 at client 300 with
    // zoom 2, the offset becomes 300 - 100 = 200.
    void SetViewAt(double ix, double iy, int cx, int cy) override {
        SetView(cx - ix * m_zoom, cy - iy * m_zoom);
    }
    void SetViewCenter() override {
        // For a 512 pixel wide page at zoom 1 in an 800 pixel view, the x offset is 400 - 256 =
        // 144. Without a page the centre counts as 0, which puts the page origin in the middle of
        // the view.
        SetView(m_width / 2.0 - PageCentreX() * m_zoom, m_height / 2.0 - PageCentreY() * m_zoom);
    }

    // Each whole repaint records the zoom and offsets it drew with.
    void UpdateView(CViewWindow*) override {
        ++wholeRepaints;
        repaints.push_back({m_zoom, m_offsetX, m_offsetY});
    }
    void UpdateView(CViewWindow* window, CUpdateViewState& state) override {
        // A quick repaint that renews the margin without rotating is counted separately. It then
        // goes on to the plain form, so it also counts as a whole repaint.
        if (state.quick && state.renewMargin && !state.rotating) ++handCachePreparations;
        UpdateView(window);
    }
    void UpdateViewPart(CViewWindow*, int x, int y, int w, int h, CUpdateViewState& state) override {
        parts.emplace_back(x, y, w, h);
        // Once one partial repaint comes with another state, this stays false until the test sets
        // it again, so a single check at the end covers the whole gesture.
        standardParts = standardParts && !state.quick && !state.rotating && !state.renewMargin &&
                        state.refresh && state.guides && state.present;
    }
    void UpdateViewDirty(CViewWindow*) override { calls.push_back("UpdateViewDirty"); }
    void DirtCache(const NRECT& r, double scale) override { cacheDirt.emplace_back(r, scale); }
    void UpdateViewCache() override { ++cacheUpdates; }
    CImage32* DisplayImage() override { return &display; }
    void DisplayView(CViewWindow*) override {
        // Counted before the callback runs, so the callback already sees the current display in
        // the number. The test for an empty callback is needed because calling an empty
        // std::function throws.
        ++displays;
        if (onDisplay) onDisplay();
    }
    // Only the address is kept. It serves to tell which image was pushed; reading through it later
    // needs the image to be still alive.
    void PushDisplay(CViewWindow*, const CImage32& image) override { pushed.push_back(&image); }
    // A picture of a fifth of the zoom.
    void GetViewCache(CImage32& out, int w, int h, double* scale) override {
        // The image gets the requested size but no picture is drawn into it. At zoom 1 the
        // reported scale is 0.2.
        out.Resize(w, h);
        *scale = m_zoom / 5;
    }
    void SetBrushPointShown(bool on) override { brushPointShown = on; }
    bool OverlayAt(double, double) const override { return overlayUnderPointer; }

    // Zoom steps: doubling from 1/64 to 64, about the pointer or the centre.
    void OnZoomIn(CViewWindow*, int, int) override { SetZoom(m_zoom * 2); }
    void OnZoomOut(CViewWindow*, int, int) override { SetZoom(m_zoom / 2); }
    void OnZoomIn(CViewWindow*) override { SetZoom(m_zoom * 2); }
    void OnZoomOut(CViewWindow*) override { SetZoom(m_zoom / 2); }
    void OnZoom(CViewWindow*, double z) override { SetZoom(z); }
    // The angle is stored unchanged, without wrapping, and the call is counted even if the angle
    // is the same as before.
    void OnSetRot(CViewWindow*, double r, bool) override {
        rot = r;
        ++rotations;
    }
    // Holds the latest pair only; the list is empty until the first call.
    void SetHighlightObject(int layer, int object) override { highlighted = {layer, object}; }
    bool TransformMode() const override { return transformMode; }
    // The type answers come from flags of their own, not from floating.type. A test that depends
    // on both has to set them to match.
    bool TypeRotZoom() const override { return transformRotZoom; }
    bool TypeMesh() const override { return transformMesh; }
    bool MeshShown() const override { return transformMesh; }
    double TransformOfsX_Align() const override { return 0.0; }
    double TransformOfsY_Align() const override { return 0.0; }
    double MovePartOfsX(bool) const override { return 0.0; }
    double MovePartOfsY(bool) const override { return 0.0; }
    void CancelMovePart() override { calls.push_back("CancelMovePart"); }
    void OnCenter(CViewWindow*, double, double) override { calls.push_back("OnCenter"); }
    void OnMoveNA(CViewWindow*, double, double, int, int) override { calls.push_back("OnMoveNA"); }
    // Leaves both output numbers as the caller set them.
    void ShiftSnap(int, int, int&, int&) const override {}

    void UpdateViewFast(CViewWindow*) override { calls.push_back("UpdateViewFast"); }
    void UpdateViewTransforming(CViewWindow*) override { ++transformRepaints; }
    void UpdateViewBeforeCurveOp(CViewWindow*) override { calls.push_back("UpdateViewBeforeCurveOp"); }
    void UpdateViewSnapCurve(CViewWindow*) override { calls.push_back("UpdateViewSnapCurve"); }
    void UpdateViewRuler(CViewWindow*) override { ++rulerUpdates; }
    // The caller gets a copy, so its changes reach the view only through SetFloatingTransform.
    // When no transform is active the output is left untouched.
    bool GetFloatingTransform(TFloatingTransform& out) const override {
        if (!transformMode) return false;
        out = floating;
        return true;
    }
    void SetFloatingTransform(const TFloatingTransform& in) override { floating = in; }
    void BeginMovePart(bool cut, bool axisLock) override {
        // Gives one of four texts, for example "BeginMovePart cut lock" or "BeginMovePart copy".
        calls.push_back(std::string("BeginMovePart ") + (cut ? "cut" : "copy") + (axisLock ? " lock" : ""));
    }
    // Steps add up: moves of 3 and then 4 leave 7.
    void AddMovePartOfs(double dx, double dy) override {
        partOfsX += dx;
        partOfsY += dy;
    }
    NRECT MaterialButtons() const override { return materialButtons; }
    void OnPointerMove(int x, int y) override { pointer = {x, y}; }
    void UpdateBrushCursor(int d) override { brushCursor = d; }
    void DisplayBrushSize(CViewWindow*, bool, bool second, int, int) override {
        ++outlines;
        // Keeps the flag of the latest outline only, while the counter covers all of them.
        stampCue = second;
    }

    static constexpr double kMinZoom = 1.0 / 64;
    static constexpr double kMaxZoom = 64.0;

    // The order of the members matters: UpdateView fills them by position with zoom, x offset and
    // y offset.
    struct TRepaint {
        double zoom, offsetX, offsetY;
    };

    // Borrowed, not owned: the page has to outlive its use by the view.
    CMangaEngine* page = nullptr;
    double rot = 0.0;
    bool mirror = false;
    bool transformMode = false;
    bool transformRotZoom = false;
    bool transformMesh = false;
    // The floating transform handed out while transformMode is set.
    TFloatingTransform floating;
    int transformRepaints = 0;
    double partOfsX = 0.0;
    double partOfsY = 0.0;
    NRECT materialButtons;
    // (-1, -1) means that no pointer move has been reported yet.
    std::pair<int, int> pointer{-1, -1};
    int brushCursor = -1;
    int outlines = 0;
    int rulerUpdates = 0;
    bool stampCue = false;
    bool brushPointShown = false;
    bool overlayUnderPointer = false;
    CImage32 display;
    std::vector<const CImage32*> pushed;
    std::vector<TRepaint> repaints;
    int handCachePreparations = 0;
    int cacheUpdates = 0;
    int displays = 0;
    // Called at every DisplayView: the window paints then.
    std::function<void()> onDisplay;
    std::vector<NRECT> parts;
    // Every partial repaint came with the standard state.
    bool standardParts = true;
    std::vector<NRECT> dirty;
    std::vector<NRECT> afterStroke;
    std::vector<std::pair<NRECT, double>> cacheDirt;
    std::vector<std::string> calls;
    std::vector<int> highlighted;
    int wholeRepaints = 0;
    int rotations = 0;

private:
    // Halved as a floating-point number, so an odd width keeps its half pixel: 513 gives 256.5.
    double PageCentreX() const { return page ? page->width / 2.0 : 0.0; }
    double PageCentreY() const { return page ? page->height / 2.0 : 0.0; }

    double m_zoom;
    double m_offsetX;
    double m_offsetY;
    int m_width;
    int m_height;
};

// A tablet reader whose pen the test brings near, presses and lifts.
class FakeTablet : public CTablet {
public:
    explicit FakeTablet(bool open = true) { Open(open); }
    void Open(bool open) { SetOpen(open, 0, true); }
    void Near(bool near) { OnProximity(near); }
    // Each call sends one packet at once, so a change of pressure takes another call. The altitude
    // is marked as present even when the default is used.
    void Press(double pressure, double altitude = 1.0, double twist = 0.0, double azimuth = 0.0) {
        TTabletPacket packet;
        packet.pressure = pressure;
        packet.hasAltitude = true;
        packet.altitude = altitude;
        packet.twist = twist;
        packet.azimuth = azimuth;
        OnPacket(packet);
    }
};

class FakeScene : public CScene3DBase {
public:
    // The copy takes the guides and the counter with it and is independent afterwards: drawing the
    // clone does not raise the original's count.
    std::unique_ptr<CScene3DBase> Clone() const override { return std::make_unique<FakeScene>(*this); }
    // Leaves both images untouched and only counts the request.
    void Rasterize(CImage32*, CImage32*, const NRECT&) override { ++draws; }
    void SetShowAnchors(bool) override {}
    void SetRulerActive(bool on) override { rulerActive = on; }
    const std::vector<TScene3DSegment>& Segments() const override { return segments; }
    // This list and the directions are handed out by non-const reference, so the caller can change
    // the stored guides in place and the test sees the result.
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
