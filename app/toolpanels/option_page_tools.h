#pragma once
// The smaller pages of the tool options window: the path tool's modes, the move tools' layer
// choice and commit, the eyedropper's layer filters, the panel division's gaps and the text
// tool's anti-aliasing.
#include "app/toolpanels/option_page.h"

class QPushButton;

namespace kiln {
struct TPanels;
// The text page's anti-alias box, which new text objects start with; smooth without the window.
bool NewTextAntiAlias(const TPanels& panels);
} // namespace kiln

class CToolsOptionPages : public CToolOptionPage {
public:
    explicit CToolsOptionPages(TFormControl& form);

    void EnableDisable() override;
    void Created() override { UpdateDivControl(); }

    // The path tool's mode at once (0 select, 1 add vertex, 2 delete vertex, 3 transform); the
    // document's status caption shows the new mode's default.
    void SetPathMode(int mode);
    void UpdateChildCaption();
    // Commits the pending moves of the active document.
    void ButtonLayerDoneClick();
    // The division's own gaps count only while the preferences' are not used.
    void UpdateDivControl();

private:
    void BuildPath();
    void BuildMove();
    void BuildSpoit();
    void BuildDiv();
    void BuildText();

    QPushButton* m_layerDone = nullptr;
};
