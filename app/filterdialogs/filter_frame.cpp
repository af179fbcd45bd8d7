/*
 * Carries a filter dialog from its preview to the finished layer. FilterExecute opens the view's
 * work images, shows the dialog and, on OK, passes it to FilterApply, which picks the layer's
 * image by depth and lets ApplyTo prepare, record and write. FilterPreview is what a dialog calls
 * while it is up; it touches only the view's work images, never the layer. Both roads describe the
 * job in a CFilterInfo, and both log their timings.
 */
#include "app/filterdialogs/filter_frame.h"

#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_target.h"
#include "app/filterdialogs/filter_update_bits.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"
#include "core/commands/filter_bracket.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/filter_info.h"
#include "core/filters/filter_info_preview.h"
#include "core/view/manga_view_filter.h"

namespace kiln {

namespace {

// Runs Prepare, the undo record and the write in that order. The write may hold references to info
// and image, as the default Prepare's does, so it has to be called before this function returns
// and must not be stored.
template <class Tile>
void ApplyTo(const CFilterTarget& target, CFilterDialog& dialog, CDocument& document,
             const CMangaLayer& layer, CMangaSelect* select, Tile& image, const wchar_t* depth) {
    CFilterInfo info;
    info.Set(image, layer.OfsX(), layer.OfsY(), select ? &select->m_image : nullptr, MangaCallback());
    target.Status().DebugLog().BeginProc();
    // Without its undo record the filter does not write: the history would not know the change.
    if (const TFilterWrite write = dialog.Prepare(info, image);
        write && document.Run(EventFilterBefore, dialog.UndoLabel())) {
        write();
        document.Run(EventFilterAfter);
    }
    target.Status().DebugLog().EndProc(dialog.TimingName() + L" " + depth + L": ");
}

} // namespace

void FilterExecute(const CFilterTarget& target, CFilterDialog& dialog) {
    CDocument& document = target.Document();
    // The work images are made before the dialog appears, because a dialog may preview from its
    // show event.
    document.ViewFilter().WorkUpdate(32);
    if (dialog.ShowModal()) {
        FilterApply(target, dialog);
        target.Status().FormUpdate(kFilterUpdate);
    }
    document.ViewFilter().WorkClear();
    document.UpdateViewDirty();
}

void FilterApply(const CFilterTarget& target, CFilterDialog& dialog) {
    CDocument& document = target.Document();
    CMangaEngine& page = document.Page();
    CMangaLayer* layer = page.ActiveLayer();
    CMangaSelect* select = page.ActiveSelect();
    // Opened even when the layer turns out to be unsuitable, so that the AfterProgress at the end
    // always has its partner.
    BeforeProgress(dialog.Stoppable());
    const bool bitmap =
        layer && (layer->type == Layer32bpp || layer->type == Layer8bpp || layer->type == Layer1bpp);
    if (bitmap && dialog.Supports(layer->type)) {
        if (layer->type == Layer32bpp)
            ApplyTo(target, dialog, document, *layer, select, layer->img32, L"32");
        else if (layer->type == Layer8bpp)
            ApplyTo(target, dialog, document, *layer, select, layer->img8, L"8");
        else
            ApplyTo(target, dialog, document, *layer, select, layer->img1, L"1");
    }
    AfterProgress();
}

void FilterPreview(const CFilterTarget& target, CFilterDialog& dialog, bool filtered) {
    CDocument& document = target.Document();
    const TCursor cursor = BeginWaitCursor();
    const uint32_t start = NTick();
    CMangaViewFilter& view = document.ViewFilter();
    view.ShownClientFilter();
    const int reach = dialog.PreviewReach(view.PreviewScale());
    NRECT range;
    // A reach of 0 is still a known reach and takes the short restore; only a negative one copies
    // everything again.
    if (reach >= 0) {
        range = view.WorkRestore(reach);
    } else {
        view.WorkUpdate(32);
        range = view.FilterRect();
    }
    const uint32_t copied = NTick();
    CMangaEngine& page = document.Page();
    const CMangaLayer* layer = page.ActiveLayer();
    // With filtered off the restore above and the repaint below still run, which is how switching
    // a preview off brings the plain layer back.
    if (filtered && layer && dialog.Supports(layer->type)) {
        CFilterInfo info;
        int ofsX = 0, ofsY = 0;
        view.MaskOfs(&ofsX, &ofsY);
        SetFilterInfoPreview(&info, range, page.ActiveSelect(), view.PreviewMask(), ofsX, ofsY);
        // A 1-bit layer matches neither branch, so its preview stays unfiltered even if the dialog
        // supports that depth at OK.
        if (layer->type == Layer32bpp)
            dialog.Run(info, view.work32, view.PreviewScale());
        else if (layer->type == Layer8bpp)
            dialog.Run(info, view.work8, view.PreviewScale());
    }
    const uint32_t ran = NTick();
    document.UpdateViewDirty();
    const uint32_t painted = NTick();
    // The differences are unsigned, so they stay right if the counter wraps once between two
    // readings.
    target.Status().DebugLog().PushString(L"[Filter Preview] Work: " + std::to_wstring(copied - start) +
                                          L" [ms] Filter: " + std::to_wstring(ran - copied) +
                                          L" [ms] Update: " + std::to_wstring(painted - ran) + L" [ms]");
    EndWaitCursor(cursor);
}

} // namespace kiln
