/*
 * Runs the two pattern dialogs behind the CPatternDialogs interface. Both are members reused from
 * call to call, so each call first loads its dialog through Prepare, then waits in exec, and reads
 * the answer only after it was accepted.
 */
#include "app/toolpanels/pattern_dialogs.h"

#include "app/toolpanels/form_move_item.h"
#include "app/toolpanels/form_texture_name.h"

namespace kiln {

namespace {

// Made once and reused, as every dialog of the program.
class CQtPatternDialogs : public CPatternDialogs {
public:
    explicit CQtPatternDialogs(QWidget* parent) : m_move(parent), m_name(parent) {}

    std::optional<int> ChooseGroup(const std::vector<std::wstring>& groups, int source) override {
        m_move.Prepare(groups, source);
        // Any way of closing the dialog other than accepting it counts as Cancel.
        if (m_move.exec() != QDialog::Accepted) return std::nullopt;
        return m_move.Chosen();
    }
    std::optional<std::wstring> AskPatternName(const CTextureInfo& pattern) override {
        m_name.Prepare(pattern);
        if (m_name.exec() != QDialog::Accepted) return std::nullopt;
        return m_name.Name();
    }

private:
    TFormMoveItem m_move;
    TFormTextureName m_name;
};

} // namespace

std::unique_ptr<CPatternDialogs> MakePatternDialogs(QWidget* parent) {
    return std::make_unique<CQtPatternDialogs>(parent);
}

} // namespace kiln
