/*
 * Turns the two size forms' optional answers into the commands' convention of a bool with output
 * pointers. An empty answer becomes false.
 */
#include "app/mainwindow/dialogs/page_size_dialogs.h"

#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_canvas_size.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/view/draw_mipmap.h"

namespace kiln {

bool CPageSizeDialogs::AskImageSize(const CMangaEngine& page, double* width, double* height,
                                    std::string* dpi) {
    const std::optional<TCanvasResoAnswer> answer =
        m_dialogs.FormCanvasReso().AskImageSize(page.width, page.height, page.Dpi());
    // On false the outputs are left untouched, so the caller's values survive a cancelled dialog.
    if (!answer) return false;
    *width = answer->width;
    *height = answer->height;
    *dpi = unicode_to_utf8(answer->dpiText);
    return true;
}

bool CPageSizeDialogs::AskCanvasSize(CMangaEngine& page, double* width, double* height, int* anchor,
                                     bool* crop) {
    // The preview is drawn into a small image fitted to the page's proportions by
    // CanvasThumbnailSize, before the dialog opens.
    const NRECT size = CanvasThumbnailSize(page.width, page.height);
    CImage32 thumbnail;
    // Without a thumbnail the preview shows the canvas over grey alone.
    if (thumbnail.Resize(size.width, size.height)) DrawThumbnail(&page, &thumbnail);
    const std::optional<TCanvasSizeAnswer> answer =
        m_dialogs.FormCanvasSize().AskCanvasSize(page.width, page.height, page.Dpi(), thumbnail);
    // As with the image size, the four outputs are written together or not at all.
    if (!answer) return false;
    *width = answer->width;
    *height = answer->height;
    *anchor = answer->anchor;
    *crop = answer->crop;
    return true;
}

} // namespace kiln
