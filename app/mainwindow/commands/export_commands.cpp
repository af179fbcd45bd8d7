#include "app/mainwindow/commands/export_commands.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/frame_png_export.h"
#include "app/mainwindow/commands/psd_path_dialog.h"
#include "core/base/path_text.h"
#include "core/base/rect_fit.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_ids.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/fileio/psd_save.h"
#include "core/text/own_messages.h"
#include "core/view/draw_mipmap.h"

namespace kiln {

void CExportCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionFileRasterCMYK, this, &CExportCommands::ActionFileRasterCMYKExecute));
    registry.Add(Command(kActionFileSerial, this, &CExportCommands::ActionFileSerialExecute));
}

// The file holds what the CMYK proof shows: without that proof on screen the artist has not seen
// the inks, so the export waits for it.
void CExportCommands::ActionFileRasterCMYKExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    CMangaEngine& page = document->Page();
    CMangaEngineCMS& colors = *page.cmsPart;
    if (!colors.Enabled() || !colors.CMYKSoftProof() || !colors.CanTransformCMYK()) {
        ShowDialog(MainStr(63), DT_Warning, DB_OK);
        return;
    }
    const std::wstring path = AskPsdPath(document->Title());
    if (path.empty()) return;
    const NRECT fit = FitRect(112, 112, page.width, page.height);
    CImage32 thumbnail;
    const bool hasThumbnail = thumbnail.Resize(fit.width, fit.height);
    if (hasThumbnail) DrawThumbnail(&page, &thumbnail);
    CDocumentWindow& progress = document->Window();
    progress.BeforeProgress(false);
    const bool written = SavePSD_CMYK(WidePath(path), &page, {}, hasThumbnail ? &thumbnail : nullptr,
                                      SaveJpegCallback, progress.Progress());
    progress.AfterProgress();
    if (written)
        m_shell.Host().files.AddRecent(path);
    else
        ShowDialog(MainStr(64), DT_Warning, DB_OK);
}

// Every name is checked before the first file is written, so an export never mixes frames of
// two runs; a frame that cannot be written does not keep the others from their files, and is
// named once they are written.
void CExportCommands::ActionFileSerialExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    const std::filesystem::path folder = CFolderDialog().GetPath(OwnStr(OwnChooseFolder));
    if (folder.empty()) return;
    CMangaEngine& page = document->Page();
    const int frames = int(page.animationPart->GetFrameLayerIndex().size());
    if (const std::filesystem::path existing = FirstExistingFramePng(folder, frames); !existing.empty()) {
        ShowDialog(MainStr(45) + L"\n\n" + PathText(existing), DT_Warning, DB_OK);
        return;
    }
    std::vector<std::filesystem::path> failed;
    {
        CWaitCursor wait;
        failed = WriteFramePngs(page, folder);
    }
    if (failed.empty()) return;
    std::wstring text = MainStr(46) + L"\n";
    for (const std::filesystem::path& file : failed) text += L"\n" + PathText(file);
    ShowDialog(text, DT_Warning, DB_OK);
}

} // namespace kiln
