#pragma once
// The program-wide manager of the canvas core: the one object that owns what every open
// document shares (the ruler state, the drawing state, the view and system settings) and makes
// the pages of documents, of files being opened and of exports, each bound to the shared ruler
// state and settings, which the page refers to and never frees. It is made by the first AM()
// call, before any document exists, and lives until the program ends.
#include "core/engine/layer_types.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <memory>

namespace kiln {

class CImage1;
class CImage8;
class CImage32;
class CMangaAlign;
class CMangaControl;
class CMangaEngine;
class CMangaSystem;

class MarletManager {
public:
    // The display modes of SetViewMode.
    enum TViewMode : int32_t { ViewModeNormal = 0, ViewModePlain = 1, ViewModeTileCache = 2 };

    ~MarletManager();
    MarletManager(const MarletManager&) = delete;
    MarletManager& operator=(const MarletManager&) = delete;

    CMangaAlign* Align() const { return m_align.get(); }
    CMangaControl* Control() const { return m_control.get(); }
    CMangaSystem* System() const { return m_system.get(); }

    // New pages, owned by the caller, bound to the shared ruler state and settings; null when
    // memory runs out or the page cannot take what it is given. A resolution of 0 or less is 600.
    // The empty page (10 x 10, no layers) of the page's own defaults.
    std::unique_ptr<CMangaEngine> CreateCore() const;
    // A page of the size with one layer of the type; the caller clamps user sizes first
    // (ForceResolution).
    std::unique_ptr<CMangaEngine> CreateCore(int width, int height, TLayerType type, int dpi) const;
    // A page of an image's size whose one layer of the image's depth holds a copy of it. Pass
    // one image: when several are given, the last of the 32-, 8- and 1-bit ones wins.
    std::unique_ptr<CMangaEngine> CreateCore(CImageTile32* image32, CImageTile8* image8, CImageTile1* image1,
                                             int dpi) const;
    std::unique_ptr<CMangaEngine> CreateCore(CImage32* image32, CImage8* image8, CImage1* image1,
                                             int dpi) const;
    // A 32-bit page from a 64-bit image, each 16-bit channel reduced to its high byte; null also
    // for a null image.
    std::unique_ptr<CMangaEngine> CreateCore(CImageTile64* image64, int dpi) const;

    // The display mode: 0 turns the settings' margin bitmap, scroll cache and brush feel on and
    // the tile-cache path off; 1 turns all four off; 2 turns only the tile-cache path on. Any
    // other mode is only stored. While the mode is not 0 no pinch-zoom preview is drawn.
    void SetViewMode(int mode);
    int ViewMode() const { return m_viewMode; }
    // The lightweight default of an embedding window: no margin bitmap and no scroll cache.
    void SetTideMarletDefault();

    // Tool shortcuts on the current tool MangaTool().
    void SetToolBrushNormal();
    void SetToolBrushErase();
    void SetToolFillRect();
    void SetToolGrad();
    void SetToolSelectRect();
    void SetToolHand();
    bool IsToolBrushNormal() const;
    bool IsToolHand() const;

private:
    friend MarletManager* AM();
    MarletManager();
    // A new empty page bound to the shared state; null when memory runs out.
    std::unique_ptr<CMangaEngine> NewPage() const;

    std::unique_ptr<CMangaAlign> m_align;
    std::unique_ptr<CMangaControl> m_control;
    std::unique_ptr<CMangaSystem> m_system;
    int m_viewMode = ViewModeNormal;
};

// The one manager, made on the first call (which also lets 3D objects ask whether the 3D ruler
// is active); the same pointer ever after. Null only when memory runs out at that first call,
// which the next call then tries again.
MarletManager* AM();
inline MarletManager* GetMarletManager() {
    return AM();
}

} // namespace kiln
