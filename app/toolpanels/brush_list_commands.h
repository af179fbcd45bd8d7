#pragma once
// The brush panel's list commands as plain rules: a duplicate's name, the brush chosen after a
// delete and the files a deleted brush leaves unused, the group edits (a group's brushes follow
// it when groups are removed or swapped), and which entries of the Brush menu and of the group
// menu may run. The order the next and previous commands step in is the list view's.
#include "core/brush/brush_info.h"
#include "core/brush/brush_list_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

// "Copy of <name>" in the interface language, or the name itself when it already says it is a
// copy, so copies of copies do not grow.
std::wstring DuplicateBrushName(const std::wstring& name);

// After brush `deleted` went: the one that took its place, the new last one after the end, -1
// for an empty list.
int ActiveAfterDelete(int deleted, int remaining);

// The script (of a script brush) or tip picture (of a picture brush) of brush `index` that no
// other brush of the list names, under its folder. A name that would reach outside its folder
// (absolute, or with "..") is never offered: the list file is not trusted to point at files to
// delete.
std::vector<std::filesystem::path> UnsharedBrushFiles(const std::vector<CBrushInfo>& brushes, int index,
                                                      const std::filesystem::path& scriptFolder,
                                                      const std::filesystem::path& bitmapFolder);

bool GroupHasBrushes(const std::vector<CBrushInfo>& brushes, int group);
// Removes an empty group; the brushes of the later groups keep theirs. False (nothing done) for
// a group that is not there or holds brushes.
bool DeleteBrushGroup(std::vector<CBrushInfo>& brushes, std::vector<CBrushListGroup>& groups, int group);
// Groups `group` and `target` exchange places, each taking its brushes along. False (nothing
// done) when either is not there.
bool SwapBrushGroups(std::vector<CBrushInfo>& brushes, std::vector<CBrushListGroup>& groups, int group,
                     int target);

// Entries of the Brush menu that may run. `dialogs`: the editing dialogs are there.
struct TBrushMenuState {
    bool add = false;
    bool addGroup = false;
    bool duplicate = false;
    bool remove = false;
    bool prev = false;
    bool next = false;
    bool sizeList = false;
    bool property = false;
};
TBrushMenuState BrushMenuState(int active, int count, int prevIndex, int nextIndex, bool dialogs);

// The group menu opened over a row: enabled only over a group header (`group`, -1 for any other
// row); `group` stays the menu's group when any entry is enabled, else it is -1.
struct TGroupMenuState {
    bool rename = false;
    bool remove = false;
    bool upper = false;
    bool lower = false;
    int group = -1;
};
TGroupMenuState GroupMenuState(const std::vector<CBrushInfo>& brushes, int groupCount, int group,
                               bool dialogs);

} // namespace kiln
