#pragma once
// The rubber-band previews of one document: the straight-brush line while Shift is held, the
// lines, rectangles, ellipses and polygons of the shape tools. The window draws them in its
// paint event from the state they describe; the tool state machine says when they change.
// For now this only ties them to their dispatcher.
namespace kiln {

class CMangaEvent;

class CMangaEventDisplay {
public:
    explicit CMangaEventDisplay(CMangaEvent* owner) : owner(owner) {}
    CMangaEventDisplay(const CMangaEventDisplay&) = delete;
    CMangaEventDisplay& operator=(const CMangaEventDisplay&) = delete;

    CMangaEvent* owner;
};

} // namespace kiln
