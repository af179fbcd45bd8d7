// The brush panel's list commands: new and edited brushes through the property dialog,
// duplicate, delete, groups, stepping through the brushes and through the size list.
#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_list_commands.h"
#include "app/toolpanels/brush_panel_dialogs.h"
#include "app/toolpanels/brush_size_steps.h"
#include "app/toolpanels/form_brush.h"
#include "core/base/system_dialogs.h"

#include <system_error>

// Shows the dialog filled from seed and appends the result as a new last brush. Returns false,
// with the list unchanged, when there is no dialog object or the dialog is cancelled.
bool TFormBrush::NewBrushDialog(kiln::CBrushInfo& seed) {
    if (!m_dialogs) return false;
    if (!m_dialogs->EditBrush(seed, true)) {
        // The dialog's preview may have drawn with a brush of its own.
        SetCurrentBrush();
        return false;
    }
    kiln::CBrushInfo brush;
    // The type goes in before WriteBrush, so the dialog writes into a brush that already has its
    // final kind.
    brush.SetType(m_dialogs->EditedType());
    m_dialogs->WriteBrush(&brush);
    // Set after WriteBrush, so no group written there survives.
    brush.group = -1;
    m_brushes.push_back(std::move(brush));
    // The new brush is the last one: with four brushes before, the list now holds five and index 4
    // becomes active.
    m_listView->SetActiveIndex(int(m_brushes.size()) - 1);
    SetCurrentBrush();
    FormResize();
    m_listView->SetEndScrollbar();
    SaveBrushFile();
    return true;
}

// Edits the current brush in place, so it keeps its index and no entry is added.
bool TFormBrush::PropPopupBrush() {
    if (!m_dialogs || !CurrentBrush()) return false;
    m_listView->UpdateSeed();
    if (!m_dialogs->EditBrush(*CurrentBrush(), false)) {
        SetCurrentBrush();
        return false;
    }
    m_dialogs->WriteBrush(CurrentBrush());
    SetCurrentBrush();
    m_listView->UpdateBrushPreview();
    UpdateView();
    return true;
}

void TFormBrush::BrushAddItemClick() {
    kiln::CBrushInfo seed;
    NewBrushDialog(seed);
}

void TFormBrush::BrushCopyItemClick() {
    // Everything needed from this pointer is read before push_back, because a growing vector can
    // move its elements and leave pointers into it dangling.
    const kiln::CBrushInfo* brush = CurrentBrush();
    if (!brush) return;
    kiln::CBrushInfo copy = *brush;
    copy.name = kiln::DuplicateBrushName(brush->name);
    m_brushes.push_back(std::move(copy));
    m_listView->SetActiveIndex(int(m_brushes.size()) - 1);
    SetCurrentBrush();
    FormResize();
}

void TFormBrush::BrushDeleteItemClick() {
    const int active = m_listView->ActiveIndex();
    // A current brush is the precondition for using active as an index below.
    if (!CurrentBrush()) return;
    const std::wstring question = kiln::BrushStr(10) + L"\n\n" + m_brushes[size_t(active)].name;
    if (kiln::ShowDialog(question, kiln::DT_Information, kiln::DB_OKCancel) != kiln::DA_OK) return;
    const std::filesystem::path settings = m_host.DocHost().files.SettingsFolder();
    // With an error_code, remove does not throw. The result is not looked at: a file that cannot
    // be removed stays on disk and the brush still leaves the list.
    std::error_code error;
    for (const std::filesystem::path& file :
         kiln::UnsharedBrushFiles(m_brushes, active, settings / "brush_script", BitmapBrushFolder()))
        std::filesystem::remove(file, error);
    // A later copy may take the deleted file's name: its tips are read afresh.
    m_tipPath.clear();
    // Comes after the file search, which needs the brush still at its index. Later brushes move
    // down by one: deleting index 2 of five turns 3 and 4 into 2 and 3, and ActiveAfterDelete gets
    // the new count, 4.
    m_brushes.erase(m_brushes.begin() + active);
    m_listView->SetActiveIndex(kiln::ActiveAfterDelete(active, int(m_brushes.size())));
    SetCurrentBrush();
    FormResize();
    SaveBrushFile();
}

void TFormBrush::BrushAddGroupItemClick() {
    if (!m_dialogs) return;
    const std::optional<std::wstring> name = m_dialogs->AskName(kiln::BrushStr(23));
    if (!name) return;
    // Appended at the end, so the existing groups keep their indices.
    m_listView->groups.push_back({true, *name});
    FormResize();
}

void TFormBrush::RenameGroupItemClick() {
    std::vector<kiln::CBrushListGroup>& groups = m_listView->groups;
    // Both bounds are checked before the cast to size_t, which would turn -1 into a huge index.
    if (!m_dialogs || m_popupGroup < 0 || m_popupGroup >= int(groups.size())) return;
    const std::optional<std::wstring> name = m_dialogs->AskName(groups[size_t(m_popupGroup)].name);
    if (!name) return;
    groups[size_t(m_popupGroup)].name = *name;
    FormResize();
}

void TFormBrush::DeleteGroupItemClick() {
    if (kiln::DeleteBrushGroup(m_brushes, m_listView->groups, m_popupGroup)) FormResize();
}

void TFormBrush::InsertGroup(int target) {
    if (m_popupGroup < 0) return;
    // The brushes go along with the groups because each brush carries a group number of its own.
    if (kiln::SwapBrushGroups(m_brushes, m_listView->groups, m_popupGroup, target)) FormResize();
}

void TFormBrush::ChooseBrush(int index) {
    // -1 stands for no brush to step to; the selection then stays.
    if (index == -1) return;
    m_listView->SetActiveIndex(index);
    SetCurrentBrush();
    UpdateView();
}

void TFormBrush::OnNextBrush() {
    ChooseBrush(m_listView->NextIndex());
}

void TFormBrush::OnPrevBrush() {
    ChooseBrush(m_listView->PrevIndex());
}

void TFormBrush::InitSizeList() {
    m_sizes = kiln::DefaultBrushSizes();
}

// An empty size, or no current brush, changes nothing, so the callers can pass on the result of a
// size search unchecked.
void TFormBrush::SetBrushSize(std::optional<double> size) {
    kiln::CBrushInfo* brush = CurrentBrush();
    if (!brush || !size) return;
    brush->size = *size;
    brush->ForceR();
    SetCurrentBrush();
    FormResize();
}

void TFormBrush::OnLargeSize() {
    if (const kiln::CBrushInfo* brush = CurrentBrush()) SetBrushSize(kiln::LargerSize(m_sizes, brush->size));
}

void TFormBrush::OnSmallSize() {
    if (const kiln::CBrushInfo* brush = CurrentBrush()) SetBrushSize(kiln::SmallerSize(m_sizes, brush->size));
}

void TFormBrush::BrushSizeListItemClick() {
    if (!m_dialogs) return;
    // The dialog edits a copy, so cancelling leaves m_sizes as it was.
    std::vector<double> sizes = m_sizes;
    if (!m_dialogs->EditSizeList(&sizes)) return;
    m_sizes = std::move(sizes);
    // An emptied list falls back to the defaults, so the size steps have entries to work with.
    if (m_sizes.empty()) InitSizeList();
}
