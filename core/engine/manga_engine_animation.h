#pragma once
// The flip-book view of a page ("Onion Skin Mode"): every top-level entry of the stack (a layer
// or folder whose parent id is -1) is one frame, counted from the bottom. While the mode is on
// the compositor draws only the current frame (and frame 0 when it serves as background), and
// the canvas view tints the previous and next frames under it from two ink-density images kept
// here with their mipmaps. The mode is not saved with the document.
#include "core/engine/owned_mipmap.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayer;

class CMangaEngineAnimation {
public:
    explicit CMangaEngineAnimation(CMangaEngine* page);
    CMangaEngineAnimation(const CMangaEngineAnimation&) = delete;
    CMangaEngineAnimation& operator=(const CMangaEngineAnimation&) = delete;

    // The number of top-level layers below the layer; -1 outside the stack.
    int FrameIndex(int layer) const;
    // Stack index of the frame's top-level layer; -1 when there is none.
    int LayerIndex(int frame) const;
    void SetActiveFromLayer(int layer) { active = FrameIndex(layer); }
    // The compositor draws the layer while the mode is on.
    bool LayerVisible(int layer) const;
    // The view shows the previous / next onion skin while the layer is active.
    bool RasterPrev(int layer) const;
    bool RasterNext(int layer) const;
    static TBpp32 ColorPrev() { return Bpp32(0xffff0000); }
    static TBpp32 ColorNext() { return Bpp32(0xff00ff00); }
    static int Alpha() { return 64; }

    // Rebuilds both onion images around the frame of the layer.
    void UpdateOnion(int layer);
    // The frame's ink density into image, or an empty image when the frame does not exist.
    void Update(int frame, CImageTile8& image, CLayerMipmap8& mipmap);
    // A folder's composite, or a layer's pixels, as ink density in a page-sized image.
    void Rasterize(CMangaLayer* layer, CImageTile8& image, CLayerMipmap8& mipmap);
    void Clear(CImageTile8& image, CLayerMipmap8& mipmap);

    // The top-level stack index of each frame, bottom to top.
    std::vector<int> GetFrameLayerIndex() const;
    // The same without frame 0 when it serves as background (then *background holds its index,
    // else 0).
    std::vector<int> GetFrameLayerIndex_Raster(int* background) const;
    // Top-level index of the frame after / before the active layer's; -1 when there is none.
    int NextIndex() const { return NeighbourIndex(1); }
    int PrevIndex() const { return NeighbourIndex(-1); }

    bool enabled = false;
    // The view draws the previous and next frames.
    bool onion = true;
    // The current frame.
    int active = 0;
    // Frame 0 is shown under every frame.
    bool firstIsBackground = false;
    CImageTile8 prev;
    CImageTile8 next;
    CLayerMipmap8 prevMipmap{&prev};
    CLayerMipmap8 nextMipmap{&next};

private:
    int NeighbourIndex(int step) const;
    // Levels sized from the image, emptied and built from it.
    static void RebuildMipmap(CLayerMipmap8& mipmap);

    CMangaEngine* m_page;
};

} // namespace kiln
