#pragma once
// Printing a page as bands of printer pixels. At one to one each 128-row band of the page is
// composited over white and sent as it is; otherwise the whole page is composited once and
// drawn, scaled by the nearest pixel, into bands of the printable width and 256 rows. Bands
// that come out entirely white are never sent, which keeps the spool of a comic page small.
// The compositor and the receiver of bands are interfaces, so the walk is tested without a
// printer.
#include "app/mainwindow/print/print_plan.h"
#include "core/base/progress.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

namespace kiln {

class CMangaEngine;

class CPrintComposer {
public:
    virtual ~CPrintComposer() = default;
    // Page rows band x 128 .. band x 128 + 127 over opaque white, page width x 128.
    virtual bool Band(int band, CImageTile32* dst) = 0;
    // The whole page over transparent.
    virtual bool Page(CImageTile32* dst, TProgressCallback progress) = 0;
};

// A page's composites as printing wants them: the page's colour management applied, layer
// colours and screen tones as the page shows them.
class CPageComposer final : public CPrintComposer {
public:
    CPageComposer(CMangaEngine& page, bool multiThread) : m_page(page), m_multiThread(multiThread) {}
    bool Band(int band, CImageTile32* dst) override;
    bool Page(CImageTile32* dst, TProgressCallback progress) override;

private:
    CMangaEngine& m_page;
    bool m_multiThread;
};

class CPrintBandSink {
public:
    virtual ~CPrintBandSink() = default;
    // The band's pixels (opaque) at printer pixel (x, y) from the printable area's corner.
    virtual void Put(const CImage32& band, int x, int y) = 0;
};

// Rows of one band in each path.
constexpr int kPrintBandRows = 128;
constexpr int kPrintScaledBandRows = 256;

// Sends the page's non-white bands; each sent band is reported to progress as a count. False
// when a composite or a band bitmap could not be had: the scaled path has then sent nothing,
// the one-to-one path the bands before the one that failed.
bool PrintBands(const TPrintPlan& plan, CPrintComposer& composer, CPrintBandSink& sink,
                TProgressCallback progress);

} // namespace kiln
