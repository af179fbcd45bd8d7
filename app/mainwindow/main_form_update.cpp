// TMainForm: update bits, floating work that must end before a command, and the relayouts
// after commands.
#include "app/mainwindow/main_form.h"

#include "app/i18n/message_tables.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/update_bits.h"
#include "app/projects/form_koma_div.h"
#include "core/base/system_dialogs.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"

namespace {

// Asks about an open transform: false when the artist keeps it open.
bool EndTransforming(kiln::CDocWindow* document) {
    if (!document || !document->TransformMode()) return true;
    if (!document->TransformEnabled()) {
        document->CancelTransform();
        return true;
    }
    switch (kiln::ShowDialog(kiln::MainStr(28), kiln::DT_Information, kiln::DB_YesNoCancel)) {
    case kiln::DA_Yes:
        return document->ApplyTransform();
    case kiln::DA_No:
        document->CancelTransform();
        return true;
    default:
        return false;
    }
}

} // namespace

void TMainForm::FormUpdate(int bits) {
    kiln::ApplyUpdateBits(bits, m_panels, AC());
}

void TMainForm::EndFloatingLayerMove() {
    kiln::CDocWindow* document = AC();
    if (!document) return;
    FormUpdate(document->LayerMoveDone());
    if (m_panels.FormUndo) m_panels.FormUndo->UpdateControl();
    if (m_panels.FormControl) m_panels.FormControl->EnableDisable();
}

void TMainForm::CancelFloatingLayerMove() {
    kiln::CDocWindow* document = AC();
    if (!document) return;
    FormUpdate(document->LayerMoveCancel());
    if (m_panels.FormUndo) m_panels.FormUndo->UpdateControl();
    if (m_panels.FormControl) m_panels.FormControl->EnableDisable();
}

void TMainForm::UpdateIriNuki() {
    kiln::AM()->Control()->UpdateIriNuki(*kiln::MangaTool());
}

kiln::CPanelDivisionDialog* TMainForm::PanelDivisionDialog() {
    return &Dialogs().FormKomaDiv();
}

bool TMainForm::RunCommand(std::string_view id) {
    return m_commands->Registry().Run(id);
}

bool TMainForm::EndFloating() {
    kiln::CDocWindow* document = AC();
    if (!document) return true;
    document->EndAnchorOperation();
    EndFloatingLayerMove();
    return EndTransforming(document);
}

void TMainForm::RefreshAll() {
    kiln::CDocWindow* document = AC();
    if (!document) return;
    document->DoResize(false);
    if (m_panels.FormNavi) m_panels.FormNavi->FormResize();
    if (m_panels.FormLayer) m_panels.FormLayer->FormResize();
    if (m_panels.FormObject) m_panels.FormObject->FormResize();
    if (m_panels.FormUndo) m_panels.FormUndo->UpdateControl();
}

void TMainForm::AfterSelectMenu() {
    if (kiln::CDocWindow* document = AC()) {
        document->ClearKeyState();
        document->FormResize();
    }
    if (m_panels.FormNavi) m_panels.FormNavi->UpdateControl();
    if (m_panels.FormUndo) m_panels.FormUndo->UpdateControl();
}
