#pragma once
// The two small dialogs of the pattern commands: the group a pattern moves to, and a pattern's
// new name. The panel sees only this; the program lends TFormMoveItem and TFormTextureName,
// tests a fake.
#include "core/panelviews/manga_texture_view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kiln {

class CPatternDialogs {
public:
    virtual ~CPatternDialogs() = default;
    // The destination group of a move from group `source`, nothing on Cancel.
    virtual std::optional<int> ChooseGroup(const std::vector<std::wstring>& groups, int source) = 0;
    // The new name of the pattern without its extension, nothing on Cancel.
    virtual std::optional<std::wstring> AskPatternName(const CTextureInfo& pattern) = 0;
};

std::unique_ptr<CPatternDialogs> MakePatternDialogs(QWidget* parent);

} // namespace kiln
