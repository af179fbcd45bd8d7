#pragma once
// The texts of the document window's status captions, each a pure function of one input
// dispatcher's state: the tool's hint (Default), the pointer position (Coord), the size of a
// dragged rectangle (Rect), the distance of a move (Offset), the length and angle of a
// measurement (Ruler) and the colour under the pointer (Color). Words come from the message
// catalogue in the current language; the punctuation between them is the same in every one.
// Positions are the tool state machine's, in page pixels, truncated to whole pixels.
#include <string>

namespace kiln {

class CMangaEvent;

class CMangaCaption {
public:
    // The hint of the tool, the layer, the held zoom keys, the ruler, the brush and the view;
    // where several apply the last in that order wins. Empty during a free transform.
    static std::wstring Default(CMangaEvent* event);
    // "Position ( x, y )" at the snapped pointer.
    static std::wstring Coord(CMangaEvent* event);
    // The range and size of the rectangle from the press to the pointer, or only its size when
    // it is drawn from the centre or with a fixed aspect.
    static std::wstring Rect(CMangaEvent* event);
    // The distance of a selection drag, free transform, layer or object move or partial move;
    // empty when nothing moves.
    static std::wstring Offset(CMangaEvent* event);
    // The measuring tool's distance in pixels and centimetres, its angle counter-clockwise from
    // the x axis and its two end points.
    static std::wstring Ruler(CMangaEvent* event);
    // The merged colour over the background and the active layer's value at the pointer.
    static std::wstring Color(CMangaEvent* event);
};

} // namespace kiln
