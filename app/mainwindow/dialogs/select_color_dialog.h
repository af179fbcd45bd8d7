#pragma once
// Select > Settings asks through the selection colour settings, made when first asked for.
#include "app/mainwindow/commands/select_dialogs.h"

namespace kiln {

class CMainDialogs;

class CSelectColorAsk : public CSelectColorDialog {
public:
    explicit CSelectColorAsk(CMainDialogs& dialogs) : m_dialogs(dialogs) {}
    std::optional<TSelectColors> Execute(const TSelectColors& shown) override;

private:
    CMainDialogs& m_dialogs;
};

} // namespace kiln
