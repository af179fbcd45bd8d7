#pragma once
// The pattern library on disk: group folders under the settings folder's "pattern/", each with
// its pattern files and, in "thumb/" and "loop/", the two pictures of every pattern, made when
// missing and never rebuilt while they exist. The library lists groups and patterns and adds,
// moves, renames and deletes pattern files; a step that fails leaves the files and the list as
// they were and says so. It remembers the selection and scroll position of the first 64
// groups. No file of its own: the folders are the whole state.
#include "core/panelviews/manga_texture_view.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CImage32;

// How a change of the library ended. The panel tells the artist each refusal and failure.
enum class TPatternResult {
    Done,
    // The destination name is taken: nothing was changed.
    NameTaken,
    // The name cannot be a file name.
    BadName,
    // The file system refused the step: nothing was changed.
    Failed,
};

class CPatternLibrary {
public:
    static constexpr int kRememberedGroups = 64;
    struct TGroupMemory {
        int index = 0;
        int scroll = 0;
    };

    // root: the "pattern/" folder.
    explicit CPatternLibrary(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }
    // The group names in the order the file system listed them.
    const std::vector<std::wstring>& Groups() const { return m_groups; }
    // Root + name + "/" of group i; empty outside the list.
    std::filesystem::path TextureFolder(int group) const;

    // Lists the group folders (each gets its "thumb/" and "loop/"); with createDefaults and
    // none found, makes "--", "A", "B" and "C" first.
    void ListUpTextureFolder(bool createDefaults);
    // The group folder with, when asked, its two picture folders; false for a name that is no
    // good group name or a folder that could not be made.
    bool CreateTextureFolder(const std::wstring& name, bool withSubfolders);

    // The patterns of a group in file-system order, their pictures read or made. False (the
    // list as it was) for a group outside the list.
    bool ListUpTexture(int group, std::vector<CTextureInfo>* patterns);
    // Copies the picture's file (already read into picture) into the group and appends it to
    // the list with its pictures. NameTaken when the group holds a file of that name.
    TPatternResult AddTexture(int group, const CImage32& picture, const std::filesystem::path& source,
                              std::vector<CTextureInfo>* patterns);
    // Moves the pattern's file to another group, and drops its pictures here. The list is not
    // touched: the caller lists the group again.
    TPatternResult MoveTexture(const CTextureInfo& pattern, int destinationGroup);
    // The pattern's file (with its pictures) takes the new name, its extension kept.
    TPatternResult RenameTexture(const CTextureInfo& pattern, const std::wstring& stem);
    // Deletes the pattern's file and its pictures, and its entry from the list.
    TPatternResult DeleteTexture(std::vector<CTextureInfo>* patterns, int index);

    // The rename dialog's verdict on a typed name: the status line (-1 none, 0 "Invalid file
    // name", 1 "The file name exists") and whether OK may run.
    struct TRenameState {
        int message = -1;
        bool ok = false;
    };
    static TRenameState RenameState(const CTextureInfo* pattern, const std::wstring& stem);

    void Remember(int group, int index, int scroll);
    // Zeros for a group that is not remembered.
    TGroupMemory Recall(int group) const;

private:
    // Reads the picture when the file is missing, then the file.
    void LoadPicture(const std::filesystem::path& pattern, const std::filesystem::path& picture, bool thumb,
                     CImage32* source, bool* sourceRead, CImage32* target);

    std::filesystem::path m_root;
    std::vector<std::wstring> m_groups;
    std::array<TGroupMemory, kRememberedGroups> m_memory{};
};

// The two picture files of a pattern file.
std::filesystem::path ThumbPath(const std::filesystem::path& pattern);
std::filesystem::path LoopPath(const std::filesystem::path& pattern);

} // namespace kiln
