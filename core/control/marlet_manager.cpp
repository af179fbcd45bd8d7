/*
 * Builds the shared ruler, drawing and settings objects behind one instance made on demand, and
 * makes the pages bound to them. The CreateCore overloads start from NewPage; those with content
 * pass a fill step to FilledPage, which turns a refused fill or a lack of memory into null and
 * sets the resolution last. SetViewMode and SetTideMarletDefault write into the settings object
 * the pages refer to, so open pages share the change. The tool shortcuts keep no state here and go
 * to MangaTool().
 */
#include "core/control/marlet_manager.h"

#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_vector.h"
#include "core/image/blt_rect.h"

#include <new>

namespace kiln {

namespace {

// Registered as a plain function, so it looks the manager up on every query; without one the
// answer is false.
bool Ruler3DActive() {
    const MarletManager* manager = AM();
    return manager && manager->Align()->Brush() == AlignBrush3D;
}

// A page made by fill, or null when the fill fails or memory runs out on the way.
template <class Fill>
std::unique_ptr<CMangaEngine> FilledPage(std::unique_ptr<CMangaEngine> page, int dpi, Fill fill) {
    if (!page) return nullptr;
    try {
        // This function owns the page, so returning here also frees one that was filled halfway.
        if (!fill(*page)) return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    page->SetDpi(dpi);
    return page;
}

// SetImage with each image given, in the order 32, 8, 1 bits.
template <class I32, class I8, class I1>
bool SetImages(CMangaEngine& page, I32* image32, I8* image8, I1* image1) {
    // A null image is skipped and the first refusal stops the rest. With all three null nothing is
    // set and the answer is true, so the caller gets the empty page at the given resolution.
    return (!image32 || page.SetImage(image32)) && (!image8 || page.SetImage(image8)) &&
           (!image1 || page.SetImage(image1));
}

} // namespace

MarletManager* AM() {
    static MarletManager* instance = nullptr;
    if (instance) return instance;
    try {
        // Nothing in the constructor may call AM(): instance is still null there, and the call
        // would start another construction.
        instance = new MarletManager;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Comes after instance is set, because the query calls AM() itself and has to find the
    // finished manager.
    SetRuler3DActiveQuery(Ruler3DActive);
    return instance;
}

MarletManager::MarletManager()
    : m_align(std::make_unique<CMangaAlign>()), m_control(std::make_unique<CMangaControl>()),
      m_system(std::make_unique<CMangaSystem>()) {
    // m_viewMode already holds this mode, but this call is what writes its four flags into
    // m_system.
    SetViewMode(ViewModeNormal);
}

// The resets fix the order; left to themselves the members would go in reverse. Pages point at the
// ruler state and the settings without owning them, so they must be gone before this runs.
MarletManager::~MarletManager() {
    m_align.reset();
    m_control.reset();
    m_system.reset();
}

std::unique_ptr<CMangaEngine> MarletManager::NewPage() const {
    try {
        return std::make_unique<CMangaEngine>(m_align.get(), m_system.get());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<CMangaEngine> MarletManager::CreateCore() const {
    return NewPage();
}

std::unique_ptr<CMangaEngine> MarletManager::CreateCore(int width, int height, TLayerType type,
                                                        int dpi) const {
    return FilledPage(NewPage(), dpi,
                      [&](CMangaEngine& page) { return page.Initialize(width, height, type); });
}

std::unique_ptr<CMangaEngine> MarletManager::CreateCore(CImageTile32* image32, CImageTile8* image8,
                                                        CImageTile1* image1, int dpi) const {
    return FilledPage(NewPage(), dpi,
                      [&](CMangaEngine& page) { return SetImages(page, image32, image8, image1); });
}

std::unique_ptr<CMangaEngine> MarletManager::CreateCore(CImage32* image32, CImage8* image8, CImage1* image1,
                                                        int dpi) const {
    return FilledPage(NewPage(), dpi,
                      [&](CMangaEngine& page) { return SetImages(page, image32, image8, image1); });
}

// The null test comes first because the fill step reads the image's size unchecked. A channel of
// 0x12FF becomes 0x12.
std::unique_ptr<CMangaEngine> MarletManager::CreateCore(CImageTile64* image64, int dpi) const {
    if (!image64) return nullptr;
    return FilledPage(NewPage(), dpi, [&](CMangaEngine& page) {
        CImageTile32 image32;
        if (!image32.Resize(image64->Width(), image64->Height())) return false;
        // A copy at full opacity keeps the high byte of every 16-bit channel.
        CBltInfo<TBpp32> info;
        info.op = BltCopy;
        if (!BltRect(&info, image32, 0, 0, *image64, 0, 0, image64->Width(), image64->Height())) return false;
        return page.SetImage(&image32);
    });
}

void MarletManager::SetViewMode(int mode) {
    m_viewMode = mode;
    // Each known mode writes all four flags, so nothing lingers from the mode before or from
    // SetTideMarletDefault.
    const auto set = [this](bool margin, bool scroll, bool tiles, bool feel) {
        m_system->useMarginBitmap = margin;
        m_system->useScrollCache = scroll;
        m_system->useTileCache = tiles;
        m_system->brushFeel = feel;
    };
    switch (mode) {
    case ViewModeNormal:
        set(true, true, false, true);
        break;
    case ViewModePlain:
        set(false, false, false, false);
        break;
    case ViewModeTileCache:
        set(false, false, true, false);
        break;
    default:
        break;
    }
}

// ViewMode() does not change here: in mode 0 it still answers 0 with these two off, and a later
// SetViewMode(0) turns them on again.
void MarletManager::SetTideMarletDefault() {
    m_system->useMarginBitmap = false;
    m_system->useScrollCache = false;
}

void MarletManager::SetToolBrushNormal() {
    MangaTool()->SetBrushNormal();
}

void MarletManager::SetToolBrushErase() {
    MangaTool()->SetBrushEraser();
}

void MarletManager::SetToolFillRect() {
    MangaTool()->SetFillRect();
}

void MarletManager::SetToolGrad() {
    MangaTool()->SetGrad();
}

void MarletManager::SetToolSelectRect() {
    MangaTool()->SetSelectRect();
}

void MarletManager::SetToolHand() {
    MangaTool()->SetViewMove();
}

bool MarletManager::IsToolBrushNormal() const {
    return MangaTool()->IsBrushBrush();
}

bool MarletManager::IsToolHand() const {
    return MangaTool()->IsViewMove();
}

} // namespace kiln
