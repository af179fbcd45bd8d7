#pragma once
// Image Size and Canvas Size ask through the two size dialogs: the page's size and resolution
// go in, the chosen values come back as the commands read them.
#include "app/mainwindow/commands/image_size_commands.h"

namespace kiln {

class CMainDialogs;

class CPageSizeDialogs : public CImageSizeDialogs {
public:
    // The dialogs are made when first asked for.
    explicit CPageSizeDialogs(CMainDialogs& dialogs) : m_dialogs(dialogs) {}

    bool AskImageSize(const CMangaEngine& page, double* width, double* height, std::string* dpi) override;
    bool AskCanvasSize(CMangaEngine& page, double* width, double* height, int* anchor, bool* crop) override;

private:
    CMainDialogs& m_dialogs;
};

} // namespace kiln
