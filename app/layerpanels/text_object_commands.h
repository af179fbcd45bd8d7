#pragma once
// Text objects in the text style dialog. Adding one shows a placeholder object where it will go,
// which takes the live preview and is gone again whatever the answer; OK then adds the text as
// one "Vector (Add Text)" step. Editing one previews into it and puts it back whatever the
// answer; OK then records it as one "Vector Property" step. Several selected texts are restyled
// together, each keeping its own text, under one record.
#include "app/layerpanels/text_layer_popup.h"
#include "core/image/pixel_types.h"

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// What a new text starts with: the tool options' anti-alias, the drawing colours.
struct TNewTextStyle {
    bool aa = true;
    TBpp32 textColor = Bpp32(0xFF000000);
    TBpp32 edgeColor = Bpp32(0xFFFFFFFF);
};

// A text object whose top-left lies at x, y on the active vector layer, named after its first
// line. False, with the objects, the active one and the history as they were, on Cancel, on a
// full or non-vector layer, or when the text cannot be rendered.
bool AddTextObject(CMangaEngine& page, CMangaUndo& undo, int x, int y, const TNewTextStyle& style,
                   CTextLayerDialog& dialog);

// The text object at index of the active vector layer, or with several texts selected their
// style. False, with every object as it was, on Cancel, on a face that is not installed and
// not confirmed, or when a text cannot be rendered.
bool PopupTextObject(CMangaEngine& page, CMangaUndo& undo, int index, CTextLayerDialog& dialog);

} // namespace kiln
