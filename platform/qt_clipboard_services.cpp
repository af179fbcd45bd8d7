/*
 * Passes each call on to the free clipboard functions of platform/clipboard.h and returns their
 * answer unchanged, keeping no state of its own.
 */
#include "platform/qt_clipboard_services.h"

#include "platform/clipboard.h"

namespace kiln {

bool CQtClipboardServices::SetClipboard(const CImageTile32& image) {
    // The kiln:: is needed: inside the class the plain name finds these members first, not the
    // free function.
    return kiln::SetClipboard(&image);
}

bool CQtClipboardServices::SetClipboard(const CImageTile8& image) {
    return kiln::SetClipboard(&image);
}

bool CQtClipboardServices::SetClipboard(const CImageTile1& image) {
    return kiln::SetClipboard(&image);
}

bool CQtClipboardServices::GetClipImage(CImage32* image32, CImage8* image8, CImage1* image1, int* depth) {
    return kiln::GetClipImage(image32, image8, image1, depth);
}

bool CQtClipboardServices::HoldsImage() {
    return ClipboardIsImage();
}

bool CQtClipboardServices::IsLocalClippedBitmap() {
    return kiln::IsLocalClippedBitmap();
}

} // namespace kiln
