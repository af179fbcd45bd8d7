#pragma once
// A private folder for readers that write files of their own (restored brush scripts and tips):
// created once per process, emptied after every input so that runs leave nothing behind, and
// removed at exit.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kiln::fuzz {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kiln-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as the brush code takes folders: wide text ending in a separator.
    std::wstring Folder() const { return path_.wstring() + L"/"; }
    void Empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    std::filesystem::path path_;
};

} // namespace kiln::fuzz
