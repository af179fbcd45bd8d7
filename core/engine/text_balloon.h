#pragma once
// The text object: the text of a text layer, of a text vector object and of page numbers,
// with its font and layout settings, held as a list of lines. It is a plain value that owns
// only its strings; the owner renders it and keeps the resulting image.
#include "core/image/pixel_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CTextBalloon {
public:
    // Copies every setting and the lines.
    void Copy(const CTextBalloon& other) { *this = other; }

    std::wstring font;
    // Character set of the face; taken from the font list, not stored in documents.
    uint32_t charSet = 0;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool under = false;
    // Lines become vertical columns, the first at the right.
    bool column = false;
    // Unit of cs, cm and lm: 0 points, 1 pixels.
    int unit = 0;
    // Character size (cell height of the font).
    double cs = 10.0;
    // Extra advance after every character, may be negative.
    double cm = 0.0;
    // Extra space after every line, may be negative.
    double lm = 0.0;
    // 0 start, 1 centre, 2 end (top, middle, bottom in column text).
    int align = 0;
    bool antiAlias = true;
    TBpp32 textColor = Bpp32(0xff000000);
    TBpp32 edgeColor = Bpp32(0xffffffff);
    // Outline width in pixels; 0 draws none.
    int edgePixel = 0;
    // Radians; positive turns the text clockwise on the page.
    double rotRad = 0.0;
    std::vector<std::wstring> textLines;
};

} // namespace kiln
