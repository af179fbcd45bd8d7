#pragma once
// A picture placed on the page at a position: above the active layer as a new layer of the
// picture's depth, grown to hold it there, or on a vector layer as an image object named
// "Paste" at the page's resolution. The clipboard and the picture-file commands call these
// with their own undo labels. Each pushes one record and answers 0; nothing is added without
// an active layer, when the stack or the object list is full, or when memory runs out.
#include <string>

namespace kiln {

class CImage1;
class CImage8;
class CImage32;
class CMangaEvent;

int EventAddImage(CMangaEvent* event, CImage32* picture, int x, int y, const std::string& label);
int EventAddImage(CMangaEvent* event, CImage8* picture, int x, int y, const std::string& label);
int EventAddImage(CMangaEvent* event, CImage1* picture, int x, int y, const std::string& label);

} // namespace kiln
