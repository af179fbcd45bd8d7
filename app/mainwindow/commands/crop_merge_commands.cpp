#include "app/mainwindow/commands/crop_merge_commands.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/canvas_command_frame.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/mainwindow/commands/render_commands.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_ids.h"
#include "core/commands/page_commands.h"
#include "core/control/manga_system.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/text/message_catalogue.h"

namespace kiln {

namespace {

bool HasSelection(CMangaEngine& page) {
    const CMangaSelect* selection = page.ActiveSelect();
    return selection && !selection->m_image.AllocatedRect().IsNull();
}

// The ants stay off while the layers they outline are replaced.
class CAntsPause {
public:
    explicit CAntsPause(CMangaSystem& system) : m_system(system) { m_system.antsEnabled = false; }
    ~CAntsPause() { m_system.antsEnabled = true; }
    CAntsPause(const CAntsPause&) = delete;
    CAntsPause& operator=(const CAntsPause&) = delete;

private:
    CMangaSystem& m_system;
};

} // namespace

void CCropMergeCommands::Register(CCommandRegistry& registry) {
    TCommand crop = Command(kActionEditCrop, this, &CCropMergeCommands::ActionEditCropExecute);
    crop.enabled = [this] {
        CDocument* document = m_shell.ActiveDocument();
        return document && HasSelection(document->Page());
    };
    registry.Add(std::move(crop));
    TCommand merge = Command(kActionEditLayerMerge, this, &CCropMergeCommands::ActionEditLayerMergeExecute);
    merge.enabled = [this] {
        CDocument* document = m_shell.ActiveDocument();
        return document && document->Page().LayerCount() > 1;
    };
    registry.Add(std::move(merge));
}

void CCropMergeCommands::ActionEditCropExecute() {
    EditTrim();
    m_shell.AfterSelectMenu();
}

void CCropMergeCommands::ActionEditLayerMergeExecute() {
    EditLayerCombine();
    m_shell.AfterSelectMenu();
}

void CCropMergeCommands::EditTrim() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document || !HasSelection(document->Page())) return;
    CMangaEngine& page = document->Page();
    const bool remove = ShowDialog(S(MsgTrimQuestion), DT_Information, DB_YesNo) == DA_Yes;
    // The new layers are built aside and the page recorded once they are whole: Cancel leaves the
    // page, its selection and the history as they were.
    CCanvasProgress progress(true);
    CAntsPause ants(m_system);
    const auto record = RecordWhenWhole([&] { return document->History().PushUndoCore(page, "Trimming"); });
    if (document->Run(EventTrim, remove, progress.Callback(), record) == 0) return;
    AfterCanvasEdit(m_shell, *document, true);
}

void CCropMergeCommands::EditLayerCombine() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    CImageTile32 image32;
    CImageTile8 image8;
    // The page keeps its resolution: the picture's is the same.
    int dpi = 0;
    const int depth = m_render.RenderBase(image32, image8, &dpi);
    if (depth == -1) return;
    CMangaEngine& page = document->Page();
    CWaitCursor wait;
    if (!document->History().PushUndoCore(page, "Combine Layers")) return;
    CAntsPause ants(m_system);
    // A page that could not take the picture has already let its layers go: its record stays, so
    // that undo brings them back.
    if (depth == 32)
        page.SetImage(&image32);
    else
        page.SetImage(&image8);
    AfterCanvasEdit(m_shell, *document, false);
}

} // namespace kiln
