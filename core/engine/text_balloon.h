#pragma once
// The text object: the text of a text layer, of a text vector object and of page numbers,
// with its font and layout settings, held as a list of lines. It is a plain value that owns
// only its strings; it renders itself at the page's resolution into a 32-bit image (anti-
// aliased, with an edge, as columns, turned) or a 1-bit image, and the owner keeps the result.
#include "core/image/image1.h"
#include "core/image/image32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CTextBalloon {
public:
    // Copies every setting and the lines.
    void Copy(const CTextBalloon& other) { *this = other; }
    void SetFont(const std::wstring& face, uint32_t charset) {
        font = face;
        charSet = charset;
    }

    int LineNum() const { return int(textLines.size()); }
    void AddLine(const std::wstring& line) { textLines.push_back(line); }
    // Line i, which must exist.
    std::wstring Line(int i) const { return textLines[size_t(i)]; }
    // Line 0, or an empty text when there is none.
    std::wstring FirstLine() const { return textLines.empty() ? std::wstring() : textLines.front(); }
    std::wstring JoinedText(const std::wstring& separator) const;

    // A length in the object's unit at dpi as pixels: unchanged in pixel units; in points
    // value / 72 x dpi, at most 512.
    double SizeToPixel(double value, int dpi) const;
    double SizeToPseudoPt(double value, int dpi) const { return SizeToPixel(value, dpi); }

    // Renders the text into dst (resized) at dpi. False, with dst untouched, when a size,
    // margin, edge, rotation or the resulting image is beyond what can be drawn (as a hostile
    // document may ask), or when memory runs out.
    bool UpdateImage(CImage32* dst, int dpi) const;
    // The same as ink bits (set = text), never anti-aliased, without edge, colour or rotation.
    bool UpdateImage(CImage1* dst, int dpi) const;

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
