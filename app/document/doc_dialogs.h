#pragma once
// The dialogs the main window owns that a document window opens. A new one is a member here.
namespace kiln {

class CLayerFileImport;
class CPanelDivisionDialog;
class CSaveOptionDialogs;

class CDocDialogs {
public:
    virtual ~CDocDialogs() = default;

    // The export and PSD option dialogs.
    virtual CSaveOptionDialogs& SaveOptionDialogs() = 0;
    // The comic-panel division dialog; null while there is none.
    virtual CPanelDivisionDialog* PanelDivisionDialog() = 0;
    // The layer panel's file import; null while there is no layer panel.
    virtual CLayerFileImport* LayerFileImport() = 0;
};

} // namespace kiln
