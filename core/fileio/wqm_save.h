#pragma once
// Saving a ".wqm": the file is written once, front to back, into a temporary beside the target
// (the header, the XML, then the packer part with every layer's pixel block compressed straight
// into place), and that takes the target's place only after it passes the strict check, so a
// failed or interrupted save never damages the old file.
#include "core/base/file_seek.h"
#include "core/base/packer.h"
#include "core/fileio/wqd_save_info.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CMangaEngine;

// One ".wqm" written front to back into its target's temporary: Begin writes the header and the
// XML; the packer part follows as records and blocks are added to Packer() and as the document
// writer's own records are copied in from their file; End writes the packer length back. The
// caller then hands File() to CommitCheckedWQM. Dropped before that, the target stays as it was.
class CWQMWriter {
public:
    // Opens the temporary of target (refused as OpenWriteReplace refuses) and the records file,
    // and writes the header and xml.
    bool Begin(const std::filesystem::path& target, const std::string& xml,
               const std::filesystem::path& records);
    // The packer part's stream; what is added goes at its end.
    CPackerEncode& Packer() { return m_out; }
    CFileSeek& File() { return m_out; }
    // Copies the records file on from where the last copy ended, up to its byte upTo (to its end
    // with -1); false for a point behind the last one or past the end, or a failed read or write.
    bool CopyRecords(int64_t upTo = -1);
    // Copies the whole records file with each of the page's deferred blocks written at its place
    // as info asks; false with info->error set when a block or a copy failed.
    bool CopyRecordsWithBlocks(CMangaEngine* page, const std::vector<TDeferredBlock>& blocks,
                               CWQDSaveInfo* info);
    // Writes the packer length into the header; false when a write failed or the file reached
    // 2 GiB, which no ".wqm" may.
    bool End();

private:
    CPackerEncode m_out;
    CFileSeek m_records;
    int64_t m_recordsSize = 0;
    int64_t m_copied = 0;
    int64_t m_packerStart = 0;
    std::unique_ptr<char[]> m_buffer;
};

// True when the target now holds the page. A target that no save may replace (read-only, a
// device or another file that is not a regular one) is refused before anything is written; a
// link is saved through. The document's own small records go to a private folder beside the
// target, removed in every case, on their way into the file.
bool SaveWQMProject(CMangaEngine* page, const std::filesystem::path& target, CWQDSaveInfo* info);

// The one road by which a ".wqm" takes its target's place: out, opened with OpenWriteReplace on
// the target and holding the whole file, is staged and checked strictly, and replaces the
// target only when it passes. False, target untouched and the temporary gone, otherwise. An
// edited-only file leaves the other layers' blocks out on purpose, so it takes the plain check.
bool CommitCheckedWQM(CFileSeek& out, bool onlyEdited = false);

} // namespace kiln
