/*
 * Maps the pixel-amount forms' answers to the selection commands' own types, with an empty
 * optional passed on as such.
 */
#include "app/mainwindow/dialogs/select_amount_dialogs.h"

#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_select_amount.h"

namespace kiln {

std::optional<TSelectAmount> CSelectAmountAsk::Execute(const std::wstring& caption, bool roundEnabled,
                                                       int dpi) {
    const std::optional<TPixelAmountAnswer> answer =
        m_dialogs.FormSelectExtend().Ask(caption, roundEnabled, dpi);
    if (!answer) return std::nullopt;
    // The answer's side is not carried over here; it belongs to the border command.
    return TSelectAmount{answer->pixels, answer->round};
}

std::optional<TSelectBorder> CSelectBorderAsk::Execute(const std::wstring& caption, int dpi) {
    const std::optional<TPixelAmountAnswer> answer = m_dialogs.FormSelectBorder().Ask(caption, dpi);
    if (!answer) return std::nullopt;
    // The border keeps pixels, side and rounding, in the order the aggregate takes them.
    return TSelectBorder{answer->pixels, answer->side, answer->round};
}

} // namespace kiln
