/*
 * Turns a decoded pattern into its two fixed-size pictures and saves them as PNG. The Make
 * functions only draw, and the Create functions draw and then save, so the caller has the picture
 * even if saving fails.
 */
#include "core/panelviews/pattern_pictures.h"

#include "core/base/rect_fit.h"
#include "core/fileio/image_auto.h"
#include "core/image/draw_line.h"
#include "core/image/png_save.h"
#include "core/image/stretch.h"
#include "core/panelviews/manga_texture_view.h"
#include "core/panelviews/pattern_files.h"

#include <algorithm>

namespace kiln {

bool OpenImage(CImage32* picture, const std::filesystem::path& path) {
    // Read aside: a reader that fails half-way must not leave a torn picture behind.
    CImage32 read;
    // The loader reports a resolution that is not used here.
    int dpi = 0;
    if (!LoadImageAuto(&read, path, LowerExtension(path), &dpi)) return false;
    return picture->Copy(read);
}

void MakeThumb(const CImage32& source, CImage32* thumbnail) {
    const NRECT fit = FitRect(kThumbSide, kThumbSide, source.width, source.height);
    // A very long, thin source can fit to a side of 0, so each side is kept at 1 pixel or more.
    const int w = std::max(fit.width, 1), h = std::max(fit.height, 1);
    CImage32 scaled(w, h);
    Stretch32(&scaled, &source, 0, 0, w, h, StretchAverage, nullptr);
    thumbnail->Resize(kThumbSide, kThumbSide);
    thumbnail->Fill(TBpp32{0, 0, 0, 0});
    // A fitted size of 50 x 25 lands at x = 0, y = 25 - 12 = 13, and its frame runs to x2 = 49, y2
    // = 37.
    const int x = kThumbSide / 2 - w / 2, y = kThumbSide / 2 - h / 2;
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    thumbnail->Blt(&info, x, y, &scaled);
    const int x2 = x + std::max(w - 1, 1), y2 = y + std::max(h - 1, 1);
    const TBpp32 black{0, 0, 0, 255};
    DrawLine(thumbnail, x, y, x2, y, black, 128);
    DrawLine(thumbnail, x, y2, x2, y2, black, 128);
    // The sides leave out the corner pixels, which the half-opaque black would otherwise darken
    // twice.
    DrawLine(thumbnail, x, y + 1, x, y2 - 1, black, 128);
    DrawLine(thumbnail, x2, y + 1, x2, y2 - 1, black, 128);
}

void MakeLoop(const CImage32& source, CImage32* loop) {
    loop->Resize(kLoopWidth, kLoopHeight);
    loop->Fill(TBpp32{0, 0, 0, 0});
    CMangaTextureView::GetLoopImg(loop, &source);
}

bool CreateThumb(const CImage32& source, CImage32* thumbnail, const std::filesystem::path& path) {
    MakeThumb(source, thumbnail);
    return SavePng32(path, thumbnail, nullptr, nullptr);
}

bool CreateLoop(const CImage32& source, CImage32* loop, const std::filesystem::path& path) {
    MakeLoop(source, loop);
    return SavePng32(path, loop, nullptr, nullptr);
}

} // namespace kiln
