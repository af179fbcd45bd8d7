/*
 * Registers a factory that makes a new CMangaView, owned by the caller, on each call.
 */
#include "core/view/manga_view_install.h"

#include "core/control/manga_view_factory.h"
#include "core/view/manga_view.h"

namespace kiln {

void InstallMangaView() {
    SetMangaViewFactory([]() -> std::unique_ptr<CMangaViewBase> { return std::make_unique<CMangaView>(); });
}

} // namespace kiln
