/*
 * Fills the active layer with cloud or sand noise in a single run on the document. The area to
 * cover is measured first, and a large one goes ahead only if the user agrees. The settings are
 * then built and passed to the run, which is wrapped in the progress hooks and the event lock.
 */
#include "app/filterdialogs/filter_cloud.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/cloud_layer.h"
#include "core/filters/value_noise.h"

namespace kiln {

namespace {

constexpr int64_t kLargeRange = 2048 * 2048;
constexpr int kMsgLargeRange = 44;

} // namespace

std::wstring CloudLargeRangeQuestion(int width, int height) {
    // Widening one factor first makes the product 64-bit. 2048 * 2048 = 4194304 pixels already
    // asks, while 2048 * 2047 = 4192256 does not.
    if (int64_t(width) * height < kLargeRange) return {};
    return MainStr(kMsgLargeRange) + L"\n\n" + std::to_wstring(width) + L" * " + std::to_wstring(height) +
           L" pixel";
}

void FilterCloudExecute(CDocument& document, const CMangaControl& control, int kind) {
    CMangaEngine& page = document.Page();
    CMangaSelect* select = page.ActiveSelect();
    CMangaLayer* layer = page.ActiveLayer();
    // A selection with no allocated rectangle counts as none, so the whole layer is measured.
    // Without a layer the area is 0 x 0, which asks nothing.
    const bool selected = select && !select->m_image.AllocatedRect().IsNull();
    const NRECT area = selected ? select->m_image.AllocatedRectDetail()
                                : NRECT(0, 0, layer ? layer->Width() : 0, layer ? layer->Height() : 0);
    const std::wstring question = CloudLargeRangeQuestion(area.width, area.height);
    if (!question.empty() && ShowDialog(question, DT_Information, DB_OKCancel) != DA_OK) return;

    CValueNoiseInfo settings;
    if (kind == CloudKindSand) settings.SetSand();
    // Set after the sand preset, so the preset cannot replace the seed.
    settings.seed = NTick();
    // The noise is worked out aside and recorded only once whole: Cancel leaves everything as it was.
    BeforeProgress(true);
    // Lock and progress are undone in reverse order below; a return added in between would leave
    // events locked.
    SetEventLocked(true);
    document.Run(CloudActiveLayer, control, settings, MangaCallback());
    SetEventLocked(false);
    AfterProgress();
    document.UpdateView();
}

} // namespace kiln
