#include "app/mainwindow/commands/filter_commands.h"

#include "app/docwindow/doc_window.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/filter_bracket.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/filters/filter_info.h"

namespace kiln {

void CFilterCommands::FilterMono(int kind) {
    CDocWindow* document = m_shell.ActiveDocument();
    const TMonoFilter filter = kind == 0 ? m_monoY : kind == 1 ? m_monoRGB : nullptr;
    if (!document || !filter) return;
    CMangaEngine& page = document->Page();
    CMangaLayer* layer = page.ActiveLayer();
    CMangaSelect* select = page.ActiveSelect();
    CMangaEvent* event = &document->Dispatcher();
    BeforeProgress(false);
    if (layer && layer->type == Layer32bpp &&
        EventFilterBefore(event, kind == 0 ? "Filter (Mono/Y)" : "Filter (Mono/RGB)")) {
        CFilterInfo info;
        info.Set(layer->img32, layer->OfsX(), layer->OfsY(), select ? &select->m_image : nullptr,
                 MangaCallback());
        filter(&info, &layer->img32);
        EventFilterAfter(event);
    }
    AfterProgress();
    document->FormResize();
}

} // namespace kiln
