#pragma once
// The core's clipboard over the system clipboard (platform/clipboard.h): pictures as image/png
// for every program and as a packed DIB beside the program's own record for this one.
#include "core/base/clipboard_services.h"

namespace kiln {

class CQtClipboardServices : public CClipboardServices {
public:
    bool SetClipboard(const CImageTile32& image) override;
    bool SetClipboard(const CImageTile8& image) override;
    bool SetClipboard(const CImageTile1& image) override;
    bool GetClipImage(CImage32* image32, CImage8* image8, CImage1* image1, int* depth) override;
    bool IsLocalClippedBitmap() override;
    bool HoldsImage() override;
};

} // namespace kiln
