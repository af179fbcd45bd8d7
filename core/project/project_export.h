#pragma once
// Writing a project's pages out as numbered flat pictures ("0001.psd", "0001.png", "0001.jpg")
// and handing them one by one to a printer. Each page is read into a temporary page that is never
// shown, given its page numbers when asked, flattened and written; only that page and its flat
// copy are held at a time. Pages that cannot be read or written are collected by their numbers,
// the others are still written.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CFontList;
class CMangaEngine;
class CMangaPage;
class CMangaProjectView;

// The file stem of page number n: at least three digits, or four when asked.
std::wstring ExportName(int n, bool fourDigits);

// The indexes of the pages numbered first..last that get a file: the partner of a spread is
// left out (the spread's document holds it), and so is a page without a document unless empty
// pages are wanted.
std::vector<int> ExportedPages(const CMangaProjectView& project, int first, int last, bool withEmpty);

// Whether the file of any page number of the project, in or out of the range to write, already
// exists in the folder with one of the extensions (".png").
bool AnyExportFileExists(const CMangaProjectView& project, const std::filesystem::path& folder,
                         bool fourDigits, const std::vector<std::wstring>& extensions);

// Reads page's document into document (a fresh page). A page without a document becomes a blank
// 1-bit page of the project's size and resolution. False for a document that cannot be read, a ".wqm" or not.
bool LoadExportPage(const CMangaProjectView& project, const CMangaPage& page, const CFontList* fonts,
                    CMangaEngine* document);

// How the pages are flattened.
struct TExportLook {
    // 1- and 8-bit layers in black or white by the luma of their colour.
    bool forceBlackWhite = false;
    // Screen tones as their grey density.
    bool ignoreHalftone = false;
    bool noText = false;
};

// The whole page over its background (white while it shows the checker) into dst32 or dst8,
// whichever is given; false when memory ran out.
bool FlattenExportPage(CMangaEngine& page, const TExportLook& look, CImageTile32* dst32, CImageTile8* dst8);

struct TPSDExport {
    TExportLook look;
    bool compress = true;
    // 8 (grey) or 32.
    int depth = 8;
};

// One flattened layer with a thumbnail within 112 x 112.
bool WritePSDPage(CMangaEngine& page, const TPSDExport& options, const std::filesystem::path& path);

struct TWebExport {
    TExportLook look;
    // The box each page is fitted within, 1..5000 a side (a spread gets twice the width).
    int width = 512;
    int height = 512;
    // 8 (grey PNG) or 32 (colour PNG, or JPEG).
    int depth = 8;
    bool jpeg = false;
    // Cut to the finished frame of a page with one comic guide.
    bool cut = false;
};

// The size a picture of w x h gets in the box.
void WebExportSize(const TWebExport& options, int w, int h, int* outW, int* outH);
// The picture the page becomes before it is fitted: its finished frame, centred on the page,
// when it is cut (wider for a spread, whose box doubles: *boxFactor 2), else the whole page.
void WebCutSize(const CMangaPage& info, int dpi, int w, int h, bool cut, int* cutW, int* cutH,
                int* boxFactor);
bool WriteWebPage(CMangaEngine& page, const CMangaPage& info, const TWebExport& options,
                  const std::filesystem::path& path);

// What went wrong, by page number.
struct TExportReport {
    std::vector<int> unread;
    std::vector<int> unwritten;
    bool cancelled = false;
};

// Writes one loaded page (index into the project); false when it could not be written.
using TExportPageWriter = std::function<bool(CMangaEngine& page, int index)>;
using TExportPageMaker = std::function<std::unique_ptr<CMangaEngine>()>;

// The pages in order, each made by make, loaded, written and freed before the next. A step
// report goes to progress before each page; a false answer stops before that page.
TExportReport ExportEachPage(const CMangaProjectView& project, const std::vector<int>& indexes,
                             const CFontList* fonts, const TExportPageMaker& make,
                             const TExportPageWriter& write, TProgressCallback progress);

} // namespace kiln
