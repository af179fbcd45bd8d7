/*
 * Prepares the shared background colour form and links its colour reports to the active page, then
 * passes running it and reverting it straight on.
 */
#include "app/mainwindow/dialogs/background_color_dialog.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_bg_color.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"

namespace kiln {

void CBackgroundColorAsk::InitColor(TBpp32 colour) {
    TFormBgColor& form = m_dialogs.FormBgColor();
    form.SetShowColor([this](TBpp32 chosen) {
        // Looked up at each report, so the colour goes to the document active at that moment;
        // without one it is dropped.
        CDocument* document = m_shell.ActiveDocument();
        if (!document) return;
        document->Page().bgColor = chosen;
        document->View().AddDirty();
        document->UpdateView();
    });
    form.InitColor(colour);
}

bool CBackgroundColorAsk::Execute() {
    return m_dialogs.FormBgColor().Execute();
}

void CBackgroundColorAsk::RevertColor() {
    m_dialogs.FormBgColor().RevertColor();
}

} // namespace kiln
