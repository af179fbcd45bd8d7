#pragma once
// The brush panel's dialogs as the program shows them: the property dialog, the name dialog and
// the size-list editor, each made once and lent to the panel's commands.
#include "app/toolpanels/brush_panel_dialogs.h"

class TFormBrushDesign;
class TFormBrushSizeList;
class TFormName;

namespace kiln {

class CBrushDialogs : public CBrushPanelDialogs {
public:
    CBrushDialogs(TFormBrushDesign& design, TFormName& name, TFormBrushSizeList& sizeList);

    bool EditBrush(const CBrushInfo& brush, bool asNew) override;
    TBrushType EditedType() const override;
    void WriteBrush(CBrushInfo* brush) override;
    std::optional<std::wstring> AskName(const std::wstring& preset) override;
    bool EditSizeList(std::vector<double>* sizes) override;

private:
    TFormBrushDesign& m_design;
    TFormName& m_name;
    TFormBrushSizeList& m_sizeList;
};

} // namespace kiln
