#include "app/mainwindow/commands/select_commands.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "core/commands/command_ids.h"
#include "core/commands/layer_content_commands.h"
#include "core/commands/select_commands.h"
#include "core/control/manga_control.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/text/message_catalogue.h"

namespace kiln {

void CSelectCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionSelectAll, this, &CSelectCommands::DoSelect, 0));
    registry.Add(Command(kActionSelectClear, this, &CSelectCommands::DoSelect, 1));
    registry.Add(Command(kActionSelectInverse, this, &CSelectCommands::DoSelect, 2));
    // The menu refreshes after each of these; Draw Border leaves that to the canvas's relayout.
    const auto thenRefresh = [this](void (CSelectCommands::*method)()) {
        return [this, method](int) {
            (this->*method)();
            m_shell.AfterSelectMenu();
        };
    };
    const auto withAmountDialog = [this] { return m_amountDialog != nullptr; };
    constexpr struct {
        const char* id;
        void (CSelectCommands::*method)();
        bool needsDialog;
    } kRows[] = {{kActionSelectExpand, &CSelectCommands::SelectExtend, true},
                 {kActionSelectContract, &CSelectCommands::SelectShrink, true},
                 {kActionSelectGauss, &CSelectCommands::SelectBlur, true},
                 {kActionSelectRect, &CSelectCommands::SelectRectize, false},
                 {kActionSelectFore, &CSelectCommands::SelectForeColor, false}};
    for (const auto& row : kRows) {
        TCommand command{row.id, thenRefresh(row.method)};
        if (row.needsDialog) command.enabled = withAmountDialog;
        registry.Add(std::move(command));
    }
    registry.Add({kActionSelectConvert, [this](int) { SelectImportLayer(false); }});
    registry.Add({kActionSelectConvertAdd, [this](int) { SelectImportLayer(true); }});
    TCommand border = Command(kActionSelectBorder, this, &CSelectCommands::SelectFillBorder);
    border.enabled = [this] { return m_borderDialog != nullptr; };
    registry.Add(std::move(border));
}

void CSelectCommands::DoSelect(int kind) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    {
        CWaitCursor wait;
        switch (kind) {
        case 0:
            document->Run(EventSelectAll);
            break;
        case 1:
            document->Run(EventSelectClear);
            break;
        case 2:
            document->Run(EventSelectInverse);
            break;
        default:
            return;
        }
    }
    m_shell.AfterSelectMenu();
    document->FormResize();
}

void CSelectCommands::SelectImportLayer(bool add) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    // A page without layers has no active one: the command then selects nothing.
    const int index = document->Page().ActiveIndex();
    // The mask is built aside and recorded only once whole: Cancel leaves everything as it was.
    BeforeProgress(true);
    document->Run(EventSelectImportLayer, index, 0, add, MangaCallback());
    document->FormResize();
    AfterProgress();
    m_shell.AfterSelectMenu();
}

void CSelectCommands::SelectExtend() {
    ChangeByAmount(0);
}

void CSelectCommands::SelectShrink() {
    ChangeByAmount(1);
}

void CSelectCommands::SelectBlur() {
    ChangeByAmount(2);
}

void CSelectCommands::ChangeByAmount(int kind) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document || !m_amountDialog) return;
    constexpr TMangaString kCaptions[] = {MsgExpandSelection, MsgContractSelection, MsgBlurSelection};
    // The blur has no corners: its box stays greyed and unread, whatever an expand left in it.
    const bool roundUsed = kind != 2;
    const std::optional<TSelectAmount> amount =
        m_amountDialog->Execute(S(kCaptions[kind]), roundUsed, document->Page().Dpi());
    if (!amount) return;
    const bool round = roundUsed && amount->round;
    // A grow or shrink builds the new mask aside and records it once whole, so its window may
    // cancel and shows only once it reports; the blur cannot stop.
    BeforeProgress(kind != 2);
    if (kind == 0)
        document->Run(EventSelectExtend, amount->pixels, round, MangaCallback());
    else if (kind == 1)
        document->Run(EventSelectShrink, amount->pixels, round, MangaCallback());
    else
        document->Run(EventSelectGauss, amount->pixels, MangaCallback());
    document->FormResize();
    AfterProgress();
}

void CSelectCommands::SelectRectize() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    BeforeProgress(false);
    document->Run(EventSelectRectize, MangaCallback());
    document->FormResize();
    AfterProgress();
}

void CSelectCommands::SelectForeColor() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    // The mask is built aside and recorded only once whole: Cancel leaves everything as it was.
    BeforeProgress(true);
    document->Run(EventSelectForeColor, MangaCallback());
    document->FormResize();
    AfterProgress();
}

void CSelectCommands::SelectFillBorder() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document || !m_borderDialog) return;
    const std::optional<TSelectBorder> border =
        m_borderDialog->Execute(S(MsgSelectionBorderTitle), document->Page().Dpi());
    if (!border) return;
    // The band is built aside and the layer recorded once it is whole: Cancel leaves everything as it was.
    BeforeProgress(true);
    // The layer's own bits are not applied: the relayout below repaints canvas and outline.
    document->Run(EventLayerFillBorder, m_control.Color(), border->side, border->pixels, border->round,
                  MangaCallback());
    document->FormResize();
    AfterProgress();
}

} // namespace kiln
