#pragma once
// The layer's free rotation asks through the rotation dialog, made when first asked for.
#include "app/mainwindow/commands/rotate_commands.h"

namespace kiln {

class CMainDialogs;

class CRotateAsk : public CRotateDialog {
public:
    explicit CRotateAsk(CMainDialogs& dialogs) : m_dialogs(dialogs) {}
    int PreviewWidth() const override;
    int PreviewHeight() const override;
    bool Ask(const CImage32& picture, double* angle, bool* smooth) override;

private:
    CMainDialogs& m_dialogs;
};

} // namespace kiln
