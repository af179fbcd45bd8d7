#pragma once
// The vector clipboard's view of the main window: the open document windows by their serials,
// the system clipboard's own record while this program holds it, and the refreshes after a paste.
#include "app/layerpanels/vector_clipboard.h"

namespace kiln {

class CCommandShell;

// The own record, only while the clipboard holds what this program put there.
bool ReadOwnClipboardRecord(TClipboardHeader* header, std::vector<uint8_t>* payload);
// A copy or cut record of vector objects (whether or not its objects still exist).
bool ClipboardHoldsVectorObjects();

class CShellVectorClipHost : public CVectorClipHost {
public:
    explicit CShellVectorClipHost(CCommandShell& shell) : m_shell(shell) {}

    std::vector<TVectorClipDocument> Documents() const override;
    TVectorClipDocument Active() const override;
    bool ReadRecord(TClipboardHeader* header, std::vector<uint8_t>* payload) const override;
    bool WriteRecord(const TClipboardHeader& header, const std::vector<uint8_t>& payload,
                     bool emptyFirst) override;
    void AfterPaste() override;
    void CutStateChanged() override;

private:
    CCommandShell& m_shell;
};

} // namespace kiln
