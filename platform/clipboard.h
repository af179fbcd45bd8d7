#pragma once
// Pictures, texts and the program's own records on the system clipboard. A picture goes there
// as image/png for every program and as a packed DIB for this one, beside the own record that
// marks it as ours. Whatever is read back is checked, since other programs put it there.
#include "core/base/clipboard_record.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

#include <string>

namespace kiln {

inline constexpr char kClipRecordMime[] = "application/x-tolvex-record";
inline constexpr char kClipDibMime[] = "application/x-tolvex-dib";

// Puts the own record beside what the clipboard holds, or alone when empty is true. False
// without an application or for a negative payload size.
bool SetClipboardOwn(const TClipboardHeader* header, const void* payload, bool empty);
// True when the clipboard holds an own record whose payload it really holds. *header gets the
// record's first 12 bytes whatever they are; a non-empty payload goes to *payload (when given)
// in memory from malloc that the caller frees.
bool GetClipboardOwn(TClipboardHeader* header, void** payload);
void SetClipboardEmpty();
// True while the clipboard still holds what this program last put there with SetClipboardOwn or
// a picture: records that name this run's documents mean nothing once another program (or
// another copy of this one) has replaced them.
bool ClipboardOwnedHere();

// A picture with the own record {"KILN", 0xff0000, 0}. 32 bits keep their straight alpha; 8-bit
// ink densities and 1-bit ink show as greys and black on white.
bool SetClipboard(const CImage32* image);
bool SetClipboard(const CImage8* image);
bool SetClipboard(const CImage1* image);
// The same pictures from the layers' tiled images.
bool SetClipboard(const CImageTile32* image);
bool SetClipboard(const CImageTile8* image);
bool SetClipboard(const CImageTile1* image);
// UTF-8 text.
bool SetClipboard(const std::string& text);

// Reads the clipboard's picture into the image of its depth (1, 8 or 32, reported in *depth); a
// null image for that depth is skipped. Our packed DIB comes first; a picture of another program
// is read from image/png as 32 bits. False when there is no picture, it does not read, or the
// image for its depth cannot hold it (out of memory: the image is then 1 x 1).
bool GetClipImage(CImage32* image32, CImage8* image8, CImage1* image1, int* depth);
bool ClipboardIsImage();
bool ClipboardIsText();
// The clipboard's text is a well-formed XML document (the Edit menu pastes such text).
bool ClipboardIsXML();
// Whether the clipboard's picture is one this program put there.
bool IsLocalClippedBitmap();

} // namespace kiln
