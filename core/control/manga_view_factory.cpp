/*
 * Holds the one program-wide view factory and makes new views through it, or a CDetachedView while
 * none is set.
 */
#include "core/control/manga_view_factory.h"

#include "core/control/detached_view.h"

namespace kiln {

namespace {

TMangaViewFactory g_factory = nullptr;

} // namespace

void SetMangaViewFactory(TMangaViewFactory factory) {
    g_factory = factory;
}

std::unique_ptr<CMangaViewBase> NewMangaView() {
    return g_factory ? g_factory() : std::make_unique<CDetachedView>();
}

} // namespace kiln
