#pragma once
// Pictures laid over a page's finished composite that are not layers: the project window puts
// rendered page numbers there. The compositor draws them over every window in list order, the
// canvas view from their mipmaps; copying a page copies them; documents do not store them.
#include "core/engine/owned_mipmap.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

namespace kiln {

// One overlay: a 32-bit tiled picture (straight alpha) with its mipmap and page position.
class COverlayImage : public CImageTile32 {
public:
    COverlayImage() : mipmap(this) {}

    void SetOfs(int x, int y) {
        ofsX = x;
        ofsY = y;
    }
    // A copy of a plain picture (empty chunks stay flat), mipmap rebuilt; the position stays.
    void Set(CImage32* image);
    // Pixels, mipmap and position of src.
    void Copy(COverlayImage* src);

    CLayerMipmap32 mipmap;
    // Page position of the picture's top-left pixel.
    int ofsX = 0;
    int ofsY = 0;

private:
    void RebuildMipmap();
};

class CMangaEngineOverlay {
public:
    static constexpr int kMaxOverlays = 8;

    CMangaEngineOverlay() = default;
    ~CMangaEngineOverlay() { ClearOverlay(); }
    CMangaEngineOverlay(const CMangaEngineOverlay&) = delete;
    CMangaEngineOverlay& operator=(const CMangaEngineOverlay&) = delete;

    void ClearOverlay();
    // A new empty overlay at the end of the list; null when 8 exist.
    COverlayImage* AddOverlay();
    // A new overlay holding a copy of the picture at (0, 0); null when 8 exist.
    COverlayImage* AddOverlay(CImage32* image);
    // Null outside 0 .. count - 1.
    COverlayImage* Overlay(int index) const {
        return index >= 0 && index < m_count ? m_items[index] : nullptr;
    }
    int OverlayNum() const { return m_count; }

private:
    COverlayImage* m_items[kMaxOverlays] = {};
    int m_count = 0;
};

} // namespace kiln
