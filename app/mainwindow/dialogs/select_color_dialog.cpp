/*
 * Translates selection and quick mask colours into the form's type and back.
 */
#include "app/mainwindow/dialogs/select_color_dialog.h"

#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_select_mode.h"

namespace kiln {

std::optional<TSelectColors> CSelectColorAsk::Execute(const TSelectColors& shown) {
    // Filled by position, so the order of the four values must match the form's struct.
    const std::optional<TSelectModeColors> chosen = m_dialogs.FormSelectMode().Ask(
        {shown.selectColor, shown.selectAlpha, shown.quickMaskColor, shown.quickMaskAlpha});
    if (!chosen) return std::nullopt;
    return TSelectColors{chosen->selectColor, chosen->selectAlpha, chosen->quickMaskColor,
                         chosen->quickMaskAlpha};
}

} // namespace kiln
