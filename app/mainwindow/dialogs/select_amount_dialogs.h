#pragma once
// The Select menu's amount and border commands ask through the two pixel-amount dialogs, made
// when first asked for.
#include "app/mainwindow/commands/select_dialogs.h"

namespace kiln {

class CMainDialogs;

class CSelectAmountAsk : public CSelectAmountDialog {
public:
    explicit CSelectAmountAsk(CMainDialogs& dialogs) : m_dialogs(dialogs) {}
    std::optional<TSelectAmount> Execute(const std::wstring& caption, bool roundEnabled, int dpi) override;

private:
    CMainDialogs& m_dialogs;
};

class CSelectBorderAsk : public CSelectBorderDialog {
public:
    explicit CSelectBorderAsk(CMainDialogs& dialogs) : m_dialogs(dialogs) {}
    std::optional<TSelectBorder> Execute(const std::wstring& caption, int dpi) override;

private:
    CMainDialogs& m_dialogs;
};

} // namespace kiln
