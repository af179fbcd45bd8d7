#include "app/mainwindow/print/print_document.h"

#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/image/memory_warning.h"
#include "platform/print_out_info.h"

#include <QPainter>
#include <QPrinter>

#include <optional>

namespace kiln {

namespace {

// Bands drawn onto the printer's device, pixel for pixel, with the origin at the printable
// area's corner. A job of its own is begun at the first band.
class CPrinterSink final : public CPrintBandSink {
public:
    CPrinterSink(QPrinter* printer, QPainter* job) : m_printer(printer), m_painter(job) {
        if (m_painter) Prepare();
    }
    ~CPrinterSink() override {
        if (m_own)
            m_own->end();
        else if (m_painter)
            m_painter->restore();
    }
    // False when the printer refused to begin the job.
    bool Begin() {
        if (m_painter) return true;
        m_own.emplace();
        if (!m_own->begin(m_printer)) {
            m_own.reset();
            return false;
        }
        m_painter = &*m_own;
        Prepare();
        return true;
    }
    bool Refused() const { return m_refused; }
    void Put(const CImage32& band, int x, int y) override {
        if (!m_painter && (m_refused || !Begin())) {
            m_refused = true;
            return;
        }
        // Opaque: no soft mask goes with each band.
        const QImage image(reinterpret_cast<const uchar*>(band.PixelAddressNC(0, 0)), band.width, band.height,
                           qsizetype(band.width) * 4, QImage::Format_RGB32);
        m_painter->drawImage(QPoint(x, y), image);
    }

private:
    void Prepare() {
        if (!m_own) m_painter->save();
        m_painter->resetTransform();
        if (m_printer->fullPage()) {
            const QMarginsF margins = m_printer->pageLayout().marginsPixels(m_printer->resolution());
            m_painter->translate(margins.left(), margins.top());
        }
        // Ink lines stay sharp: no lossy compression of the bands.
        m_painter->setRenderHint(QPainter::LosslessImageRendering);
    }

    QPrinter* m_printer;
    QPainter* m_painter;
    std::optional<QPainter> m_own;
    bool m_refused = false;
};

} // namespace

bool PrintComposed(QPrinter* printer, const TPrintPlan& plan, CPrintComposer& composer,
                   TProgressCallback progress, QPainter* job) {
    CPrinterSink sink(printer, job);
    if (!PrintBands(plan, composer, sink, progress)) {
        ShowMemoryWarning(plan.pageWidth, plan.pageHeight);
        return false;
    }
    return !sink.Refused() && sink.Begin();
}

bool PrintDocument_Print(QPrinter* printer, CMangaEngine& page, const CPrintOutInfo& info, int placement,
                         TProgressCallback progress, QPainter* job) {
    const TPrintPlan plan = MakePrintPlan(info, page.width, page.height, page.Dpi(), placement);
    CPageComposer composer(page, NMultiThread());
    return PrintComposed(printer, plan, composer, progress, job);
}

} // namespace kiln
