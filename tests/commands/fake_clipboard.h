#pragma once
// The system clipboard as the commands see it, kept in memory while it lives: the last picture
// placed (copied plain at its depth), whether this program placed it, and how often something
// was placed. A picture of another program is put with Foreign. `accept` false makes every
// placing fail, as a clipboard that cannot be opened does.
#include "core/base/clipboard_services.h"
#include "core/image/blt_rect.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

namespace kiln::test {

class CFakeClipboard : public CClipboardServices {
public:
    CFakeClipboard() { NSetClipboardServices(this); }
    ~CFakeClipboard() override { NSetClipboardServices(nullptr); }
    CFakeClipboard(const CFakeClipboard&) = delete;
    CFakeClipboard& operator=(const CFakeClipboard&) = delete;

    bool SetClipboard(const CImageTile32& image) override { return Take(image, picture32, 32); }
    bool SetClipboard(const CImageTile8& image) override { return Take(image, picture8, 8); }
    bool SetClipboard(const CImageTile1& image) override { return Take(image, picture1, 1); }
    bool GetClipImage(CImage32* image32, CImage8* image8, CImage1* image1, int* out) override {
        switch (depth) {
        case 32:
            return Give(picture32, image32, out);
        case 8:
            return Give(picture8, image8, out);
        case 1:
            return Give(picture1, image1, out);
        default:
            return false;
        }
    }
    bool IsLocalClippedBitmap() override { return ours; }
    bool HoldsImage() override { return depth != 0; }

    void Foreign(const CImage32& picture) {
        Copy(picture, picture32);
        depth = 32;
        ours = false;
    }

    CImage32 picture32;
    CImage8 picture8;
    CImage1 picture1;
    // 0 while the clipboard holds no picture.
    int depth = 0;
    bool ours = false;
    bool accept = true;
    int placed = 0;

private:
    template <class Tile, class Plain> bool Take(const Tile& image, Plain& plain, int bits) {
        if (!accept) return false;
        plain.Resize(image.Width(), image.Height());
        CBltInfo<typename Tile::PixelType> copy;
        BltRect(&copy, plain, 0, 0, const_cast<Tile&>(image), 0, 0, image.Width(), image.Height());
        depth = bits;
        ours = true;
        ++placed;
        return true;
    }
    template <class Plain> static void Copy(const Plain& from, Plain& to) {
        to.Resize(from.width, from.height);
        CBltInfo<typename Plain::PixelType> copy;
        BltRect(&copy, to, 0, 0, const_cast<Plain&>(from), 0, 0, from.width, from.height);
    }
    template <class Plain> bool Give(const Plain& from, Plain* to, int* out) {
        *out = depth;
        if (to) Copy(from, *to);
        return true;
    }
};

} // namespace kiln::test
