#include "core/base/file_replace.h"

#include "core/base/file_seek.h"

namespace kiln {

bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
    CFileSeek file;
    if (!file.OpenWriteReplace(target)) return false;
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    file.Close();
    return !file.WriteError();
}

} // namespace kiln
