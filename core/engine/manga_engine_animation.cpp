/*
 * Maps between stack indices and flip-book frames and keeps the two onion images in step with the
 * current frame. Frames are not stored: each query walks the stack and counts entries whose parent
 * id is -1, so the answers follow edits to the stack. The onion images are stored, and change only
 * when UpdateOnion or one of the steps under it runs. Each image belongs with the mipmap built on
 * it, and the two must be passed together.
 */
#include "core/engine/manga_engine_animation.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"

#include <algorithm>

namespace kiln {

CMangaEngineAnimation::CMangaEngineAnimation(CMangaEngine* page) : m_page(page) {
    prevMipmap.Clear();
    nextMipmap.Clear();
}

// Counts strictly below the layer. In a stack of A, a member of F, F and B the results are 0, 1, 1
// and 2: a member lies under its folder and so shares its frame.
int CMangaEngineAnimation::FrameIndex(int layer) const {
    if (!m_page->layers.valid(layer)) return -1;
    int frame = 0;
    for (int i = 0; i < layer; ++i)
        if (m_page->LayerAt(i)->parentId == -1) ++frame;
    return frame;
}

int CMangaEngineAnimation::LayerIndex(int frame) const {
    if (frame < 0) return -1;
    // The short circuit lets frame count down on top-level entries only. For frame 1 of that
    // stack, A lowers it to 0, the member is skipped and F at index 2 is returned.
    for (int i = 0; i < m_page->LayerCount(); ++i)
        if (m_page->LayerAt(i)->parentId == -1 && frame-- == 0) return i;
    return -1;
}

bool CMangaEngineAnimation::LayerVisible(int layer) const {
    const int frame = FrameIndex(layer);
    return (firstIsBackground && frame == 0) || frame == active;
}

// On frame 1 the previous frame would be the background, which is already drawn.
bool CMangaEngineAnimation::RasterPrev(int layer) const {
    return !firstIsBackground || FrameIndex(layer) != 1;
}

bool CMangaEngineAnimation::RasterNext(int layer) const {
    return !firstIsBackground || FrameIndex(layer) != 0;
}

void CMangaEngineAnimation::UpdateOnion(int layer) {
    const int frame = FrameIndex(layer);
    Update(frame - 1, prev, prevMipmap);
    Update(frame + 1, next, nextMipmap);
}

void CMangaEngineAnimation::Update(int frame, CImageTile8& image, CLayerMipmap8& mipmap) {
    if (CMangaLayer* layer = m_page->LayerAt(LayerIndex(frame)))
        Rasterize(layer, image, mipmap);
    else
        Clear(image, mipmap);
}

void CMangaEngineAnimation::RebuildMipmap(CLayerMipmap8& mipmap) {
    mipmap.Resize();
    mipmap.Clear();
    mipmap.Update();
}

void CMangaEngineAnimation::Rasterize(CMangaLayer* layer, CImageTile8& image, CLayerMipmap8& mipmap) {
    CImageTile32 composite;
    m_page->rasterPart->RasterizeFolder(&composite, layer);
    image.Resize(composite.Width(), composite.Height());
    CBltInfo<TBpp8> info;
    info.op = BltNormal;
    BltRect(&info, image, 0, 0, composite, 0, 0, composite.Width(), composite.Height());
    const NRECT all(0, 0, image.Width(), image.Height());
    image.Optimize(&all);
    // Comes last because the levels take their size and content from the finished image.
    RebuildMipmap(mipmap);
}

void CMangaEngineAnimation::Clear(CImageTile8& image, CLayerMipmap8& mipmap) {
    image.Clear();
    RebuildMipmap(mipmap);
}

std::vector<int> CMangaEngineAnimation::GetFrameLayerIndex() const {
    std::vector<int> frames;
    for (int i = 0; i < m_page->LayerCount(); ++i) {
        const int root = m_page->RootLayerIndex(i);
        // Comparing with the last entry is enough while a folder's members lie together: roots 0,
        // 2, 2, 3 give 0, 2, 3.
        if (frames.empty() || frames.back() != root) frames.push_back(root);
    }
    return frames;
}

std::vector<int> CMangaEngineAnimation::GetFrameLayerIndex_Raster(int* background) const {
    std::vector<int> frames = GetFrameLayerIndex();
    *background = 0;
    // A lone frame is never split off as background, so the list does not become empty here.
    if (firstIsBackground && frames.size() >= 2) {
        *background = frames.front();
        frames.erase(frames.begin());
    }
    return frames;
}

int CMangaEngineAnimation::NeighbourIndex(int step) const {
    const std::vector<int> frames = GetFrameLayerIndex();
    if (frames.size() < 2) return -1;
    const auto found = std::find(frames.begin(), frames.end(), m_page->RootLayerIndex(m_page->ActiveIndex()));
    if (found == frames.end()) return -1;
    // No wrap-around: with frames 0, 2, 3 and root 2 active, step 1 gives 3 and step -1 gives 0,
    // while a step past either end gives -1.
    const auto at = found - frames.begin() + step;
    return at >= 0 && size_t(at) < frames.size() ? frames[size_t(at)] : -1;
}

} // namespace kiln
