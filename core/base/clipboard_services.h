#pragma once
// The system clipboard as the edit commands ask for it: a picture of a layer placed there at its
// own depth (marked as this program's), the picture there read back at its depth, and whether
// this program placed it. The window side installs its implementation at start-up; without one
// (tests, tools) nothing is placed and nothing is read.
//
// The pictures are the image library's types, which links after this one: they are only named
// here, and only the installed implementation and the commands that call it see them whole.

namespace kiln {

struct TBpp1;
struct TBpp8;
struct TBpp32;
class CImage1;
class CImage8;
class CImage32;
template <class TTile, int kTileSide, class TPixel, class TFlatSecond> class CImageTile;
using CImageTile1 = CImageTile<CImage1, 128, TBpp1, TBpp8>;
using CImageTile8 = CImageTile<CImage8, 128, TBpp8, TBpp8>;
using CImageTile32 = CImageTile<CImage32, 128, TBpp32, TBpp32>;

class CClipboardServices {
public:
    virtual ~CClipboardServices() = default;
    // Empties the clipboard and places the picture at its depth with the program's own mark:
    // 32 bits with their alpha, 8-bit ink density v showing as grey 255 - v, 1-bit ink as black
    // on white. False when nothing was placed.
    virtual bool SetClipboard(const CImageTile32& image) = 0;
    virtual bool SetClipboard(const CImageTile8& image) = 0;
    virtual bool SetClipboard(const CImageTile1& image) = 0;
    // The clipboard's picture into the image of its depth, resized to it; *depth := 1, 8 or 32
    // (pictures of other programs come as 32 bits, opaque when they have no alpha). False when
    // there is no picture, it does not read, or the image cannot hold it.
    virtual bool GetClipImage(CImage32* image32, CImage8* image8, CImage1* image1, int* depth) = 0;
    // The clipboard's picture was placed by this program.
    virtual bool IsLocalClippedBitmap() = 0;
    // The clipboard offers a picture: a look at what it holds, without reading it. The menus ask
    // here, so that they enable what GetClipImage will find.
    virtual bool HoldsImage() = 0;
};

// Installs the window side's clipboard (not owned); nullptr removes it.
void NSetClipboardServices(CClipboardServices* services);
// The installed clipboard, null when there is none.
CClipboardServices* ClipboardServices();

} // namespace kiln
