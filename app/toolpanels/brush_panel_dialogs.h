#pragma once
// The dialogs the brush panel's commands edit through: the brush property dialog, the name
// dialog and the size-list editor. The panel sees only this; the main window lends the real
// dialogs, tests a fake.
#include "core/brush/brush_info.h"
#include "core/brush/brush_type.h"

#include <optional>
#include <string>
#include <vector>

namespace kiln {

class CBrushPanelDialogs {
public:
    virtual ~CBrushPanelDialogs() = default;

    // Loads the property dialog from the brush (for a new brush also prepared for the brush's
    // kind) and shows it; true on OK.
    virtual bool EditBrush(const CBrushInfo& brush, bool asNew) = 0;
    // The kind chosen in the property dialog.
    virtual TBrushType EditedType() const = 0;
    // The property dialog's values into the brush.
    virtual void WriteBrush(CBrushInfo* brush) = 0;
    // The name dialog preset with `preset`: the text on OK (possibly empty), nothing on Cancel.
    virtual std::optional<std::wstring> AskName(const std::wstring& preset) = 0;
    // The size-list editor filled from the sizes and shown; on OK the sizes are read back
    // (possibly none) and the answer is true.
    virtual bool EditSizeList(std::vector<double>* sizes) = 0;
};

} // namespace kiln
