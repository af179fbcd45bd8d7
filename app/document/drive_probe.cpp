/*
 * Probes a save's target folder by writing a small file there, but only once statfs has named the
 * folder a network file system.
 */
#include "app/document/drive_probe.h"

#include "core/base/file_system.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"

#include <string>
#include <sys/vfs.h>

namespace kiln {

namespace {

// f_type values of statfs(2).
constexpr uint32_t kNfsMagic = 0x6969;
constexpr uint32_t kSmbMagic = 0x517B;
constexpr uint32_t kCifsMagic = 0xFF534D42;
constexpr uint32_t kSmb2Magic = 0xFE534D42;

} // namespace

bool IsNetworkFolder(const std::filesystem::path& folder) {
    struct statfs info {};
    // A folder that cannot be asked counts as local, so CheckDriveAlive lets it pass without a
    // probe.
    if (::statfs(folder.c_str(), &info) != 0) return false;
    const uint32_t type = uint32_t(info.f_type);
    return type == kNfsMagic || type == kSmbMagic || type == kCifsMagic || type == kSmb2Magic;
}

bool ProbeFolder(const std::filesystem::path& folder, uint32_t tick) {
    const std::filesystem::path probe = folder / (std::to_string(tick) + ".tmp");
    // Opening a file on a slow share can block, so the wait cursor is up first.
    const TCursor previous = BeginWaitCursor();
    FILE* file = NFOpen(probe, "wb");
    if (file) {
        std::fclose(file);
        NRemoveFile(probe);
    }
    EndWaitCursor(previous);
    return file != nullptr;
}

bool CheckDriveAlive(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which statfs would refuse, so the current
    // directory is asked instead.
    if (!IsNetworkFolder(folder.empty() ? "." : folder)) return true;
    return ProbeFolder(folder, NTick());
}

} // namespace kiln
