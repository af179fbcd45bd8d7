#pragma once
// The state the input dispatcher shares with the parts it drives: the tool state machine, the
// stroke pipeline and the rubber-band previews each receive it at construction and read and
// write it directly, while everyone else sees it only through the dispatcher's accessors. The
// dispatcher owns it; the document's view, tool, history, drawing state, tablet and settings
// are pointed to, not owned.
#include "core/base/key_sequence.h"
#include "core/control/anchor_info.h"
#include "core/control/manga_key_state.h"
#include "core/geometry/vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CMangaControl;
class CMangaEventBrush;
class CMangaEventDisplay;
class CMangaEventMouse;
class CMangaSystem;
class CMangaTool;
class CMangaUndo;
class CMangaViewBase;
class CTablet;

struct TMangaEventParts {
    CMangaViewBase* view = nullptr;
    CMangaTool* tool = nullptr;
    CMangaUndo* undo = nullptr;
    CMangaControl* control = nullptr;
    CTablet* tablet = nullptr;
    // Set by every tablet sample that reaches the pen path; the stroke close reads and clears it.
    bool wintabStroke = false;
    std::unique_ptr<CMangaEventBrush> brush;
    std::unique_ptr<CMangaEventDisplay> display;
    std::unique_ptr<CMangaEventMouse> mouse;
    // Pointer coordinates or the running measurement; a held-key hint; the tool's default text.
    std::wstring captionCoord;
    std::wstring captionTemp;
    std::wstring captionDefault;
    CKeySequence keys;
    std::unique_ptr<CMangaKeyState> keyState;
    int32_t keyMode = KeyModeNone;
    bool keyDuringStroke = false;
    bool markerShown = false;
    bool handCache = false;
    int32_t handAnchorX = 0;
    int32_t handAnchorY = 0;
    bool afterTextPopup = false;
    CAnchorInfo anchor;
    CTransformInfo transform;
    // Handles of anchors, materials and transforms are hit closer than this, window pixels.
    double anchorRadius = 7.0;
    // The points of a polygon, polyline, lasso or brush shape being entered, page pixels.
    std::vector<CVector2d> polygon;
    std::vector<CVector2d> polygonAux;
    // The pair last handed to the view by ChangeActiveObject.
    int32_t activeObjectLayer = -1;
    int32_t activeObject = -1;
    // The view and system settings (not owned).
    CMangaSystem* system = nullptr;
};

} // namespace kiln
