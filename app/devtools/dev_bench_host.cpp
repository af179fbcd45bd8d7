/*
 * Wraps a picture in a page from the host's page maker and passes that page to the host for a
 * window.
 */
#include "app/devtools/dev_bench_host.h"

#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"

namespace kiln {
namespace {

// A null page stops here and never reaches the host. Otherwise ownership moves to OpenPage, so the
// caller has nothing to release.
CDocument* Open(CDevBenchHost& host, std::unique_ptr<CMangaEngine> page) {
    return page ? host.OpenPage(std::move(page)) : nullptr;
}

} // namespace

CDocument* OpenPicture(CDevBenchHost& host, CImage32& picture, int dpi) {
    return Open(host, host.Pages().CreateCore(&picture, nullptr, nullptr, dpi));
}

CDocument* OpenPicture(CDevBenchHost& host, CImageTile32& picture, int dpi) {
    return Open(host, host.Pages().CreateCore(&picture, nullptr, nullptr, dpi));
}

CDocument* OpenPicture(CDevBenchHost& host, CImageTile8& picture, int dpi) {
    // An 8-bit picture goes in the second slot, with the 32-bit slot left null.
    return Open(host, host.Pages().CreateCore(nullptr, &picture, nullptr, dpi));
}

CDocument* OpenPicture(CDevBenchHost& host, CImageTile64& picture, int dpi) {
    return Open(host, host.Pages().CreateCore(&picture, dpi));
}

} // namespace kiln
