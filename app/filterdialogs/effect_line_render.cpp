/*
 * Runs a dialog's generator in two ways, both by filling a job, seeding the random generator and
 * calling the source's Draw. The preview draws in the layer's colour into the view's work image,
 * which is first restored from the layer. OK draws plain coverage into an image of its own and
 * changes the layer only afterwards, through a fill that suits the layer type. So a cancelled run
 * has nothing to undo.
 */
#include "app/filterdialogs/effect_line_render.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_target.h"
#include "core/base/random.h"
#include "core/base/ui_services.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/filter_line_base.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"

namespace kiln {

namespace {

// Screen ruling of speed lines on 1-bit layers, lines per inch.
constexpr int kScreenLines = 70;

NRECT PageRect(const CMangaEngine& page) {
    return NRECT(0, 0, page.width, page.height);
}

// The part of the page the window shows.
NRECT ShownPart(CDocument& document) {
    return document.View().ShownClient();
}

} // namespace

void TEffectLineJob::Setup(CFilterLineBase& line) const {
    line.clip = clip;
    line.mask = mask;
    line.ofsX = ofsX;
    line.ofsY = ofsY;
    line.lineMode = lineMode;
    line.oversample = oversample;
    line.callback = callback;
    line.stopped = stopped;
    // Only ever switches anti-aliasing on; without forceAA the setting already in the generator
    // stands.
    if (forceAA) line.aa = true;
}

CImageTile8* EffectLineMask(CMangaEngine& page) {
    CMangaSelect* select = page.ActiveSelect();
    // A selection without content counts as none, so the lines then cover the whole page. The
    // pointer refers to the page's own mask and is not the caller's to free.
    return select && SelectHasContent(select->m_image) ? &select->m_image : nullptr;
}

// The halves are whole pixels: a page 101 wide gives a centre at 50.
void EffectLineCentre(CMangaEngine& page, double* cx, double* cy) {
    const CImageTile8* mask = EffectLineMask(page);
    const NRECT r = mask ? mask->AllocatedRectDetail() : PageRect(page);
    *cx = r.x + r.width / 2;
    *cy = r.y + r.height / 2;
}

void EffectLinePreview(const CFilterTarget& target, const CMangaControl& control, CEffectLineSource& source,
                       bool fast, bool lineMode) {
    CDocument& document = target.Document();
    CMangaViewFilter& view = document.ViewFilter();
    // The work image back as the layer shows, without the last preview's lines.
    view.WorkUpdate(32);
    CMangaEngine& page = document.Page();
    // A fast preview runs while the user drags, so it leaves the cursor alone. The same test at
    // the end pairs this with EndWaitCursor, so no return may come between them.
    const TCursor cursor = fast ? TCursor{} : BeginWaitCursor();
    TEffectLineJob job;
    job.ref = PageRect(page);
    job.mask = EffectLineMask(page);
    job.clip = ShownPart(document);
    job.scale = view.PreviewScale();
    job.lineMode = lineMode;
    if (const CMangaLayer* layer = page.ActiveLayer()) {
        job.ofsX = layer->OfsX();
        job.ofsY = layer->OfsY();
        // Sets one destination with its matching colour; for other layer types all stay null and
        // nothing is drawn.
        switch (layer->type) {
        case Layer32bpp:
            job.dst32 = &view.work32;
            job.color32 = control.Color();
            break;
        case Layer8bpp:
            job.dst8 = &view.work8;
            job.color8 = control.Color8();
            break;
        case Layer1bpp:
            // Below full size the work image holds the 1-bit layer's coverage.
            if (job.scale < 1.0) {
                // At a scale of 0.5 the lines go into work8 with the 8-bit colour, at 1.0 into
                // work1.
                job.dst8 = &view.work8;
                job.color8 = control.Color8();
            } else {
                job.dst1 = &view.work1;
                job.color1 = control.Color1();
            }
            break;
        default:
            break;
        }
    }
    // Seeding right before each Draw repeats the same random sequence, so the lines keep their
    // places between previews with the same settings instead of jumping.
    NSrand(source.Seed());
    if (job.dst32 || job.dst8 || job.dst1) source.Draw(job);
    // Needed even when nothing was drawn, since WorkUpdate has already taken the former lines out
    // of the work image.
    document.UpdateViewDirty();
    if (!fast) EndWaitCursor(cursor);
}

void EffectLineApply(const CFilterTarget& target, const CMangaControl& control, CEffectLineSource& source,
                     const std::string& label, bool screened) {
    CDocument& document = target.Document();
    CMangaEngine& page = document.Page();
    CMangaLayer* layer = page.ActiveLayer();
    if (!layer) return;
    // From here on every way out has to call AfterProgress; the return for a missing layer comes
    // before it.
    BeforeProgress(true);
    const bool raster = layer->type == Layer32bpp || layer->type == Layer8bpp || layer->type == Layer1bpp;
    CImageTile8 coverage;
    NRECT changed;
    if (raster && coverage.Resize(page.width, page.height)) {
        // Scale and offsets keep their defaults of 1 and 0, because the coverage has the page's
        // size and coordinates and not the layer's.
        TEffectLineJob job;
        job.ref = PageRect(page);
        job.mask = EffectLineMask(page);
        // The clip is the selection's bounds and not the window as in the preview, because OK must
        // also draw what is scrolled out of view.
        if (job.mask) job.clip = job.mask->AllocatedRectDetail();
        job.callback = MangaCallback();
        job.oversample = true;
        job.dst8 = &coverage;
        // Full coverage; the real colour comes in with the fill below.
        job.color8 = TBpp8{255};
        screened = screened && layer->type == Layer1bpp;
        // The screen needs the soft edges and fading ends in the coverage.
        job.forceAA = screened;
        bool stopped = false;
        job.stopped = &stopped;
        NSrand(source.Seed());
        source.Draw(job);
        // Only the local coverage has been drawn so far, so leaving here drops it before any fill
        // or undo record and skips LayerEdit.
        if (stopped) {
            AfterProgress();
            return;
        }
        // The fill changes the layer itself, so Cancel is switched off before it starts.
        DisableCancelProgress();
        const TBpp32 colour = control.Color();
        CMangaUndo* undo = &document.History();
        // Each fill takes the same coverage and returns the rectangle it changed, which LayerEdit
        // receives below. With another layer type the rectangle keeps its default.
        switch (layer->type) {
        case Layer32bpp:
            changed = CMangaAfter::Fill32_(colour, coverage, &page, undo, label);
            break;
        case Layer8bpp:
            changed = CMangaAfter::Fill8_(colour, coverage, &page, undo, label);
            break;
        case Layer1bpp:
            changed = screened ? CMangaAfter::Fill1HT_(colour, coverage, kScreenLines, page.Dpi(), &page,
                                                       undo, label)
                               : CMangaAfter::Fill1_(colour, coverage, &page, undo, label);
            break;
        default:
            break;
        }
    }
    // Also after nothing changed: page and layer count as edited.
    CMangaAfter::LayerEdit(&document.View(), layer, changed.x, changed.y, changed.width, changed.height);
    AfterProgress();
}

} // namespace kiln
