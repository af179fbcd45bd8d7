/*
 * Keeps the layer list's bindings, icons and row geometry, and turns the page's layer stack into
 * the list of rows that the rest of the class works from. Snapshot is the centre: it rebuilds the
 * list through LayerList when the page or a per-layer key has changed, and resizing and
 * indentation read the result. List positions skip layers inside closed folders while stack
 * indexes count them, so Index and UIIndex convert between the two. Setting an icon drops the kept
 * row pictures, so the next paint composes them again.
 */
#include "core/panelviews/manga_view_layer.h"

#include "core/control/ui_values.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/stretch.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "core/panelviews/ui_scaled.h"
#include "core/view/manga_view.h"

namespace kiln {

CMangaViewLayer::CMangaViewLayer() : m_surface(8, 8) {}

void CMangaViewLayer::Initialize(CScrollBarField* scrollBar, int top) {
    m_scrollBar = scrollBar;
    m_top = top;
}

void CMangaViewLayer::SetLayerIcon(const CImage32* icon, int slot) {
    if (slot < 0 || slot >= kLayerIcons) return;
    m_layerIcons[size_t(slot)] = icon;
    Invalidate();
}

void CMangaViewLayer::SetPinIcon(const CImage32* icon, int slot) {
    if (slot < 0 || slot >= kPinIcons) return;
    m_pinIcons[size_t(slot)] = icon;
    Invalidate();
}

void CMangaViewLayer::SetGearIcon(const CImage32* icon) {
    m_gearIcon = icon;
    Invalidate();
}

void CMangaViewLayer::SetFolderIcon(const CImage32* icon, int slot) {
    if (slot >= 0 && slot < kFolderIcons) SetOwnedIcon(m_folderIcons[size_t(slot)], icon);
}

// Scaling happens on the copy, so the caller's image keeps its size. A null icon clears just the
// flag and leaves the old pixels in place, so painting has to test set before it uses the image.
void CMangaViewLayer::SetOwnedIcon(TOwnedIcon& owned, const CImage32* icon) {
    owned.set = icon != nullptr;
    if (icon) {
        owned.image.Copy(*icon);
        ResizeIcon(owned.image);
    }
    Invalidate();
}

void CMangaViewLayer::ResizeIcon(CImage32& image) {
    const double mag = UIMag();
    if (mag == 1.0) return;
    // The image is both source and target of the stretch, so its pixels are saved before Resize.
    // Sizes truncate: 15 pixels at 1.5 become 22.
    const CImage32 source(image);
    image.Resize(int(image.width * mag), int(image.height * mag));
    Stretch32(&image, &source, 0, 0, image.width, image.height, StretchAverage, nullptr);
}

void CMangaViewLayer::OnResize(CViewWindow*, CMangaView* view, int width, int height) {
    m_surface.Resize(width, height);
    FitScrollBar(m_scrollBar, Snapshot(view).Count(), H(), height);
    ForceScrollBar(m_scrollBar);
}

void CMangaViewLayer::LayerList(CMangaView* view, std::vector<CMangaLayer*>& layers,
                                std::vector<int>& indexes) {
    layers.clear();
    indexes.clear();
    if (view && view->Page()) view->Page()->UILayerList(layers, indexes);
}

int CMangaViewLayer::UIIndex(const std::vector<int>& indexes, int index) {
    if (indexes.empty() || index < 0) return -1;
    for (size_t i = 0; i < indexes.size(); ++i)
        if (indexes[i] == index) return int(i);
    // With indexes {0, 3, 4}, index 3 gives 1, while index 2, hidden in a closed folder, gives 3.
    // Check the result against the size before using it as a subscript.
    return int(indexes.size());
}

CMangaViewLayer::TList CMangaViewLayer::Snapshot(CMangaView* view) const {
    CMangaEngine* page = view ? view->Page() : nullptr;
    std::vector<TListKey> keys;
    if (page) {
        keys.reserve(size_t(page->LayerCount()));
        for (int i = 0; i < page->LayerCount(); ++i) {
            const CMangaLayer* layer = page->LayerAt(i);
            keys.push_back({layer, layer->id, layer->parentId, layer->OpenFolder()});
        }
    }
    // The page is compared too, because two pages without layers have equal keys.
    if (page != m_list.page || keys != m_listKeys) {
        m_list.page = page;
        LayerList(view, m_list.layers, m_list.indexes);
        m_listKeys.swap(keys);
    }
    return m_list;
}

int CMangaViewLayer::TList::Index(int position) const {
    if (!page || position < 0) return 0;
    // With indexes {0, 3, 4} on a page of five layers, position 1 gives 3 and position 3 gives 5,
    // which is no layer's index.
    return position < Count() ? indexes[size_t(position)] : page->LayerCount();
}

int CMangaViewLayer::AbsIndex(CMangaView* view, int position) {
    TList list;
    list.page = view ? view->Page() : nullptr;
    LayerList(view, list.layers, list.indexes);
    return list.Index(position);
}

int CMangaViewLayer::IndentOfs(CMangaView* view, int position) const {
    return IndentIn(Snapshot(view), position);
}

int CMangaViewLayer::IndentIn(const TList& list, int position) const {
    if (!list.page || position < 0) return 0;
    return IndentOfIndex(*list.page, list.Index(position));
}

int CMangaViewLayer::IndentOfIndex(const CMangaEngine& page, int index) const {
    if (!page.layers.valid(index)) return 0;
    bool clipped = false;
    const int depth = page.LayerIndent(index, &clipped);
    // At magnification 1 a clipped layer two folders deep gets 2 x 20 + 10 = 50.
    return depth * INDENT_X() + (clipped ? CLIP_W() : 0);
}

int CMangaViewLayer::H() const {
    return UIScaled(40);
}
int CMangaViewLayer::INDENT_X() const {
    return UIScaled(20);
}
int CMangaViewLayer::CLIP_W() const {
    return UIScaled(10);
}
int CMangaViewLayer::VISIBLE_W() const {
    return UIScaled(20);
}
int CMangaViewLayer::LINK_W() const {
    return UIScaled(16);
}
int CMangaViewLayer::FOLDER_W() const {
    return UIScaled(41);
}
int CMangaViewLayer::GearLeft() const {
    return m_gearIcon ? m_surface.width - m_gearIcon->width - UIScaled(4) : 0;
}
int CMangaViewLayer::GearOfsY() const {
    return m_gearIcon ? H() / 2 - m_gearIcon->height / 2 + UIScaled(1) : 0;
}
int CMangaViewLayer::BarPos() const {
    return ScrollBarPos(m_scrollBar);
}

} // namespace kiln
