/*
 * Exports project pages as PSD, PNG or JPEG files. ExportedPages turns a range of page numbers
 * into list indexes, and ExportEachPage loads those pages one at a time and hands them to a writer
 * such as WritePSDPage or WriteWebPage. Both writers flatten through FlattenExportPage, so
 * background and look options act alike in either format. Page numbers name files and fill
 * reports, while indexes address the page list; the two differ by project.begin.
 */
#include "core/project/project_export.h"

#include "core/base/path_text.h"
#include "core/base/rect_fit.h"
#include "core/base/units.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/raster_fast.h"
#include "core/fileio/jpeg_save.h"
#include "core/fileio/psd_resources.h"
#include "core/fileio/psd_save.h"
#include "core/fileio/wqm_open.h"
#include "core/geometry/stretch_tile.h"
#include "core/image/blt_rect.h"
#include "core/image/png_save.h"
#include "core/panelviews/pattern_files.h"
#include "core/project/manga_project_view.h"
#include "core/view/draw_mipmap.h"

#include <algorithm>
#include <system_error>

namespace kiln {

namespace {

constexpr int kThumbBox = 112;
constexpr int kJpegQuality = 95;

TBpp32 ExportBackground(const CMangaEngine& page) {
    // A page with checkerBG set goes out on opaque white instead of its own background colour.
    return page.checkerBG ? Bpp32(0xFFFFFFFFu) : page.bgColor;
}

// Copies the whole of src to (dx, dy). The offsets turn negative when a cut is smaller than the
// page, so this relies on BltRect clipping.
template <class Tile> bool Blt(Tile& dst, int dx, int dy, Tile& src) {
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltCopy;
    return BltRect(&info, dst, dx, dy, src, 0, 0, src.Width(), src.Height());
}

template <class Tile> bool Fit(Tile& image, int width, int height) {
    Tile fitted;
    if (!fitted.Resize(width, height)) return false;
    bool made;
    if constexpr (std::is_same_v<Tile, CImageTile32>)
        made = Stretch32Tile(&fitted, &image, 0, 0, width, height, StretchAverage, nullptr);
    else
        made = Stretch8Tile(&fitted, &image, 0, 0, width, height, StretchAverage, nullptr);
    // Swapped even when the stretch failed, so after false the image must not be used; WebPicture
    // gives up at that point.
    image.Swap(fitted);
    return made;
}

// The page flattened, cut to its frame and fitted into the box, in one tile image.
template <class Tile>
bool WebPicture(CMangaEngine& page, const CMangaPage& info, const TWebExport& options, Tile& out) {
    // Flattening runs at full page size first; cutting and scaling then work on finished pixels,
    // so the frame is measured at the page's own resolution.
    Tile whole;
    bool flat;
    if constexpr (std::is_same_v<Tile, CImageTile32>)
        flat = FlattenExportPage(page, options.look, &whole, nullptr);
    else
        flat = FlattenExportPage(page, options.look, nullptr, &whole);
    if (!flat) return false;
    int cutW = 0, cutH = 0, factor = 1;
    WebCutSize(info, page.Dpi(), page.width, page.height, options.cut, &cutW, &cutH, &factor);
    if (cutW != page.width || cutH != page.height) {
        // A frame beyond the page shows paper where the page does not reach: no ink in grey, the
        // page's background in colour (a JPEG would turn transparent pixels black).
        Tile cut;
        // A grey cut gets no Fill, so its no-ink margin depends on Resize giving cleared pixels.
        if (!cut.Resize(cutW, cutH)) return false;
        if constexpr (std::is_same_v<Tile, CImageTile32>) cut.Fill(ExportBackground(page));
        // Puts the page's centre on the cut's centre: a cut 800 wide from a page 1000 wide starts
        // at 400 - 500 = -100.
        if (!Blt(cut, cutW / 2 - page.width / 2, cutH / 2 - page.height / 2, whole)) return false;
        whole.Swap(cut);
    }
    TWebExport boxed = options;
    // An open guide yields two pages side by side, so the box doubles in width only: 800 x 1200
    // becomes 1600 x 1200 and each page keeps roughly its single-page scale.
    boxed.width = options.width * factor;
    int w = 0, h = 0;
    WebExportSize(boxed, whole.Width(), whole.Height(), &w, &h);
    if (!Fit(whole, w, h)) return false;
    out.Swap(whole);
    return true;
}

} // namespace

// Pads to three digits, or four on request: 7 gives 007 or 0007, 42 gives 042 or 0042. Longer
// numbers stay whole, so 1234 is not shortened.
std::wstring ExportName(int n, bool fourDigits) {
    std::wstring name = std::to_wstring(n);
    if (n <= 9) name.insert(0, L"0");
    if (n < 100) name.insert(0, L"0");
    if (fourDigits && n < 1000) name.insert(0, L"0");
    return name;
}

// Both first and last are page numbers and inclusive. With begin 5 and three pages, the range 6 to
// 9 yields indexes 1 and 2; numbers outside the project are passed over.
std::vector<int> ExportedPages(const CMangaProjectView& project, int first, int last, bool withEmpty) {
    std::vector<int> indexes;
    for (int number = first; number <= last; ++number) {
        const int index = number - project.begin;
        if (index < 0 || index >= project.Count()) continue;
        const int partner = project.NeighborIndex(index);
        // The partner's spread document already holds this page, so exporting it too would give
        // the opening twice. This applies even when empty pages are wanted.
        if (partner != -1 && project.pages[size_t(partner)].spread) continue;
        if (!project.pages[size_t(index)].Exists() && !withEmpty) continue;
        indexes.push_back(index);
    }
    return indexes;
}

// Tests the numbers of the whole project, not just a chosen range, so it can report a file that a
// partial export would leave alone. Extensions are appended as given and must bring their dot. A
// file system error counts as not existing.
bool AnyExportFileExists(const CMangaProjectView& project, const std::filesystem::path& folder,
                         bool fourDigits, const std::vector<std::wstring>& extensions) {
    std::error_code error;
    for (int number = project.begin; number < project.begin + project.Count(); ++number)
        for (const std::wstring& extension : extensions)
            if (std::filesystem::exists(folder / WidePath(ExportName(number, fourDigits) + extension), error))
                return true;
    return false;
}

bool LoadExportPage(const CMangaProjectView& project, const CMangaPage& page, const CFontList* fonts,
                    CMangaEngine* document) {
    // An empty slot becomes a blank document of the project's size and resolution, so it can go
    // through the same writers as a stored page.
    if (!page.Exists()) {
        if (!document->Initialize(project.PixelWidth(), project.PixelHeight(), Layer1bpp)) return false;
        document->SetDpi(project.dpi);
        return true;
    }
    // Lower-cased first, so a file name ending in .WQM is accepted as well.
    const std::wstring extension = LowerExtension(WidePath(page.filename));
    // A page stored in another format is not one we can flatten: it counts as unreadable rather
    // than going out as a blank picture under the page's number.
    if (extension != L".wqm") return false;
    CWQDOpenInfo info;
    return OpenWQMProject(document, WidePath(ProjectPagePath(project.projectPath, page.filename)), fonts,
                          &info, nullptr);
}

// Renders into whichever destination is given; a null one is skipped. The destination is resized
// to the page first, so the caller can pass an empty image.
bool FlattenExportPage(CMangaEngine& page, const TExportLook& look, CImageTile32* dst32, CImageTile8* dst8) {
    CRasterizeOption option;
    option.background = ExportBackground(page);
    option.ignoreColor = look.forceBlackWhite;
    option.halftoneGray = look.ignoreHalftone;
    option.noText = look.noText;
    option.folderId = -1;
    if (dst32 && !dst32->Resize(page.width, page.height)) return false;
    if (dst8 && !dst8->Resize(page.width, page.height)) return false;
    return RasterizeFast(dst32, dst8, &page, &option, nullptr);
}

bool WritePSDPage(CMangaEngine& page, const TPSDExport& options, const std::filesystem::path& path) {
    const NRECT box = FitRect(kThumbBox, kThumbBox, page.width, page.height);
    CImage32 thumbnail;
    // Keeps very narrow pages valid: a page of 10 x 20000 fitted into 112 would be about 0.06
    // pixels wide and is raised to 1.
    if (!thumbnail.Resize(std::max(1, box.width), std::max(1, box.height))) return false;
    DrawThumbnail(&page, &thumbnail);
    CImageTile32 image32;
    CImageTile8 image8;
    // Any depth other than 8 is written as 32-bit colour.
    const bool grey = options.depth == 8;
    if (!FlattenExportPage(page, options.look, grey ? nullptr : &image32, grey ? &image8 : nullptr))
        return false;
    // The PSD writer takes a document, not an image, so the flattened picture is wrapped in a
    // temporary one that carries the page's resolution and is released on return.
    std::unique_ptr<CMangaEngine> flat =
        AM()->CreateCore(grey ? nullptr : &image32, grey ? &image8 : nullptr, nullptr, page.Dpi());
    if (!flat) return false;
    CSavePSDInfo info;
    info.compress = options.compress;
    return SavePSD(path, flat.get(), info, &thumbnail, SaveJpegCallback, nullptr);
}

void WebExportSize(const TWebExport& options, int w, int h, int* outW, int* outH) {
    // The floor of 1 below keeps an extreme page shape from giving an empty image, which Fit could
    // not scale to.
    const NRECT fit = FitRect(options.width, options.height, w, h);
    *outW = std::max(1, fit.width);
    *outH = std::max(1, fit.height);
}

void WebCutSize(const CMangaPage& info, int dpi, int w, int h, bool cut, int* cutW, int* cutH,
                int* boxFactor) {
    *cutW = w;
    *cutH = h;
    *boxFactor = 1;
    // The outputs already hold the uncut size and factor 1, so the early returns leave a usable
    // result.
    if (!cut || !info.hasComicGuide) return;
    const TComicTemplate& guide = info.comicGuide;
    // An open guide spans both frames and the gap between them: widths of 15 cm and a gap of 1 cm
    // make 31 cm, about 3100 pixels at 254 dpi.
    const double width = guide.m_open ? 2.0 * guide.m_outerWidth + guide.m_cutSize : guide.m_outerWidth;
    // A frame no page can hold keeps the page as it is.
    const double cw = Cm2Pixel(width, dpi), ch = Cm2Pixel(guide.m_outerHeight, dpi);
    // Written as a negated test so that a NaN size, for which every comparison is false, is also
    // refused; it keeps the casts to int in range too.
    if (!(cw >= 1.0 && ch >= 1.0 && cw <= 32760.0 && ch <= 32760.0)) return;
    *cutW = int(cw);
    *cutH = int(ch);
    *boxFactor = guide.m_open ? 2 : 1;
}

bool WriteWebPage(CMangaEngine& page, const CMangaPage& info, const TWebExport& options,
                  const std::filesystem::path& path) {
    // Grey pictures go out as PNG whatever options.jpeg says.
    if (options.depth == 8) {
        CImageTile8 picture;
        return WebPicture(page, info, options, picture) && SavePng8(path, &picture, nullptr);
    }
    CImageTile32 picture;
    if (!WebPicture(page, info, options, picture)) return false;
    if (!options.jpeg) return SavePng32(path, &picture, nullptr, nullptr);
    // SaveJpeg takes a plain image, so the tiles are copied into one first.
    CImage32 plain;
    if (!plain.Resize(picture.Width(), picture.Height())) return false;
    CBltInfo<TBpp32> copy;
    copy.op = BltCopy;
    BltRect(&copy, plain, 0, 0, picture, 0, 0, picture.Width(), picture.Height());
    return SaveJpeg(&plain, path, kJpegQuality);
}

// The indexes must lie inside the project, as those from ExportedPages do, because the page list
// is read without a check. A page that fails is noted by its page number and the run goes on, so
// one bad document does not cost the others.
TExportReport ExportEachPage(const CMangaProjectView& project, const std::vector<int>& indexes,
                             const CFontList* fonts, const TExportPageMaker& make,
                             const TExportPageWriter& write, TProgressCallback progress) {
    TExportReport report;
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (progress) {
            CProgressCallbackInfo step;
            step.SetStep(int(i), int(indexes.size()));
            // Asked before each page, so cancelling stops between pages and those already written
            // stay on disk.
            if (!progress(step)) {
                report.cancelled = true;
                break;
            }
        }
        const int index = indexes[i];
        const int number = project.begin + index;
        // A new document for every page keeps one page's contents out of the next and frees each
        // before another is loaded.
        std::unique_ptr<CMangaEngine> page = make();
        if (!page || !LoadExportPage(project, project.pages[size_t(index)], fonts, page.get())) {
            report.unread.push_back(number);
            continue;
        }
        if (!write(*page, index)) report.unwritten.push_back(number);
    }
    return report;
}

} // namespace kiln
