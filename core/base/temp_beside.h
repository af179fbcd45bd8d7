#pragma once
// The temporaries behind every safe save. CTempBeside sits in the real target's folder, takes
// the new bytes and on Commit becomes the target in one rename, so the old file stays whole
// until the new one is complete. Where the file system offers it the temporary has no name until
// the commit (O_TMPFILE), so a save killed at any moment leaves nothing behind. Elsewhere it has
// a short hidden name and holds a lock while its owner lives; every save into a folder first
// removes such files whose owner is gone, so they cannot pile up. CPrivateFolder is a locked
// folder of the same kind for saves that write several files before they join them.
//
// The rules every writer follows are here: a symbolic link is saved through (the link stays, the
// file it names is replaced); a target that is not a regular file (a device, a pipe, a folder)
// is never replaced; a target its owner may not write is refused; the new file keeps the old
// one's permission bits.
#include <filesystem>
#include <string>

namespace kiln {

// The file a save of target must replace: target itself, or the file its links lead to. False
// when no save may replace it: a link that cannot be followed, an existing target that is not a
// regular file, or one that may not be written.
bool ResolveSaveTarget(const std::filesystem::path& target, std::filesystem::path* real);

class CTempBeside {
public:
    CTempBeside() = default;
    ~CTempBeside() { Discard(); }
    CTempBeside(const CTempBeside&) = delete;
    CTempBeside& operator=(const CTempBeside&) = delete;

    // Starts the temporary for target (see ResolveSaveTarget). False, nothing created, when the
    // target may not be replaced or the folder refuses: writing the file in place would fail,
    // or its mode has no write bit at all (a file the user marked read-only, even for the
    // super-user).
    bool Open(const std::filesystem::path& target);
    bool IsOpen() const { return fd_ >= 0; }
    // The open descriptor for writing and reading; the temporary keeps its own.
    int Descriptor() const { return fd_; }
    // The file the commit replaces, links followed.
    const std::filesystem::path& Target() const { return target_; }

    // Flushes the bytes to the disk, gives the temporary the old file's permission bits and a
    // name, StagedPath(), under which it can be read back and checked before it is placed.
    // False when a step fails: the temporary is then gone.
    bool Stage();
    const std::filesystem::path& StagedPath() const { return name_; }
    // Stages (when not yet done) and puts the temporary in the target's place. False when a
    // step fails: the target is then as it was and the temporary is gone.
    bool Commit();
    // Removes the temporary; the target stays as it was.
    void Discard();

    // Commits two temporaries as one save: both are staged before either is placed, the two
    // renames run back to back, then each folder is synced once. False, both targets as they
    // were, when staging fails; a rename that fails leaves the other's result in place.
    static bool CommitTogether(CTempBeside& first, CTempBeside& second);

private:
    // The rename alone, after Stage.
    bool Place();
    void Reset();

    int fd_ = -1;
    std::filesystem::path target_;
    // The old file's permission bits, -1 for a new file.
    int mode_ = -1;
    bool staged_ = false;
    // Empty while the temporary has no name.
    std::filesystem::path name_;
};

// A folder only this process knows of, made beside a save's target with a hidden name, for the
// files a save writes before it joins them; it goes with everything in it when the object does.
// It holds a lock while its owner lives, so that a save killed at any moment leaves a folder
// that the next save into the same folder removes.
class CPrivateFolder {
public:
    explicit CPrivateFolder(const std::filesystem::path& beside);
    ~CPrivateFolder();
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes the named temporaries and private folders of saves into folder whose owner has ended.
void RemoveAbandonedTemporaries(const std::filesystem::path& folder);

// Test hook: with false, temporaries are named, as on file systems without unnamed ones.
void NAllowUnnamedTemporaries(bool allowed);

} // namespace kiln
