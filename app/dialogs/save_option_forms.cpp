/*
 * Shows the export and PSD option dialogs for code that knows only their requests and choices.
 * Each form is created at its first use and then reused, so it keeps its state between showings,
 * and saving or hiding skips a form that does not exist yet.
 */
#include "app/dialogs/save_option_forms.h"

#include "app/dialogs/form_export.h"
#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/page_color_use.h"

namespace kiln {

CSaveOptionForms::CSaveOptionForms(CConfigFile& config, QWidget* parent)
    : m_config(config), m_parent(parent) {}

TFormExport& CSaveOptionForms::FormExport() {
    if (!m_export) m_export = new TFormExport(m_parent);
    return *m_export;
}

TFormPSDOption& CSaveOptionForms::FormPSDOption() {
    if (!m_psd) m_psd = new TFormPSDOption(m_config, m_parent);
    return *m_psd;
}

bool CSaveOptionForms::ExportDialog(TExportChoice& choice) {
    return FormExport().ExportDialog(choice.width, choice.height, choice.allowAlpha, &choice.alpha,
                                     &choice.quality);
}

bool CSaveOptionForms::PSDOptionDialog(const TPSDOptionRequest& request, TPSDOptionChoice& choice) {
    if (!request.page) return false;
    TPageColorUse page = PageColorUse(*request.page);
    page.coloredLayer = request.colorEnabled;
    // A count of 1 is how the PSD options are told to grey out the merge box, whatever the page's
    // real number of layers.
    if (!request.combineEnabled) page.layerCount = 1;
    return FormPSDOption().AskForPage(page, &choice);
}

void CSaveOptionForms::SaveConfig() {
    // A form that was not created has changed nothing, so the stored settings can stay.
    if (m_psd) m_psd->SaveConfig();
}

void CSaveOptionForms::HideWindow() {
    for (QWidget* dialog : {static_cast<QWidget*>(m_export), static_cast<QWidget*>(m_psd)})
        if (dialog) dialog->hide();
}

} // namespace kiln
