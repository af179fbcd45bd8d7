#pragma once
// A folder only this process knows of, made with mkdtemp beside a save's target: the last step
// of the save is then a rename on one file system, and a link planted under a temporary's name
// can never be followed. The folder goes with everything in it when the object does.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kiln {

class CPrivateFolder {
public:
    explicit CPrivateFolder(const std::filesystem::path& beside) {
        const std::filesystem::path folder = beside.empty() ? std::filesystem::path(".") : beside;
        std::string pattern = (folder / ".tolvex-save-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~CPrivateFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    std::filesystem::path operator/(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace kiln
