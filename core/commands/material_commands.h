#pragma once
// The materials of a raster layer as the artist edits them: a picture or a rectangular comic
// panel frame added, the active material deleted, its scale or turn reset, moved one place up
// or down the drawing order, and all materials merged into the layer's pixels. Each change is
// one undo step; a command that finds nothing to do (not a raster layer, no material, the end
// of the list) changes nothing and pushes nothing. The labels of the add and delete records are
// fixed; the caller's label names the others.
#include <string>

namespace kiln {

class CImage32;
class CMangaEvent;

// A picture material centred on (x, y), page pixels, at its natural size. On a 1- or 8-bit
// layer the caller's picture is turned grey first, in place. True when it was added.
bool EventAddMaterial(CMangaEvent* event, CImage32* picture, int x, int y, const std::string& label);
// A rectangle frame of the line width: black, or on a 32-bit layer with useColour the
// foreground colour; the luma grey of the foreground on an 8-bit layer; black or white by the
// 1-bit foreground on a 1-bit layer. True when it was added.
bool EventAddMaterialKoma(CMangaEvent* event, int x, int y, int width, int height, int lineWidth,
                          bool useColour, const std::string& label);
void EventDeleteMaterial(CMangaEvent* event, const std::string& label);
void EventResetMaterial(CMangaEvent* event, bool resetScale, bool resetRotation, const std::string& label);
void EventUpperMaterial(CMangaEvent* event, const std::string& label);
void EventLowerMaterial(CMangaEvent* event, const std::string& label);
// The materials as they show, drawn into the layer's pixels; then the layer has none.
void EventMergeMaterial(CMangaEvent* event, const std::string& label);

} // namespace kiln
