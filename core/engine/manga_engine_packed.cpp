#include "core/engine/manga_engine_packed.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"

#include <new>

namespace kiln {

namespace {

// The detached page never draws: the page-sized previews, caches and work buffers its set-up
// made would cost megabytes per snapshot on a large page.
void ReleaseWorkBuffers(CMangaEngine& page) {
    page.previewPage.Resize(1, 1);
    page.previewImage.Resize(1, 1);
    page.rowCache.clear();
    page.rowCache.shrink_to_fit();
    page.rowCount = 0;
    page.spareRow.reset();
    page.pickCache.Free();
    page.copy32.Free();
    page.copy8.Free();
    page.copy1.Free();
    page.copySelect.Free();
    CMangaDensity& d = page.density;
    d.density8.Free();
    d.density16.Free();
    d.density32.Free();
    d.density64.Free();
    d.edgeA.Free();
    d.edgeB.Free();
    d.gauss32.Free();
    d.gauss8.Free();
}

// The index first + i, or -1 (no layer) where that passes the int range.
int RangeIndex(int first, int i) {
    const int64_t index = int64_t(first) + i;
    return index <= INT32_MAX ? int(index) : -1;
}

bool RangeCount(int first, int last, int* count) {
    const int64_t n = int64_t(last) - first + 1;
    if (n > CMangaEngine::kMaxLayers) return false;
    *count = n > 0 ? int(n) : 0;
    return true;
}

} // namespace

CMangaEnginePacked::~CMangaEnginePacked() = default;

void CMangaEnginePacked::Clear() {
    m_layers.clear();
    m_selectPacked.reset();
    m_page.reset();
    m_active = -1;
    m_selectWidth = m_selectHeight = 0;
    m_selectType = SelectNone;
}

bool CMangaEnginePacked::DetachPage(const CMangaEngine& source, bool selections) {
    m_page.reset(new (std::nothrow) CMangaEngine(source.alignState, source.systemSettings));
    if (!m_page) return false;
    m_page->CopyProp(source);
    ReleaseWorkBuffers(*m_page);
    // Its blank layers would only say how many there are, at some kilobytes each: m_layers
    // holds the count.
    m_page->layers.clear();
    if (!selections) m_page->selects.clear();
    return true;
}

template <class Index>
bool CMangaEnginePacked::InflateLayers(const CMangaEngine& page, int count, Index index) {
    try {
        m_layers.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        m_layers[size_t(i)].reset(new (std::nothrow) CMangaLayerPacked());
        if (!m_layers[size_t(i)]) return false;
        m_layers[size_t(i)]->m_packMode = m_packMode;
        if (!m_layers[size_t(i)]->Inflate(page.LayerAt(index(i)), m_page.get())) return false;
    }
    return true;
}

bool CMangaEnginePacked::Inflate(const CMangaEngine* page) {
    Clear();
    if (!page || !DetachPage(*page, true)) return false;
    const int count = page->LayerCount();
    m_active = count > 0 ? page->ActiveIndex() : -1;
    const CMangaSelect* select = page->ActiveSelect();
    m_selectPacked.reset(new (std::nothrow) CTilePacker8(m_packMode));
    bool done = m_selectPacked && InflateLayers(*page, count, [](int i) { return i; });
    if (done && select) {
        const NRECT rect = select->m_image.AllocatedRect();
        done = m_selectPacked->Inflate(select->m_image, &rect);
        m_selectWidth = select->m_image.Width();
        m_selectHeight = select->m_image.Height();
        m_selectType = select->m_type;
    }
    if (!done) Clear();
    return done;
}

bool CMangaEnginePacked::Deflate(CMangaEngine* page) const {
    if (!page || !WholePage()) return false;
    // The layers and selections are made in lists of their own, which take the page's lists'
    // place only once every one is whole.
    class_array_sel<CMangaLayer, CMangaEngine::kMaxLayers> layers;
    for (int i = 0; i < LayerCount(); ++i)
        if (!layers.adopt(m_layers[size_t(i)]->Build(page).release())) return false;
    // Every selection gets a mask of the page's size, so that a later switch to one of the
    // empty ones finds a usable mask; the last one takes the kept mask.
    class_array<CMangaSelect, CMangaEngine::kMaxSelects> selects;
    const int selectCount = m_page->selects.count();
    for (int i = 0; i < selectCount; ++i) {
        CMangaSelect* select = selects.add();
        if (!select) return false;
        select->m_engine = page;
        const bool kept = i == selectCount - 1;
        if (!select->m_image.Resize(kept ? m_selectWidth : m_page->width,
                                    kept ? m_selectHeight : m_page->height))
            return false;
        if (kept && !m_selectPacked->Deflate(select->m_image)) return false;
        select->m_type = kept ? m_selectType : SelectNone;
    }
    page->CMangaCore::Copy(*m_page);
    page->OnResize(m_page->width, m_page->height);
    page->layers.swap(layers);
    page->selects.swap(selects);
    for (int i = 0; i < page->selects.count(); ++i) {
        CMangaSelect* select = page->selects[i];
        select->m_mipmap.Resize();
        select->ResizeThumb();
        select->ClearThumb();
        select->OnUpdate();
        select->m_ants.GetRegion(&select->m_image);
    }
    page->selects.set_active(page->selects.count() - 1);
    page->SetActive(m_active);
    return true;
}

bool CMangaEnginePacked::InflateRange(const CMangaEngine* page, int first, int last) {
    Clear();
    int count = 0;
    if (!page || !RangeCount(first, last, &count) || !DetachPage(*page, false)) return false;
    if (InflateLayers(*page, count, [first](int i) { return RangeIndex(first, i); })) return true;
    Clear();
    return false;
}

namespace {

// Puts the snapshots into the page's layers at their indices (index(i) for entry i); every new
// layer is made before any takes its place, so a restore that runs out of memory changes
// nothing.
template <class Index>
bool RestoreLayers(CMangaEngine& page, const std::vector<std::unique_ptr<CMangaLayerPacked>>& packed,
                   Index index) {
    std::vector<std::unique_ptr<CMangaLayer>> built;
    try {
        built.resize(packed.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < packed.size(); ++i) {
        if (!packed[i]->Taken()) continue;
        if (!page.LayerAt(index(int(i))) || !(built[i] = packed[i]->Build(&page))) return false;
    }
    for (size_t i = 0; i < packed.size(); ++i)
        if (built[i]) delete page.layers.replace(index(int(i)), built[i].release());
    return true;
}

} // namespace

bool CMangaEnginePacked::DeflateRange(CMangaEngine* page, int first) const {
    return page && RestoreLayers(*page, m_layers, [first](int i) { return RangeIndex(first, i); });
}

bool CMangaEnginePacked::InflateIndexed(const CMangaEngine* page, const std::vector<int>& indices) {
    Clear();
    if (!page || indices.size() > size_t(CMangaEngine::kMaxLayers) || !DetachPage(*page, false)) return false;
    if (InflateLayers(*page, int(indices.size()), [&indices](int i) { return indices[size_t(i)]; }))
        return true;
    Clear();
    return false;
}

bool CMangaEnginePacked::DeflateIndexed(CMangaEngine* page, const std::vector<int>& indices) const {
    if (!page || indices.size() < m_layers.size()) return false;
    return RestoreLayers(*page, m_layers, [&indices](int i) { return indices[size_t(i)]; });
}

bool CMangaEnginePacked::FitsRange(const CMangaEngine& page, int first) const {
    for (int i = 0; i < LayerCount(); ++i)
        if (m_layers[size_t(i)]->Taken() && !page.LayerAt(RangeIndex(first, i))) return false;
    return true;
}

bool CMangaEnginePacked::FitsIndexed(const CMangaEngine& page, const std::vector<int>& indices) const {
    if (indices.size() < m_layers.size()) return false;
    for (int i = 0; i < LayerCount(); ++i)
        if (m_layers[size_t(i)]->Taken() && !page.LayerAt(indices[size_t(i)])) return false;
    return true;
}

uint64_t CMangaEnginePacked::Size() const {
    uint64_t bytes = m_page ? m_page->Size() : 0;
    if (m_selectPacked) bytes += uint64_t(m_selectPacked->Size());
    for (const auto& layer : m_layers) bytes += layer->Size();
    return bytes;
}

} // namespace kiln
