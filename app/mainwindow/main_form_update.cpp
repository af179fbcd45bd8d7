// TMainForm: update bits, floating work that must end before a command, and the relayouts
// after commands.
#include "app/mainwindow/main_form.h"

#include "app/document/transform_question.h"
#include "app/document/update_bits.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/menu_command_gate.h"
#include "app/mainwindow/menu_facts.h"
#include "app/projects/form_koma_div.h"
#include "core/base/system_dialogs.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_update.h"

void TMainForm::FormUpdate(int bits) {
    kiln::ApplyUpdateBits(bits, m_panels, AC());
}

void TMainForm::EndFloatingLayerMove() {
    kiln::CDocument* document = AC();
    if (!document) return;
    FormUpdate(document->LayerMoveDone() | kiln::muUndoList | kiln::muToolEnable);
}

void TMainForm::CancelFloatingLayerMove() {
    kiln::CDocument* document = AC();
    if (!document) return;
    FormUpdate(document->LayerMoveCancel() | kiln::muUndoList | kiln::muToolEnable);
}

void TMainForm::UpdateIriNuki() {
    kiln::AM()->Control()->UpdateIriNuki(*kiln::MangaTool());
}

kiln::CPanelDivisionDialog* TMainForm::PanelDivisionDialog() {
    return &Dialogs().FormKomaDiv();
}

bool TMainForm::CommandMayRun(std::string_view id) {
    const bool allowed = kiln::MenuEntryAllows(id, [this](std::string_view menu) {
        return kiln::MenuState(menu, kiln::GatherMenuFacts(*this, menu));
    });
    if (!allowed) kiln::TellRefused(*this, AC(), id);
    return allowed;
}

bool TMainForm::RunCommand(std::string_view id) {
    return m_commands->Registry().Run(id);
}

bool TMainForm::EndFloating() {
    kiln::CDocument* document = AC();
    if (!document) return true;
    document->EndAnchorOperation();
    document->EndPendingFigure();
    EndFloatingLayerMove();
    return kiln::EndTransformAsking(*document);
}

void TMainForm::RefreshAll() {
    kiln::CDocument* document = AC();
    if (!document) return;
    document->DoResize(false);
    if (m_panels.FormNavi) m_panels.FormNavi->FormResize();
    if (m_panels.FormLayer) m_panels.FormLayer->FormResize();
    if (m_panels.FormObject) m_panels.FormObject->FormResize();
    FormUpdate(kiln::muUndoList);
}

void TMainForm::AfterSelectMenu() {
    if (kiln::CDocument* document = AC()) {
        document->ClearKeyState();
        document->FormResize();
    }
    if (m_panels.FormNavi) m_panels.FormNavi->UpdateControl();
    FormUpdate(kiln::muUndoList);
}
