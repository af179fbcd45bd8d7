/*
 * Keeps a pattern library as plain folders, so each change is a file system step followed by an
 * update of the pictures that belong to the file. Groups are addressed by their index in the last
 * folder listing, which therefore has to run before patterns are listed, added or moved. Listing a
 * group fills in missing pictures, which lets the other operations drop a picture without harm.
 * The pattern file is changed first and its pictures only after that succeeded; picture failures
 * do not alter the result.
 */
#include "core/panelviews/pattern_library.h"

#include "core/base/file_enum.h"
#include "core/base/file_path.h"
#include "core/base/path_text.h"
#include "core/panelviews/pattern_files.h"
#include "core/panelviews/pattern_pictures.h"

#include <system_error>

namespace kiln {
namespace fs = std::filesystem;

namespace {

// A dangling link counts as a taken name too: nothing may be written through it.
bool Taken(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool MakeFolder(const fs::path& path) {
    std::error_code error;
    // An existing folder is a success, but create_directory answers false for one, so it is tested
    // first.
    if (fs::is_directory(path, error)) return true;
    return fs::create_directory(path, error);
}

// Moves one picture along with its pattern; one that cannot follow is dropped, to be made
// again from the pattern at the next listing.
void MovePicture(const fs::path& from, const fs::path& to) {
    // When the new name already holds a picture, that one stays and the old one is removed. The
    // last test also catches a rename that failed.
    std::error_code error;
    if (!Taken(from)) return;
    if (!Taken(to)) fs::rename(from, to, error);
    if (Taken(from)) fs::remove(from, error);
}

} // namespace

// "A/brick.jpg" has its thumbnail at "A/thumb/brick_jpg.png"; the loop picture has the same name
// under "loop".
fs::path ThumbPath(const fs::path& pattern) {
    return pattern.parent_path() / "thumb" / WidePath(Texture2Tmp(PathText(pattern.filename())));
}

fs::path LoopPath(const fs::path& pattern) {
    return pattern.parent_path() / "loop" / WidePath(Texture2Tmp(PathText(pattern.filename())));
}

fs::path CPatternLibrary::TextureFolder(int group) const {
    // The empty path is the signal for a bad index that the callers test before they touch the
    // disk.
    if (group < 0 || group >= int(m_groups.size())) return {};
    return m_root / WidePath(m_groups[size_t(group)]) / "";
}

bool CPatternLibrary::CreateTextureFolder(const std::wstring& name, bool withSubfolders) {
    if (!IsGoodGroupName(name)) return false;
    // create_directory makes one level only, so the root has to exist first. Its result is not
    // needed: without a root the group folder fails too.
    MakeFolder(m_root);
    const fs::path folder = m_root / WidePath(name);
    if (!MakeFolder(folder)) return false;
    if (withSubfolders) {
        MakeFolder(folder / "thumb");
        MakeFolder(folder / "loop");
    }
    return true;
}

void CPatternLibrary::ListUpTextureFolder(bool createDefaults) {
    CFolderEnum folders;
    folders.ListUp(m_root);
    m_groups.clear();
    for (const fs::path& folder : folders.folders) {
        const std::wstring name = PathText(folder.filename());
        if (!IsGoodGroupName(name)) continue;
        m_groups.push_back(name);
        // For a folder already there this only adds the picture folders it lacks.
        CreateTextureFolder(name, true);
    }
    if (createDefaults && m_groups.empty()) {
        for (const wchar_t* name : {L"--", L"A", L"B", L"C"}) CreateTextureFolder(name, true);
        // Lists again so that the groups come in file system order. Passing false ends the
        // recursion after one round, even when no default folder could be made.
        ListUpTextureFolder(false);
    }
}

// Source and sourceRead are shared by the two calls for one pattern, so the second picture reuses
// the decoded file. The target is read from the picture file, not taken from the one just made; if
// that file cannot be read, the target keeps what it held.
void CPatternLibrary::LoadPicture(const fs::path& pattern, const fs::path& picture, bool thumb,
                                  CImage32* source, bool* sourceRead, CImage32* target) {
    if (!Taken(picture)) {
        // One read of the pattern serves both pictures.
        if (!*sourceRead) *sourceRead = OpenImage(source, pattern);
        if (*sourceRead) {
            CImage32 made;
            thumb ? CreateThumb(*source, &made, picture) : CreateLoop(*source, &made, picture);
        }
    }
    OpenImage(target, picture);
}

bool CPatternLibrary::ListUpTexture(int group, std::vector<CTextureInfo>* patterns) {
    const fs::path folder = TextureFolder(group);
    if (folder.empty()) return false;
    CFileEnum files;
    files.ListUp(folder, false);
    // Cleared only once the group is known to be valid, so a bad index leaves the caller's list
    // alone.
    patterns->clear();
    for (const fs::path& file : files.files) {
        if (!IsPatternFile(file)) continue;
        CTextureInfo info;
        info.fileName = PathText(file.filename());
        info.path = PathText(file);
        CImage32 source;
        bool sourceRead = false;
        LoadPicture(file, ThumbPath(file), true, &source, &sourceRead, &info.thumbnail);
        LoadPicture(file, LoopPath(file), false, &source, &sourceRead, &info.loop);
        info.UpdateListImage();
        patterns->push_back(std::move(info));
    }
    return true;
}

TPatternResult CPatternLibrary::AddTexture(int group, const CImage32& picture, const fs::path& source,
                                           std::vector<CTextureInfo>* patterns) {
    const fs::path folder = TextureFolder(group);
    if (folder.empty()) return TPatternResult::Failed;
    const fs::path destination = folder / source.filename();
    // Answers the common case early; the copy below still refuses an existing file, which covers
    // one created between the two steps.
    if (Taken(destination)) return TPatternResult::NameTaken;
    std::error_code error;
    // Never over a file that appeared meanwhile.
    if (!fs::copy_file(source, destination, fs::copy_options::none, error)) {
        // This file belongs to someone else, so it must not reach the removal below, which is
        // meant for the remains of a broken copy.
        if (error == std::errc::file_exists) return TPatternResult::NameTaken;
        // A copy cut short is no pattern.
        std::error_code ignored;
        fs::remove(destination, ignored);
        return TPatternResult::Failed;
    }
    CTextureInfo info;
    info.fileName = PathText(destination.filename());
    info.path = PathText(destination);
    // Made from the picture already in memory. The save results are ignored, since the entry holds
    // both pictures and a missing file is made at the next listing.
    CreateThumb(picture, &info.thumbnail, ThumbPath(destination));
    CreateLoop(picture, &info.loop, LoopPath(destination));
    info.UpdateListImage();
    patterns->push_back(std::move(info));
    return TPatternResult::Done;
}

TPatternResult CPatternLibrary::MoveTexture(const CTextureInfo& pattern, int destinationGroup) {
    const fs::path folder = TextureFolder(destinationGroup);
    if (folder.empty()) return TPatternResult::Failed;
    const fs::path from = WidePath(pattern.path);
    const fs::path to = folder / from.filename();
    // Needed because rename may replace an existing file. Moving a pattern into its own group also
    // ends here, as its own file holds the name.
    if (Taken(to)) return TPatternResult::NameTaken;
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return TPatternResult::Failed;
    // Removed only after the move succeeded; the new group makes its own pictures when it is
    // listed.
    fs::remove(ThumbPath(from), error);
    fs::remove(LoopPath(from), error);
    return TPatternResult::Done;
}

TPatternResult CPatternLibrary::RenameTexture(const CTextureInfo& pattern, const std::wstring& stem) {
    if (!IsGoodFilename(stem)) return TPatternResult::BadName;
    const fs::path from = WidePath(pattern.path);
    // The old extension is appended to whatever was typed: "brick.jpg" with the stem "wall"
    // becomes "wall.jpg", and its pictures go from "brick_jpg.png" to "wall_jpg.png". The entry
    // itself is const and keeps the old path.
    const fs::path to = from.parent_path() / WidePath(stem + PathText(GetFileExt(from.filename())));
    if (Taken(to)) return TPatternResult::NameTaken;
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return TPatternResult::Failed;
    MovePicture(ThumbPath(from), ThumbPath(to));
    MovePicture(LoopPath(from), LoopPath(to));
    return TPatternResult::Done;
}

TPatternResult CPatternLibrary::DeleteTexture(std::vector<CTextureInfo>* patterns, int index) {
    if (index < 0 || index >= int(patterns->size())) return TPatternResult::Failed;
    const fs::path file = WidePath((*patterns)[size_t(index)].path);
    std::error_code error;
    // remove answers false for a file that is already gone, so that case is a failure too and the
    // entry stays in the list.
    if (!fs::remove(file, error) || error) return TPatternResult::Failed;
    fs::remove(ThumbPath(file), error);
    fs::remove(LoopPath(file), error);
    patterns->erase(patterns->begin() + index);
    return TPatternResult::Done;
}

// Builds the target name as RenameTexture does, so both judge the same file. A bad name gives
// message 0; an unchanged name gives 1, because the pattern's own file holds it. Without a pattern
// OK stays off.
CPatternLibrary::TRenameState CPatternLibrary::RenameState(const CTextureInfo* pattern,
                                                           const std::wstring& stem) {
    TRenameState state;
    const bool good = IsGoodFilename(stem);
    if (!good) state.message = 0;
    if (!pattern) return state;
    const fs::path path = WidePath(pattern->path);
    if (good && Taken(path.parent_path() / WidePath(stem + PathText(GetFileExt(path.filename()))))) {
        state.message = 1;
        return state;
    }
    state.ok = good;
    return state;
}

void CPatternLibrary::Remember(int group, int index, int scroll) {
    // Memory is kept by index, not by name; groups from 64 on are silently not remembered.
    if (group >= 0 && group < kRememberedGroups) m_memory[size_t(group)] = {index, scroll};
}

CPatternLibrary::TGroupMemory CPatternLibrary::Recall(int group) const {
    if (group >= 0 && group < kRememberedGroups) return m_memory[size_t(group)];
    return {};
}

} // namespace kiln
