#pragma once
// Pixels between the active document and the system clipboard. Copy places the selected part
// of the active layer at the layer's depth (or of the merged page), cut places it and erases
// it from the layer, paste makes the clipboard's picture a new layer (an image object on a
// vector layer). Beside the picture the program keeps one copy record for all documents: the
// page the last copy or cut came from, the corner it came from and that page's resolution, so
// that a paste of our own picture into the same page lands where it was copied from and a new
// document made from the clipboard takes the source's resolution.
//
// The selected part is the selection's painted bounds, masked by it: a soft selection leaves
// its soft edge in the picture. Without a selection the whole layer is taken.
#include <string>

namespace kiln {

class CImage1;
class CImage8;
class CImage32;
class CMangaEvent;

// Vector layers and 64-bit layers place nothing.
void EventCopy(CMangaEvent* event);
void EventCopyCombined(CMangaEvent* event);
// 0x121 when the layer was cut, and for a text, folder or 64-bit layer (nothing changes on
// those); 0 without a selection, on a vector or locked layer, or when the picture could not be
// placed (the pixels then stay).
int EventCut(CMangaEvent* event);
// 0x9A0 when the clipboard held a picture of depth 1, 8 or 32. A 32-bit picture of another
// program asks whether to keep its opacity (No makes it opaque); it lands at (0, 0), ours at the
// copy position.
int EventPaste(CMangaEvent* event);
// The picture at the copy position when this page was the source of the last copy, else at
// (0, 0); answers 0.
int EventAddImage(CMangaEvent* event, CImage32* picture, const std::string& label);
int EventAddImage(CMangaEvent* event, CImage8* picture, const std::string& label);
int EventAddImage(CMangaEvent* event, CImage1* picture, const std::string& label);

} // namespace kiln
