#include "app/filterdialogs/filter_cloud.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"
#include "core/base/tick.h"
#include "core/commands/filter_bracket.h"
#include "core/control/manga_control.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/value_noise.h"

namespace kiln {

namespace {

constexpr int64_t kLargeRange = 2048 * 2048;
constexpr int kMsgLargeRange = 44;

// The layer's own store within the context's range: the whole image, or the selection's cells
// moved into the layer.
template <class Tile> void SetRange(CFilterInfo& info, const Tile& image) {
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    if (!info.mask) return;
    info.rect = info.mask->AllocatedRect();
    info.rect.x -= info.ofsX;
    info.rect.y -= info.ofsY;
}

} // namespace

std::wstring CloudLargeRangeQuestion(int width, int height) {
    if (int64_t(width) * height < kLargeRange) return {};
    return MainStr(kMsgLargeRange) + L"\n\n" + std::to_wstring(width) + L" * " + std::to_wstring(height) +
           L" pixel";
}

void FilterCloudExecute(CDocument& document, const CMangaControl& control, int kind) {
    CMangaEngine& page = document.Page();
    CMangaSelect* select = page.ActiveSelect();
    CMangaLayer* layer = page.ActiveLayer();
    const bool selected = select && !select->m_image.AllocatedRect().IsNull();
    const NRECT area = selected ? select->m_image.AllocatedRectDetail()
                                : NRECT(0, 0, layer ? layer->Width() : 0, layer ? layer->Height() : 0);
    const std::wstring question = CloudLargeRangeQuestion(area.width, area.height);
    if (!question.empty() && ShowDialog(question, DT_Information, DB_OKCancel) != DA_OK) return;

    BeforeProgress(false);
    CFilterInfo info;
    info.callback = MangaCallback();
    info.mask = selected ? &select->m_image : nullptr;
    info.ofsX = layer ? layer->OfsX() : 0;
    info.ofsY = layer ? layer->OfsY() : 0;
    CValueNoiseInfo settings;
    if (kind == CloudKindSand) settings.SetSand();
    settings.seed = NTick();
    SetEventLocked(true);
    // Without its undo record the noise does not run: the history would not know the change.
    if (layer && (layer->type == Layer32bpp || layer->type == Layer8bpp) &&
        document.Run(EventFilterBefore, "Filter (Cloud)")) {
        // A run that cannot have its memory changes nothing; the empty step undoes as nothing.
        if (layer->type == Layer32bpp) {
            SetRange(info, layer->img32);
            ValueNoise32(&info, &layer->img32, control.Color(), control.ColorBG(), settings);
        } else {
            SetRange(info, layer->img8);
            ValueNoise8(&info, &layer->img8, control.Color8(), control.ColorBG8(), settings);
        }
        document.Run(EventFilterAfter);
    }
    SetEventLocked(false);
    AfterProgress();
    document.UpdateView();
}

} // namespace kiln
