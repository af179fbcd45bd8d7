#pragma once
// Document lock files. With locking on, each open document gets a lock file beside it (its path
// with ".lock") holding the user's name, so that another user opening it is told who holds it.
// The program lists the lock files it wrote in "lock.xml" of the settings folder and removes
// them when their document closes, and all of them when the program starts and ends, also
// after a run that did not end cleanly. A page never saved ("Untitled") is never locked.
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CLockInfo {
public:
    // Appends the lock-file paths listed in the folder's "lock.xml"; a missing file, or one that
    // does not parse or has no "Files" root, adds nothing.
    void GetLockList(const std::filesystem::path& folder, std::vector<std::wstring>& list) const;
    // Writes the folder's "lock.xml" from the list.
    void SaveLockList(const std::filesystem::path& folder, const std::vector<std::wstring>& list) const;

    // Takes the lock of a document when locking is on: an entry already listed leaves its lock
    // file as it is, but the list is written all the same.
    void LockAdd(const std::filesystem::path& folder, const std::wstring& path) const;
    // Releases the lock of a document when locking is on: the last equal entry goes, with its file.
    void LockRelease(const std::filesystem::path& folder, const std::wstring& path) const;
    // Removes every listed lock file and the list itself, whatever the locking choice.
    void LockReleaseAll(const std::filesystem::path& folder) const;

    // Locking on; the name written into lock files.
    bool enabled = false;
    std::wstring user = L"UserName";
};

} // namespace kiln
