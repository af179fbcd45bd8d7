// The export settings and the page composited for a flat picture.
#include "app/document/doc_export.h"
#include "app/document/doc_save.h"

#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/document/save_option_dialogs.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"

namespace kiln {

bool CDocSave::ExportDialog(int& width, int& height, TExportChoice& choice) {
    ExportSize(m_document.Page(), &width, &height);
    choice.width = width;
    choice.height = height;
    // Neither a quality nor a transparency to choose: nothing to ask.
    if (choice.quality == 0 && !choice.allowAlpha) return true;
    return m_host.dialogs.SaveOptionDialogs().ExportDialog(choice);
}

bool CDocSave::RenderImage(CImage32& image, TExportChoice& choice) {
    int width = 0, height = 0;
    if (!ExportDialog(width, height, choice)) return false;
    CMangaEngine& page = m_document.Page();
    const TCursor previous = BeginWaitCursor();
    bool composited = image.Resize(width, height);
    if (composited) {
        CRasterizeOption option = ExportRasterizeOption(page, choice.alpha);
        Window().BeforeProgress(false);
        composited = page.rasterPart->Rasterize(&image, &option, Window().Progress());
        Window().AfterProgress();
    }
    EndWaitCursor(previous);
    if (!composited) ShowDialog(RasterizeMemoryMessage(width, height), DT_Warning, DB_OK);
    return composited;
}

bool CDocSave::RenderImage(CImageTile32& image, TExportChoice& choice) {
    int width = 0, height = 0;
    if (!ExportDialog(width, height, choice)) return false;
    CMangaEngine& page = m_document.Page();
    CRasterizeOption option = ExportRasterizeOption(page, choice.alpha);
    Window().BeforeProgress(false);
    // The compositor answers false when a tile of the image could not be had: writing what it
    // got would save holes.
    const bool composited = image.Resize(width, height) &&
                            page.rasterPart->Rasterize(&image, &option, 0, height, Window().Progress());
    Window().AfterProgress();
    if (!composited) ShowDialog(RasterizeMemoryMessage(width, height), DT_Warning, DB_OK);
    return composited;
}

} // namespace kiln
