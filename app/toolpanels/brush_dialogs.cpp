/*
 * Hands the brush panel's requests to three borrowed dialogs and turns their modal results into
 * booleans and optionals. The property dialog holds the edited values between calls, so EditBrush
 * has to run before EditedType and WriteBrush have an answer to fetch.
 */
#include "app/toolpanels/brush_dialogs.h"

#include "app/projects/form_name.h"
#include "app/toolpanels/form_brush_design.h"
#include "app/toolpanels/form_brush_size_list.h"

namespace kiln {

CBrushDialogs::CBrushDialogs(TFormBrushDesign& design, TFormName& name, TFormBrushSizeList& sizeList)
    : m_design(design), m_name(name), m_sizeList(sizeList) {}

bool CBrushDialogs::EditBrush(const CBrushInfo& brush, bool asNew) {
    m_design.GetBrushInfo(&brush);
    if (asNew) m_design.SetDefaultSetting(brush.type);
    return m_design.exec() == QDialog::Accepted;
}

TBrushType CBrushDialogs::EditedType() const {
    return m_design.WorkBrush().type;
}

void CBrushDialogs::WriteBrush(CBrushInfo* brush) {
    m_design.SetBrushInfo(brush);
}

std::optional<std::wstring> CBrushDialogs::AskName(const std::wstring& preset) {
    return m_name.AskName(preset);
}

bool CBrushDialogs::EditSizeList(std::vector<double>* sizes) {
    m_sizeList.SetList(*sizes);
    // Cancel leaves the caller's sizes untouched, since they are overwritten after OK only.
    if (m_sizeList.exec() != QDialog::Accepted) return false;
    m_sizeList.GetList(sizes);
    return true;
}

} // namespace kiln
