#pragma once
// The check before a save into a folder on a network file system (NFS, SMB): an unreachable
// share can hang or fail deep inside a writer, so a small file is created and deleted there
// first. Local folders are not touched.
#include <cstdint>
#include <filesystem>

namespace kiln {

// statfs reports a network file system for the folder; false when it cannot be asked.
bool IsNetworkFolder(const std::filesystem::path& folder);
// Creates and deletes folder/<tick>.tmp; false when it cannot be created.
bool ProbeFolder(const std::filesystem::path& folder, uint32_t tick);
// True when the folder of path is local, or a network folder that takes a probe file.
bool CheckDriveAlive(const std::filesystem::path& path);

} // namespace kiln
