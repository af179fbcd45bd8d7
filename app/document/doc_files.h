#pragma once
// The files around a document that a save touches beyond the document's own: its lock file, the
// recent lists, the project window's pages and the settings folder the fast writer builds in.
#include <filesystem>
#include <string>

namespace kiln {

class CDocFiles {
public:
    virtual ~CDocFiles() = default;

    // The lock file of a document path: released, and taken when locking is on.
    virtual void LockRelease(const std::wstring& path) = 0;
    virtual void LockAdd(const std::wstring& path) = 0;
    // The file to the top of the recent files, its folder to the top of the recent folders.
    virtual void AddRecent(const std::wstring& path) = 0;
    // The project window shows, and one of its pages is stored at path.
    virtual bool ProjectPageIncluded(const std::wstring& path) const = 0;
    // The project window reloads the thumbnail of a page stored at path.
    virtual void UpdateProjectThumb(const std::wstring& path) = 0;
    // The settings folder; the fast ".wqm" writer builds its file there.
    virtual const std::filesystem::path& SettingsFolder() const = 0;
    // The developer menu's switch for the fast ".wqm" writer.
    virtual bool SaveWQMFast() const = 0;
};

} // namespace kiln
