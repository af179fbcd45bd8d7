#pragma once
// The option dialogs a document window's save asks, as the document windows reach them: the
// export settings before a flat picture and the PSD options before a PSD file. Both dialogs are
// made when first asked for and keep their state between saves; "Merge All Layers" is read from
// the settings when the PSD options are made and written back when the program ends.
#include "app/document/save_option_dialogs.h"
#include "app/document/tool_window_config.h"

class QWidget;
class TFormExport;
class TFormPSDOption;

namespace kiln {

class CConfigFile;

class CSaveOptionForms : public CSaveOptionDialogs, public CToolWindowConfig {
public:
    // parent owns the dialogs; config holds the PSD options' settings.
    CSaveOptionForms(CConfigFile& config, QWidget* parent);

    bool ExportDialog(TExportChoice& choice) override;
    bool PSDOptionDialog(const TPSDOptionRequest& request, TPSDOptionChoice& choice) override;

    TFormExport& FormExport();
    TFormPSDOption& FormPSDOption();

    // CToolWindowConfig: the PSD options' settings, when the dialog was made.
    void SaveConfig() override;
    void HideWindow() override;

private:
    CConfigFile& m_config;
    QWidget* m_parent;
    TFormExport* m_export = nullptr;
    TFormPSDOption* m_psd = nullptr;
};

} // namespace kiln
