// TMainForm: update bits, and the relayout after commands.
#include "app/mainwindow/main_form.h"

#include "app/document/update_bits.h"
#include "core/engine/manga_update.h"

void TMainForm::FormUpdate(int bits) {
    kiln::ApplyUpdateBits(bits, m_panels, AC());
}

// With no document open only the navigator and the undo list are refreshed; otherwise held keys
// are cleared before the document is laid out again.
void TMainForm::AfterSelectMenu() {
    if (kiln::CDocument* document = AC()) {
        document->ClearKeyState();
        document->FormResize();
    }
    if (m_panels.FormNavi) m_panels.FormNavi->UpdateControl();
    FormUpdate(kiln::muUndoList);
}
