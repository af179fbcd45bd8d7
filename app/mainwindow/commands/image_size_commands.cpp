/*
 * Changes the active page's pixel size, resolution or canvas from what the artist enters in two
 * modal dialogs. Each command gets its document through DocumentToChange, asks its dialog, turns
 * the raw doubles into limited whole pixels, confirms growth and only then touches the page. The
 * engine builds the new page aside and calls back to record the undo step once it is whole, so a
 * stopped operation leaves both page and history alone. Refreshing the windows comes last, after
 * success.
 */
#include "app/mainwindow/commands/image_size_commands.h"

#include "app/document/debug_log.h"
#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/canvas_command_frame.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/mainwindow/open/open_road.h"
#include "app/projects/canvas_reso_model.h"
#include "app/projects/form_dither.h"
#include "core/base/system_dialogs.h"
#include "core/base/text_convert.h"
#include "core/commands/command_ids.h"
#include "core/control/wait_cursor.h"
#include "core/engine/force_resolution.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/text/message_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

// A NaN counts as 1, and 1000.5 becomes 1001. The clamp deliberately lets through one step past
// the upper limit, leaving the real limiting to ForceResolution.
int DialogPixels(double pixels) {
    // Past the limits either way before the conversion, so that no double overflows an int.
    int value = std::isnan(pixels) ? 1 : int(std::clamp(std::round(pixels), -1.0, double(kMaxPageSide) + 1));
    // ForceResolution adjusts a pair of sides; only one is wanted here, so the other is given a
    // harmless 1.
    int unused = 1;
    ForceResolution(value, unused);
    return value;
}

int DialogDpi(const std::string& text) {
    return ConversionDpi(utf8_to_unicode(text));
}

bool ConfirmExpand(const CMangaEngine& page, int width, int height) {
    // Areas are compared, not sides: going from 1000 x 1000 to 2000 x 500 gains no pixels and
    // passes without a question. The products are 64-bit because two int sides multiplied can
    // overflow an int.
    if (int64_t{width} * height <= int64_t{page.width} * page.height) return true;
    const std::wstring text = S(MsgExpandQuestion) + L"\n\n" + std::to_wstring(width) + L" px * " +
                              std::to_wstring(height) + L" px";
    return ShowDialog(text, DT_Information, DB_OKCancel) == DA_OK;
}

void CImageSizeCommands::Register(CCommandRegistry& registry) {
    // Looks at the pointer when called, so SetDialogs may come after Register; both rows hold a
    // copy of this test.
    const auto withDialogs = [this] { return m_dialogs != nullptr; };
    TCommand resample = Command(kActionEditResample, this, &CImageSizeCommands::ActionEditResampleExecute);
    resample.enabled = withDialogs;
    registry.Add(std::move(resample));
    TCommand resize = Command(kActionEditResize, this, &CImageSizeCommands::ActionEditResizeExecute);
    resize.enabled = withDialogs;
    registry.Add(std::move(resize));
}

void CImageSizeCommands::ActionEditResampleExecute() {
    EditResample();
    m_shell.AfterSelectMenu();
}

void CImageSizeCommands::ActionEditResizeExecute() {
    EditResize();
    m_shell.AfterSelectMenu();
}

void CImageSizeCommands::EditResample() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document || !m_dialogs) return;
    CMangaEngine& page = document->Page();
    CMangaUndo& history = document->History();
    CDebugLog& log = m_shell.Host().status.DebugLog();
    double chosenWidth = page.width, chosenHeight = page.height;
    std::string dpiText;
    if (!m_dialogs->AskImageSize(page, &chosenWidth, &chosenHeight, &dpiText)) return;
    const int dpi = DialogDpi(dpiText), oldDpi = page.Dpi();
    const int width = DialogPixels(chosenWidth), height = DialogPixels(chosenHeight);
    // An unchanged size never brings up the question. A declined one only makes this false, so a
    // changed resolution is still applied by the branch below, without scaling.
    const bool resize = (width != page.width || height != page.height) && ConfirmExpand(page, width, height);
    if (resize) {
        // Text is drawn again at the new resolution while the new page is built aside; the record,
        // made once it is whole, keeps the old one.
        page.SetDpi(dpi);
        bool scaled = false;
        {
            CCanvasProgress progress(true);
            log.BeginProc();
            // The callback runs with the page already at the new resolution, so it puts the old
            // one back just for the record. Going from 350 to 600, the page is built at 600,
            // recorded at 350 and set to 600 again, whether or not the record was made.
            scaled = page.Resample(width, height, progress.Callback(), RecordWhenWhole([&] {
                                       page.SetDpi(oldDpi);
                                       const bool pushed = history.PushUndoCore(page, "Resolution");
                                       page.SetDpi(dpi);
                                       return pushed;
                                   }));
            log.EndProc(L"Resolution: ");
            log.PushString(L"");
        }
        // Stopped, the page is as it was, its resolution too; its history never changed.
        if (!scaled) {
            page.SetDpi(oldDpi);
            return;
        }
        AfterCanvasEdit(m_shell, *document, true);
    } else if (dpi != oldDpi) {
        CWaitCursor wait;
        // Text set again in a stand-in face changes pixels that only the whole page restores.
        const bool pushed = m_shell.OpenRoad().LackFont(page) ? history.PushUndoCore(page, "dpi*")
                                                              : history.PushUndoDpi(oldDpi, dpi, "dpi");
        // Without an undo step the change is given up before the page's resolution is touched.
        if (!pushed) return;
        page.SetDpi(dpi);
        page.AfterDpiChanged();
        document->FormResize();
    }
    // Reached by both the scaled page and the one that only changed resolution; the stopped and
    // unrecorded cases have returned above.
    page.Edit();
    m_shell.Host().status.FormUpdate(muUndoList);
    DitherFollowPage(m_system, page.Dpi());
    if (CObjectPanel* objects = m_shell.Panels().FormObject) objects->FormResize();
}

void CImageSizeCommands::EditResize() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document || !m_dialogs) return;
    CMangaEngine& page = document->Page();
    double chosenWidth = page.width, chosenHeight = page.height;
    // The starting anchor is the centre: 4 is row 1, column 1 of the three by three grid counted
    // from 0. Cropping starts switched on.
    int anchor = 4;
    bool crop = true;
    if (!m_dialogs->AskCanvasSize(page, &chosenWidth, &chosenHeight, &anchor, &crop)) return;
    const int width = DialogPixels(chosenWidth), height = DialogPixels(chosenHeight);
    // At an unchanged size there is still work to do when cropping is asked for and pixels lie
    // outside the canvas.
    const bool changed =
        width != page.width || height != page.height || (crop && page.HasOutsideCanvasPixel());
    if (!changed || !ConfirmExpand(page, width, height)) return;
    bool done = false;
    {
        // The inner scope destroys the progress object before the result is handled and the
        // windows are refreshed.
        CCanvasProgress progress(true);
        done = page.Resize(width, height, anchor, crop, progress.Callback(),
                           RecordWhenWhole([&] { return document->History().PushUndoCore(page, "Resize"); }));
    }
    if (!done) return;
    AfterCanvasEdit(m_shell, *document, true);
}

} // namespace kiln
