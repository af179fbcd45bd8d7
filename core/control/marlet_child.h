#pragma once
// The controller of one open document. It owns the document's page, canvas view, undo history
// and input dispatcher, and keeps the contacts that are down on the canvas: the mouse (id -1,
// one of its buttons) or fingers (the system's pointer ids). While one contact is down it is the
// pointer of the current tool and goes to the dispatcher's tool state machine; a second contact
// takes back any stroke in progress and the contacts become a pinch that previews the zoom and
// pan it would make and applies it when the first of the last two fingers lifts. Every input
// call answers TMangaUpdate bits for the main window.
//
// Positions are client pixels of the document window; ticks are milliseconds of NTick.
#include "core/control/button_type.h"
#include "core/engine/layer_types.h"
#include "core/image/image32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaEvent;
class CMangaUndo;
class CMangaViewBase;
class CViewWindow;

class MarletChild {
public:
    // What touches the canvas: a finger, or the mouse by its button.
    enum TouchType : int32_t {
        TouchFinger = 0,
        TouchMouseLeft = 3,
        TouchMouseMiddle = 4,
        TouchMouseRight = 5
    };
    // Pinch previews come at least this many milliseconds apart.
    static constexpr uint32_t kPreviewInterval = 30;

    struct TouchEvent {
        double x = 0.0;
        double y = 0.0;
        double pressure = 0.0;
        double pressX = 0.0;
        double pressY = 0.0;
        double pressPressure = 0.0;
        // Of the last update.
        uint64_t tick = 0;
        int32_t id = -1;
        TouchType type = TouchFinger;
    };

    // An empty page (the manager's), its view from the installed factory bound to it, an empty
    // history and a dispatcher on the current tool and the shared drawing state. Throws
    // std::bad_alloc when memory runs out: there is no document to open then.
    MarletChild();
    // With the view its owner made (the window side makes canvas views); the default takes the
    // installed view factory's.
    explicit MarletChild(std::unique_ptr<CMangaViewBase> view);
    ~MarletChild();
    MarletChild(const MarletChild&) = delete;
    MarletChild& operator=(const MarletChild&) = delete;

    // Never null.
    CMangaEngine* Page() const { return m_page.get(); }
    CMangaViewBase* View() const { return m_view.get(); }
    CMangaUndo* Undo() const { return m_undo.get(); }
    CMangaEvent* Event() const { return m_event.get(); }

    // The page starts again at the size with one layer of the type (32-bit colour without one);
    // false when it cannot, which leaves a page without layers. Either way the history of the
    // old content is emptied and the dispatcher rests.
    bool Initialize(int width, int height, TLayerType type, int dpi);
    bool Initialize(int width, int height, int dpi);
    // Takes over a page a reader or CreateCore made and shows it; the old page, its history
    // and whatever the dispatcher held of it go. A null page is refused.
    void SetCore(std::unique_ptr<CMangaEngine> page);
    // The client area has a new size; the whole view is repainted.
    void OnResize(CViewWindow* window, int width, int height);

    // Contacts ---------------------------------------------------------------------------------
    // A mouse press while a finger is down is ignored (0): the system makes those from touches.
    // One finger alone pans the page as the hand tool does (the pen draws, the finger
    // navigates); a second one turns the gesture into a pinch from where the pan left the page.
    int OnTouchPress(CViewWindow* window, double x, double y, double pressure, int id, TouchType type);
    int OnTouchMove(CViewWindow* window, double x, double y, double pressure, int id);
    int OnTouchRelease(CViewWindow* window, double x, double y, double pressure, int id);
    // One zoom step at the pointer: in for a negative delta, out for a positive one.
    void OnMouseWheel(CViewWindow* window, int delta);

    // Undo and redo: the step's update bits, *kind its record kind (-1 when none was taken).
    int OnUndo(CViewWindow* window, int* kind);
    int OnRedo(CViewWindow* window, int* kind);
    bool CanUndo() const;
    bool CanRedo() const;

    int GetTouchCount() const { return int(touches.size()); }
    // The caller keeps i below the count.
    TouchEvent GetTouch(int i) const { return touches[size_t(i)]; }
    TouchEvent* FindTouch(int id);
    const TouchEvent* FindTouch(int id) const;
    bool TouchExists(int id) const { return FindTouch(id) != nullptr; }
    bool TouchExists(TouchType type) const;
    void TouchRemove(int id);
    // Milliseconds since the contact's last update, 0 without it.
    uint64_t TouchDif(int id) const;
    bool MultiTouching() const { return touches.size() >= 2; }
    // Of the contact added last, -1 with none.
    int LastTouchId() const { return touches.empty() ? -1 : touches.back().id; }
    // Mean press and current positions, and current minus press; 0, 0 with fewer than two.
    void GetTouchCenterFirst(double* x, double* y) const;
    void GetTouchCenterCurrent(double* x, double* y) const;
    void GetTouchOffset(double* dx, double* dy) const;
    // Distance of the first two contacts now over their distance at press; 1 without two
    // contacts or a distance of 0.
    void GetTouchZoom(double* z) const;
    // The button the tool state machine gets for the contact: none for a finger or no contact.
    TButtonType GetButtonType(int id) const;
    static TButtonType ButtonOf(TouchType type);
    static bool IsMouse(TouchType type) { return type >= TouchMouseLeft && type <= TouchMouseRight; }

    // A picture of the whole page at about the given size, for drawing a pinch by transforming
    // one image, and the transform that draws it for the gesture now: scale, then offset.
    CImage32& GetViewCache(int width, int height);
    void GetViewCacheMatrix(double* scale, double* ox, double* oy) const;

    // Contacts down, in the order they arrived; ids are unique.
    std::vector<TouchEvent> touches;
    // A pinch has been previewed since the last release.
    bool pinching = false;
    // A lone finger has moved the page since it came down.
    bool panning = false;
    uint64_t lastPreviewTick = 0;
    CImage32 viewCache;
    double viewCacheScale = 1.0;
    // The gesture: current centre minus press centre, and the zoom it makes.
    double pinchOffsetX = 0.0;
    double pinchOffsetY = 0.0;
    double pinchZoom = 1.0;

private:
    // The mean of one position of every contact; 0, 0 with fewer than two.
    void Mean(double TouchEvent::*px, double TouchEvent::*py, double* x, double* y) const;
    // The history and the dispatcher forget the page they knew.
    void ForgetPage();
    // A lone finger's move of (dx, dy) client pixels.
    int PanFinger(CViewWindow* window, double dx, double dy);
    // The pinch's page point under the press centre goes to the current centre at zoom.
    void PlacePinch(double zoom);
    // Repaints the view as the pinch would leave it, then puts the view back.
    void PreviewPinch(CViewWindow* window);
    // Takes the pinch for good; the zoom bits.
    int ApplyPinch(CViewWindow* window);

    std::unique_ptr<CMangaEngine> m_page;
    std::unique_ptr<CMangaViewBase> m_view;
    std::unique_ptr<CMangaUndo> m_undo;
    std::unique_ptr<CMangaEvent> m_event;
};

} // namespace kiln
