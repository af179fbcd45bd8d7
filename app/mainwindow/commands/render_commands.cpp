/*
 * Makes new documents from pictures and flattens pages. RenderBase is the shared half of the two
 * rasterize commands: it asks the options, fills one of the caller's two images and returns the
 * depth that tells which, so callers test for -1 before using either. New documents are built by
 * CreateCore and then handed over to CreateNewChild. All three commands end with AfterSelectMenu,
 * even when nothing was made.
 */
#include "app/mainwindow/commands/render_commands.h"

#include "app/dialogs/form_rasterize_option.h"
#include "app/dialogs/page_color_use.h"
#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/page_render.h"
#include "core/base/clipboard_services.h"
#include "core/base/number_text.h"
#include "core/base/parallel.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/image/memory_warning.h"
#include "core/text/message_catalogue.h"

namespace kiln {

void CRenderCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionFileClipboard, this, &CRenderCommands::ActionFileClipboardExecute));
    registry.Add(Command(kActionFileRasterizeNew, this, &CRenderCommands::ActionFileRasterizeNewExecute));
    registry.Add(Command(kActionFileRasterizeClip, this, &CRenderCommands::ActionFileRasterizeClipExecute));
}

// Another program's picture may carry an alpha it never meant (a screenshot tool's zeros): the
// artist decides. Ours keeps its alpha, which the copy made on purpose.
void CRenderCommands::ActionFileClipboardExecute() {
    CClipboardServices* clipboard = ClipboardServices();
    CImage32 image32;
    CImage8 image8;
    CImage1 image1;
    int depth = 0;
    if (!clipboard || !clipboard->GetClipImage(&image32, &image8, &image1, &depth)) {
        ShowDialog(MainStr(19), DT_Warning, DB_OK);
        m_shell.AfterSelectMenu();
        return;
    }
    // The question comes up only for a 32-bit picture from another program. Any answer but Yes
    // makes the picture opaque: or-ing the mask turns 0x00123456 into 0xFF123456, leaving the
    // colour alone.
    if (depth == 32 && !clipboard->IsLocalClippedBitmap() &&
        ShowDialog(S(MsgKeepOpacity), DT_Information, DB_YesNo) != DA_Yes)
        image32.Filter(FilterOr, Bpp32(0xFF000000u));
    const int dpi = m_system.copyDpi;
    // The depth picks the single image passed on; the other pointers stay null.
    std::unique_ptr<CMangaEngine> page =
        m_pages.CreateCore(depth == 32 ? &image32 : nullptr, depth == 8 ? &image8 : nullptr,
                           depth == 1 ? &image1 : nullptr, dpi);
    if (page && page->ActiveLayer()) page->ActiveLayer()->prop.name = MainStr(18);
    if (!page || !m_shell.CreateNewChild(std::move(page))) {
        // The page may already have been moved into CreateNewChild, so the size for the warning is
        // read from the clipboard image, which is still held here.
        const CImageBase& picture = depth == 32  ? static_cast<const CImageBase&>(image32)
                                    : depth == 8 ? static_cast<const CImageBase&>(image8)
                                                 : image1;
        ShowMemoryWarning(picture.width, picture.height);
    }
    m_shell.Host().active.RefreshAll();
    m_shell.AfterSelectMenu();
}

int CRenderCommands::RenderBase(CImageTile32& image32, CImageTile8& image8, int* dpi) {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return -1;
    CMangaEngine& page = document->Page();
    *dpi = page.Dpi();
    TFormRasterizeOption& dialog = m_shell.Dialogs().FormRasterizeOption();
    TRasterizeChoice choice;
    if (!dialog.AskForPage(PageColorUse(page), &choice)) return -1;
    // A box that is not a number fits nothing: the picture keeps its composited size.
    int number = 0;
    // Only whether both texts parse matters here; the parsed number is thrown away. "abc" as the
    // width turns resizing off even when the height is a valid number.
    if (!ParseInt(dialog.EditWidth->text().toStdString(), number) ||
        !ParseInt(dialog.EditHeight->text().toStdString(), number))
        choice.resize = false;
    CDocumentWindow& progress = document->Window();
    progress.BeforeProgress(false);
    const int depth = RenderPage(page, choice, NMultiThread(), image32, image8, progress.Progress(),
                                 &m_shell.Host().status.DebugLog());
    // Progress ends before the result is looked at, so it is closed on failure too and before the
    // warning appears.
    progress.AfterProgress();
    // A depth of 0 means no picture was made; it is turned into -1 so that callers have a single
    // failure value to test.
    if (depth != 0) return depth;
    ShowMemoryWarning(page.width, page.height);
    return -1;
}

void CRenderCommands::ActionFileRasterizeNewExecute() {
    CImageTile32 image32;
    CImageTile8 image8;
    int dpi = 0;
    const int depth = RenderBase(image32, image8, &dpi);
    if (depth != -1) {
        // The new window becomes the active one: the source's colour management is kept first.
        CMangaEngineCMS colors;
        // The active document needs no null check: any depth other than -1 means RenderBase found
        // one.
        colors.Copy(m_shell.ActiveDocument()->Page().cmsPart.get());
        std::unique_ptr<CMangaEngine> page = m_pages.CreateCore(depth == 32 ? &image32 : nullptr,
                                                                depth == 8 ? &image8 : nullptr, nullptr, dpi);
        // A null page skips CreateNewChild, so a failure of either step ends in the warning below.
        if (CDocument* document = page ? m_shell.CreateNewChild(std::move(page)) : nullptr) {
            document->Page().cmsPart->Copy(&colors);
            document->UpdateView();
        } else {
            // The flattened image gives the size here, since the resize option can make it differ
            // from the page.
            ShowMemoryWarning(depth == 32 ? image32.Width() : image8.Width(),
                              depth == 32 ? image32.Height() : image8.Height());
        }
        m_shell.Host().active.RefreshAll();
    }
    m_shell.AfterSelectMenu();
}

void CRenderCommands::ActionFileRasterizeClipExecute() {
    CImageTile32 image32;
    CImageTile8 image8;
    int dpi = 0;
    const int depth = RenderBase(image32, image8, &dpi);
    // The clipboard is fetched after rendering, so the options dialog appears in any case. The
    // wait cursor lasts for the copy alone and is gone before the menu refresh.
    if (CClipboardServices* clipboard = ClipboardServices(); clipboard && depth != -1) {
        CWaitCursor wait;
        if (depth == 32)
            clipboard->SetClipboard(image32);
        else
            clipboard->SetClipboard(image8);
    }
    m_shell.AfterSelectMenu();
}

} // namespace kiln
