#pragma once
// The cursors the canvas shows, by the picture the window maps each to. The input dispatcher
// chooses one for the tool, the held keys and what lies under the pointer (CMangaEvent::Cursor);
// the values are stable, since the window's cursor table is keyed by them.
#include <cstdint>

namespace kiln {

enum TToolCursor : int32_t {
    CursorArrow = 0,
    CursorBrush = 1,
    CursorMove = 2,
    CursorHandMove = 3,
    CursorRot = 4,
    CursorZoomIn = 6,
    CursorZoomOut = 7,
    CursorCross = 8,
    CursorEraser = 10,
    CursorSelect = 12,
    CursorSelectPlus = 13,
    CursorSelectMinus = 14,
    CursorSelectWand = 15,
    CursorSelectWandPlus = 16,
    CursorSelectWandMinus = 17,
    CursorBucket = 18,
    CursorSpoit = 19,
    CursorRuler = 20,
    // The system's "not allowed".
    CursorNo = 21,
    CursorStamp = 22,
    CursorStampGet = 23,
    CursorMoveLink = 26,
    // A brush that would draw nothing here.
    CursorBrushDis = 27,
    CursorSelectMove = 28,
    CursorBrushRuler = 29,
    CursorGradation = 30,
    CursorBrushV = 31,
    CursorBrushStr = 32,
    CursorMoveSelect = 33,
    CursorMoveSelectCopy = 34,
    CursorLayerActive = 35,
    // The system's wait cursor.
    CursorWait = 36,
    CursorSelectRope = 37,
    CursorSelectRopePlus = 38,
    CursorSelectRopeMinus = 39,
    CursorSelectPolygon = 40,
    CursorSelectPolygonPlus = 41,
    CursorSelectPolygonMinus = 42,
    CursorSelectEllipse = 43,
    CursorSelectEllipsePlus = 44,
    CursorSelectEllipseMinus = 45,
    CursorPath = 46,
    CursorPathMove = 47,
    CursorPathPlus = 48,
    CursorPathMinus = 49,
    CursorPathWidth = 50,
    CursorPath2 = 51,
    CursorPathMove2 = 52,
    CursorPathPlus2 = 53,
    CursorPathMinus2 = 54,
    CursorPathLR = 55,
    CursorPathUD = 56,
    // The system's text beam.
    CursorIBeam = 57,
    CursorStampTex = 58,
    CursorHandRot = 59,
    CursorDivide = 62,
};

} // namespace kiln
