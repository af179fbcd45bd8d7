// The picture of image and text objects with its mipmap, the object panel's thumbnails, and
// the memory the object holds.
#include "core/engine/manga_vector.h"

#include "core/base/rect_fit.h"
#include "core/engine/tile_count.h"

#include <mutex>
#include <new>

namespace kiln {

namespace {

// Makes the mipmap over picture if there is none, then sizes and builds every level.
template <class Mipmap, class Tile> void RebuildMipmap(std::unique_ptr<Mipmap>& mipmap, Tile& picture) {
    if (!mipmap) mipmap.reset(new (std::nothrow) Mipmap(&picture));
    if (!mipmap) return; // no reductions: views read the picture itself
    // An existing mipmap is sized again too, since the picture may have changed its dimensions
    // since the last build.
    mipmap->Resize();
    mipmap->Update();
}

// The picture becomes a copy of src's, with src's levels when it has them.
template <class Mipmap, class Tile>
void CopyPictureOf(std::unique_ptr<Mipmap>& mipmap, Tile& picture, const std::unique_ptr<Mipmap>& srcMipmap,
                   const Tile& srcPicture) {
    picture.Copy(srcPicture);
    // A source without levels does not leave the copy without them: they are built from the copied
    // pixels.
    if (!srcMipmap) {
        RebuildMipmap(mipmap, picture);
        return;
    }
    if (!mipmap) mipmap.reset(new (std::nothrow) Mipmap(&picture));
    if (mipmap) mipmap->Copy(*srcMipmap);
}

template <class Mipmap> uint64_t LevelBytes(const std::unique_ptr<Mipmap>& mipmap) {
    return mipmap ? MipmapTileBytes(*mipmap) : 0;
}

} // namespace

bool CMangaVector::SetImg32(const CImageTile32& src, TVectorType type) {
    // The copy is a statement of its own because the order in which call arguments are evaluated
    // is not fixed; inside the call below, the sizes could be read before the new picture is in
    // place.
    const bool copied = m_image32.Copy(src);
    return AfterPicture(copied, 32, type, m_image32.Width(), m_image32.Height());
}

bool CMangaVector::SetImg8(const CImageTile8& src, TVectorType type) {
    const bool copied = m_image8.Copy(src);
    return AfterPicture(copied, 8, type, m_image8.Width(), m_image8.Height());
}

bool CMangaVector::SetImg1(const CImageTile1& src, TVectorType type) {
    const bool copied = m_image1.Copy(src);
    return AfterPicture(copied, 1, type, m_image1.Width(), m_image1.Height());
}

bool CMangaVector::SetImg32(const CImage32* src, TVectorType type) {
    const bool copied = m_image32.Copy(src);
    return AfterPicture(copied, 32, type, m_image32.Width(), m_image32.Height());
}

bool CMangaVector::SetImg8(const CImage8* src, TVectorType type) {
    const bool copied = m_image8.Copy(src);
    return AfterPicture(copied, 8, type, m_image8.Width(), m_image8.Height());
}

bool CMangaVector::SetImg1(const CImage1* src, TVectorType type) {
    const bool copied = m_image1.Copy(src);
    return AfterPicture(copied, 1, type, m_image1.Width(), m_image1.Height());
}

// Runs to the end even when the copy failed, and returns only the result of that copy. Type and
// depth are set first because the steps of OnImageUpdate choose by them. The box restarts at the
// page origin, so a position has to be set afterwards.
bool CMangaVector::AfterPicture(bool copied, int32_t bpp, TVectorType type, int w, int h) {
    m_prop.m_type = type;
    m_bpp = bpp;
    m_box = NRECT(0, 0, w, h);
    OnImageUpdate();
    return copied;
}

// Goes by m_bpp, which must already hold the new depth; with the old one it would free the picture
// just stored.
void CMangaVector::ReleaseOtherDepths() {
    if (m_bpp != 32) {
        m_image32.Free();
        m_mipmap32.reset();
    }
    if (m_bpp != 8) {
        m_image8.Free();
        m_mipmap8.reset();
    }
    if (m_bpp != 1) {
        m_image1.Free();
        m_mipmap1.reset();
    }
}

void CMangaVector::BuildMipmap() {
    if (m_bpp == 32) RebuildMipmap(m_mipmap32, m_image32);
    if (m_bpp == 8) RebuildMipmap(m_mipmap8, m_image8);
    if (m_bpp == 1) RebuildMipmap(m_mipmap1, m_image1);
    // Stored last, with release order, so that a thread reading false with acquire order also sees
    // the finished levels.
    m_mipmapStale.store(false, std::memory_order_release);
}

void CMangaVector::EnsureMipmap() {
    if (!MipmapStale()) return;
    // One lock for every object: workers drawing a page meet its objects in the same order, so
    // they would wait for the same builds anyway, and only a first draw ever takes it.
    static std::mutex building;
    const std::lock_guard<std::mutex> lock(building);
    // Asked again under the lock, because another worker may have built the levels while this one
    // waited; a second build would change them while that worker draws from them.
    if (MipmapStale()) BuildMipmap();
}

// Builds the levels at once, unlike PictureDecoded. The other depths go first, so their memory is
// free before new levels are allocated.
void CMangaVector::OnImageUpdate() {
    ReleaseOtherDepths();
    BuildMipmap();
    ResizeThumb();
}

// For a picture whose pixels already lie in the member of the given depth. The levels are only
// marked stale, and EnsureMipmap builds them at the first draw, so opening a document does not pay
// for pictures that are not shown.
void CMangaVector::PictureDecoded(int32_t bpp, TVectorType type) {
    m_prop.m_type = type;
    m_bpp = bpp;
    m_box = NRECT(0, 0, PictureWidth(), PictureHeight());
    ReleaseOtherDepths();
    m_mipmapStale.store(true, std::memory_order_release);
    ResizeThumb();
}

// A depth other than 8 or 1 reads the 32-bit picture.
int CMangaVector::PictureWidth() const {
    return m_bpp == 8 ? m_image8.Width() : m_bpp == 1 ? m_image1.Width() : m_image32.Width();
}

int CMangaVector::PictureHeight() const {
    return m_bpp == 8 ? m_image8.Height() : m_bpp == 1 ? m_image1.Height() : m_image32.Height();
}

// Takes over depth, pixels and the state of the levels; type, box and thumbnails are left to the
// caller.
void CMangaVector::CopyPicture(const CMangaVector* src) {
    m_bpp = src->m_bpp;
    ReleaseOtherDepths();
    if (src->MipmapStale()) {
        // The copy's levels wait for its own first draw, as the source's do.
        m_mipmap32.reset();
        m_mipmap8.reset();
        m_mipmap1.reset();
        if (m_bpp == 32) m_image32.Copy(src->m_image32);
        if (m_bpp == 8) m_image8.Copy(src->m_image8);
        if (m_bpp == 1) m_image1.Copy(src->m_image1);
        m_mipmapStale.store(true, std::memory_order_release);
        return;
    }
    if (m_bpp == 32) CopyPictureOf(m_mipmap32, m_image32, src->m_mipmap32, src->m_image32);
    if (m_bpp == 8) CopyPictureOf(m_mipmap8, m_image8, src->m_mipmap8, src->m_image8);
    if (m_bpp == 1) CopyPictureOf(m_mipmap1, m_image1, src->m_mipmap1, src->m_image1);
    m_mipmapStale.store(false, std::memory_order_release);
}

// 1-bit pictures share the 8-bit thumbnail; all other kinds and depths use the 32-bit one.
int CMangaVector::ThumbBpp() const {
    const bool picture = m_prop.m_type == VectorImage || m_prop.m_type == VectorText;
    return picture && (m_bpp == 8 || m_bpp == 1) ? 8 : 32;
}

bool CMangaVector::ResizeThumb() {
    int w = 0, h = 0;
    if (m_prop.m_type == VectorImage || m_prop.m_type == VectorText) {
        w = PictureWidth();
        h = PictureHeight();
    } else if (m_prop.m_type == VectorComic) {
        // A spread is wider than high, a single page higher than wide.
        w = m_prop.m_comic.m_open ? 40 : 28;
        h = m_prop.m_comic.m_open ? 28 : 40;
    } else {
        const NRECT region = RegionRect();
        w = region.width;
        h = region.height;
    }
    const NRECT fit = FitRect(40, 40, w, h);
    // Both depths get the same size, whichever ThumbBpp selects. If the first resize fails, the
    // second is not tried, and the result is false.
    const bool sized = m_thumb32.Resize(fit.width, fit.height) && m_thumb8.Resize(fit.width, fit.height);
    m_thumb32.Fill(Bpp32(0xFFFFFFFF));
    m_thumb8.Fill(Bpp8(0));
    return sized;
}

// Counts pictures and levels only, not thumbnails, vertices or stroke points. The figure can grow
// at the first draw, when stale levels are built.
uint64_t CMangaVector::Size() const {
    return AllocatedTileBytes(m_image32) + AllocatedTileBytes(m_image8) + AllocatedTileBytes(m_image1) +
           LevelBytes(m_mipmap32) + LevelBytes(m_mipmap8) + LevelBytes(m_mipmap1);
}

} // namespace kiln
