/*
 * Walks a folder with non-throwing iterators and appends matching paths to the public lists, which
 * grow until Clear. A folder that cannot be opened or read further just ends its walk, without an
 * error to the caller.
 */
#include "core/base/file_enum.h"

#include "core/base/file_path.h"

#include <algorithm>

namespace kiln {
namespace fs = std::filesystem;

namespace {

std::string AsciiLower(std::string s) {
    // Only A to Z change, whatever the locale: the bytes of other UTF-8 characters stay as they
    // are, and ".PNG" becomes ".png".
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return s;
}

template <class T> T At(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : T();
}

} // namespace

bool CFileEnum::ExtractOk(const fs::path& ext) const {
    return filter.empty() || std::find(filter.begin(), filter.end(), ext.native()) != filter.end();
}

void CFileEnum::ListUp(const fs::path& folder, bool recurse) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        // A separate error code keeps a failed query on one entry from ending the loop, which
        // tests ec.
        std::error_code statEc;
        if (it->is_directory(statEc)) {
            if (recurse && !it->is_symlink(statEc)) ListUp(entry, true);
            continue;
        }
        if (ExtractOk(AsciiLower(GetFileExt(entry).native()))) files.push_back(entry);
    }
}

fs::path CFileEnum::Filename(int i) const {
    return At(files, i);
}

void CFolderEnum::ListUp(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statEc;
        if (it->is_directory(statEc)) folders.push_back(it->path());
    }
}

fs::path CFolderEnum::Folder(int i) const {
    return At(folders, i);
}

} // namespace kiln
