/*
 * Walks a page in horizontal bands from the top down and hands those with something on them to the
 * sink. PrintBands picks the path from the plan: one to one asks the composer for a single band at
 * a time, while the scaled path holds the whole composite and draws it into one reused bitmap.
 * CPageComposer serves both from the page's raster code.
 */
#include "app/mainwindow/print/print_bands.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/raster_fast.h"
#include "core/image/blt_rect.h"
#include "core/image/blt_str_p.h"

namespace kiln {

namespace {

constexpr TBpp32 kPaper = Bpp32(0xFFFFFFFFu);

CRasterizeOption PrintOption(TBpp32 background) {
    CRasterizeOption option;
    option.background = background;
    option.colorManage = true;
    option.folderId = -1;
    return option;
}

void ReportCount(TProgressCallback progress, int count) {
    if (!progress) return;
    CProgressCallbackInfo info;
    info.SetCount(count);
    progress(info);
}

bool PrintOneToOne(const TPrintPlan& plan, CPrintComposer& composer, CPrintBandSink& sink,
                   TProgressCallback progress) {
    CImageTile32 band;
    CImage32 bitmap;
    for (int i = 0; int64_t(i) * kPrintBandRows <= plan.pageHeight; i++) {
        if (!composer.Band(i, &band) || !bitmap.Resize(band.Width(), band.Height())) return false;
        CBltInfo<TBpp32> info;
        info.op = BltCopy;
        BltRect(&info, bitmap, 0, 0, band, 0, 0, band.Width(), band.Height());
        // Skipped before the count is reported, so progress can jump, say from 2 to 5.
        if (bitmap.IsFlat(kPaper)) continue;
        sink.Put(bitmap, plan.x, plan.y + i * kPrintBandRows);
        ReportCount(progress, i + 1);
    }
    return true;
}

bool PrintScaled(const TPrintPlan& plan, CPrintComposer& composer, CPrintBandSink& sink,
                 TProgressCallback progress) {
    CImageTile32 page;
    CImage32 bitmap;
    // Both allocations come before the first Put, so a failure here leaves the sink untouched.
    if (!composer.Page(&page, progress) || !bitmap.Resize(plan.printableWidth, kPrintScaledBandRows))
        return false;
    const double width = plan.pageWidth * plan.scale, height = plan.pageHeight * plan.scale;
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    for (int b = 0; b <= plan.printableHeight / kPrintScaledBandRows; b++) {
        // With plan.y 300 and a height of 500, band 0 (rows 0 to 255) is skipped, bands 1 to 3 are
        // drawn, and band 4 at 1024 is past the end at 800.
        const int top = b * kPrintScaledBandRows;
        // Bands above or below the page stay paper.
        if (top + kPrintScaledBandRows <= plan.y || top >= plan.y + height) continue;
        // The bitmap still holds the previous band, and the composite's transparent parts must
        // show paper.
        bitmap.Fill(kPaper);
        // The page's top is given relative to the band: with plan.y 300, band 1 draws it at 44 and
        // band 2 at -212.
        BltStrP(&info, &bitmap, plan.x, plan.y - top, width, height, page, 0, 0, plan.pageWidth,
                plan.pageHeight);
        if (bitmap.IsFlat(kPaper)) continue;
        sink.Put(bitmap, 0, top);
        ReportCount(progress, b);
    }
    return true;
}

} // namespace

bool CPageComposer::Band(int band, CImageTile32* dst) {
    CRasterizeOption option = PrintOption(kPaper);
    return m_page.rasterPart->RasterizePrint(dst, band, &option);
}

bool CPageComposer::Page(CImageTile32* dst, TProgressCallback progress) {
    CRasterizeOption option = PrintOption(TBpp32{});
    if (!dst->Resize(m_page.width, m_page.height)) return false;
    if (m_multiThread) return RasterizeFast(dst, nullptr, &m_page, &option, progress);
    return m_page.rasterPart->Rasterize(dst, &option, 0, m_page.height, progress);
}

bool PrintBands(const TPrintPlan& plan, CPrintComposer& composer, CPrintBandSink& sink,
                TProgressCallback progress) {
    // No printable area counts as success with nothing sent, on either path.
    if (plan.printableWidth <= 0 || plan.printableHeight <= 0) return true;
    return plan.oneToOne ? PrintOneToOne(plan, composer, sink, progress)
                         : PrintScaled(plan, composer, sink, progress);
}

} // namespace kiln
