/*
 * Works out the brush panel's list edits and menu states on plain vectors, without touching a
 * widget. Brushes name their group by its index, so removing or swapping groups rewrites the
 * brushes' group fields together with the group vector. GroupHasBrushes decides both whether a
 * group may be deleted and whether the menu offers it, which keeps the two in agreement.
 */
#include "app/toolpanels/brush_list_commands.h"

#include "core/text/message_catalogue.h"
#include "core/text/message_parameters.h"

#include <algorithm>
#include <utility>

namespace kiln {

std::wstring DuplicateBrushName(const std::wstring& name) {
    // The marker counts wherever it stands in the name, not just at the front.
    if (name.find(S(MsgCopyMarker)) != std::wstring::npos) return name;
    SParam(0, name);
    return S(MsgCopyOf);
}

int ActiveAfterDelete(int deleted, int remaining) {
    // Deleting brush 2 of five leaves four: min(2, 3) is 2, the brush that moved up. Deleting the
    // last, 4, gives min(4, 3) = 3, and deleting the sole brush gives min(0, -1) = -1.
    return std::min(deleted, remaining - 1);
}

namespace {

// The name stays inside its folder: relative, no "..", not empty.
bool InsideFolder(const std::wstring& name) {
    const std::filesystem::path path(name);
    // A rooted name has to be refused because joining it with "/" would replace the folder instead
    // of extending it.
    if (name.empty() || path.has_root_path()) return false;
    // Compared part by part, so "a/../b" is refused while "a..b" passes as an ordinary name.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

template <class Field>
bool OnlyUser(const std::vector<CBrushInfo>& brushes, const std::wstring& name, Field field) {
    // The brush asked about is counted too, so exactly one match means that no other brush uses
    // the file.
    return std::count_if(brushes.begin(), brushes.end(),
                         [&](const CBrushInfo& b) { return b.*field == name; }) == 1;
}

} // namespace

// Call this before the brush is erased: the index and the count in OnlyUser both rely on it still
// being in the list. An index outside the list gives no files.
std::vector<std::filesystem::path> UnsharedBrushFiles(const std::vector<CBrushInfo>& brushes, int index,
                                                      const std::filesystem::path& scriptFolder,
                                                      const std::filesystem::path& bitmapFolder) {
    std::vector<std::filesystem::path> files;
    if (index < 0 || index >= int(brushes.size())) return files;
    const CBrushInfo& brush = brushes[size_t(index)];
    if (brush.type == BrushProgram && InsideFolder(brush.scriptFile) &&
        OnlyUser(brushes, brush.scriptFile, &CBrushInfo::scriptFile))
        files.push_back(scriptFolder / brush.scriptFile);
    if (brush.UseBitmapFile() && InsideFolder(brush.tipFile) &&
        OnlyUser(brushes, brush.tipFile, &CBrushInfo::tipFile))
        files.push_back(bitmapFolder / brush.tipFile);
    return files;
}

bool GroupHasBrushes(const std::vector<CBrushInfo>& brushes, int group) {
    return std::any_of(brushes.begin(), brushes.end(), [&](const CBrushInfo& b) { return b.group == group; });
}

bool DeleteBrushGroup(std::vector<CBrushInfo>& brushes, std::vector<CBrushListGroup>& groups, int group) {
    if (group < 0 || group >= int(groups.size()) || GroupHasBrushes(brushes, group)) return false;
    // Later groups move down one place, so their brushes must follow: when group 2 goes, brushes
    // of group 3 become group 2. No brush can hold the removed index itself, as the check above
    // has ruled that out.
    for (CBrushInfo& brush : brushes)
        if (brush.group > group) --brush.group;
    groups.erase(groups.begin() + group);
    return true;
}

bool SwapBrushGroups(std::vector<CBrushInfo>& brushes, std::vector<CBrushListGroup>& groups, int group,
                     int target) {
    const auto valid = [&](int g) { return g >= 0 && g < int(groups.size()); };
    if (!valid(group) || !valid(target) || group == target) return false;
    // Both directions are handled in one pass, so a brush changes group at most once. Two passes
    // would move the first group's brushes over and then bring them back with the others.
    for (CBrushInfo& brush : brushes) {
        if (brush.group == target)
            brush.group = group;
        else if (brush.group == group)
            brush.group = target;
    }
    std::swap(groups[size_t(group)], groups[size_t(target)]);
    return true;
}

TBrushMenuState BrushMenuState(int active, int count, int prevIndex, int nextIndex, bool dialogs) {
    TBrushMenuState state;
    const bool chosen = active >= 0 && active < count;
    state.add = state.addGroup = state.sizeList = dialogs;
    state.duplicate = chosen;
    state.remove = chosen;
    state.property = chosen && dialogs;
    state.prev = prevIndex != -1;
    state.next = nextIndex != -1;
    return state;
}

TGroupMenuState GroupMenuState(const std::vector<CBrushInfo>& brushes, int groupCount, int group,
                               bool dialogs) {
    TGroupMenuState state;
    if (group < 0 || group >= groupCount) return state;
    state.rename = dialogs;
    state.remove = !GroupHasBrushes(brushes, group);
    // Of three groups, group 0 can only go lower, group 2 only upper, and group 1 either way.
    state.upper = groupCount >= 2 && group > 0;
    state.lower = groupCount >= 2 && group < groupCount - 1;
    if (state.rename || state.remove || state.upper || state.lower) state.group = group;
    return state;
}

} // namespace kiln
