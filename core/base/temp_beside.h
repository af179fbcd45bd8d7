#pragma once
// The temporary file behind every safe save: it sits in the target's folder, takes the new
// bytes and on Commit becomes the target in one rename, so the old file stays whole until the
// new one is complete. Where the file system offers it the temporary has no name until the
// commit (O_TMPFILE), so a save killed at any moment leaves nothing behind. Elsewhere it has a
// short hidden name and holds a lock while its owner lives; every save into a folder first
// removes such files whose owner is gone, so they cannot pile up.
#include <filesystem>
#include <string>

namespace kiln {

class CTempBeside {
public:
    CTempBeside() = default;
    ~CTempBeside() { Discard(); }
    CTempBeside(const CTempBeside&) = delete;
    CTempBeside& operator=(const CTempBeside&) = delete;

    // Starts the temporary for target, a regular file or a free name, with the permissions of
    // the file it will replace. False, nothing created, when the folder refuses, and when the
    // target exists but may not be written: writing it in place would fail, or its mode has no
    // write bit at all (a file the user marked read-only, even for the super-user).
    bool Open(const std::filesystem::path& target);
    bool IsOpen() const { return fd_ >= 0; }
    // The open descriptor for writing; the temporary keeps its own.
    int Descriptor() const { return fd_; }
    // Flushes the bytes to the disk and puts the temporary in the target's place. False when a
    // step fails: the target is then as it was and the temporary is gone.
    bool Commit();
    // Removes the temporary; the target stays as it was.
    void Discard();

private:
    void Reset();

    int fd_ = -1;
    std::filesystem::path target_;
    // Empty while the temporary has no name.
    std::filesystem::path name_;
};

// Removes the named temporaries of saves into folder whose owner has ended.
void RemoveAbandonedTemporaries(const std::filesystem::path& folder);

// Test hook: with false, temporaries are named, as on file systems without unnamed ones.
void NAllowUnnamedTemporaries(bool allowed);

} // namespace kiln
