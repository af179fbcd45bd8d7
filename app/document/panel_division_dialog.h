#pragma once
// The comic-panel division dialog as the document window asks it: a grid of rows and columns and
// the gutter between the cells, as the artist typed it. The dialogs library fills it in; the main
// window hands it to the document windows through the host.
#include <string>

namespace kiln {

struct TPanelDivisionChoice {
    // The gutter texts, read as whole numbers by the caller.
    std::wstring marginX;
    std::wstring marginY;
    int rows = 1;
    int columns = 1;
    // 0 millimetres, 1 pixels.
    int unit = 0;
};

class CPanelDivisionDialog {
public:
    virtual ~CPanelDivisionDialog() = default;
    // Shown modally over the document; false unless the artist confirmed it.
    virtual bool Execute(TPanelDivisionChoice& choice) = 0;
};

} // namespace kiln
