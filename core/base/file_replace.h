#pragma once
// Saving a whole file safely: the bytes go to a temporary file in the same folder, are flushed
// to the disk and then renamed over the target, so a failed save leaves the old file as it was.
#include <filesystem>
#include <string_view>

namespace kiln {

// False when any step fails; the target is then untouched and no temporary file is left.
// A target that is a symbolic link is replaced where the link points; an existing target keeps
// its permission bits.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

} // namespace kiln
