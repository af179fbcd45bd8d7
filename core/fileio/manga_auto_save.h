#pragma once
// Auto-save of one document window, cut into steps that the main window's timer runs between
// input events. The first step writes the document XML with the page's own records aside and
// begins the new "auto_save.wqm" beside the old one (header and XML). Each further step writes
// the records of the part of a layer block compressed since the last one and copies the cells of
// the next part, which the pool compresses off the window's thread. The last step copies the
// page's records in and hands the whole file to a thread of its own, which syncs it, checks it
// strictly, puts it in place and then writes the recovery file naming the document. The file is
// written once, in the bytes the document writer's pair joined into one ".wqm" would hold. Any
// change during a cycle starts it over, so a finished auto-save holds one state of the page; the
// ".wqm" is replaced only by a whole, strictly valid file, so a killed process leaves the
// previous generation or the new one.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// What one Process call did.
enum TAutoSaveStep : int {
    AutoSaveStarted = 0,  // a cycle started: the XML is written and the new ".wqm" begun
    AutoSaveLayer = 1,    // a part of one layer's block written or started (or a layer without one passed)
    AutoSaveFinished = 2, // the ".wqm" is in place and the recovery file names it
    AutoSaveIdle = 3,     // nothing due, or the work a step left off the window's thread not done
    AutoSaveFailed = 4,   // a write failed; auto-save of this document stays off
};

// Where a cycle writes: the ".wqm" and the recovery file naming the document; and what else is
// done once both are in place, on the thread that placed them (a backup of a large file, whose
// old copy's blocks the file system frees as the new one takes its name).
struct TAutoSaveFiles {
    std::filesystem::path wqm;
    std::filesystem::path recovery;
    std::function<void()> landed{};
};

class CMangaAutoSave {
public:
    static constexpr uint32_t kFirstDelay = 60000; // after the first unsaved change
    static constexpr uint32_t kQuietDelay = 5000;  // after the last mouse-button release

    CMangaAutoSave();
    // Waits for a file still on its way to the disk.
    ~CMangaAutoSave();
    CMangaAutoSave(const CMangaAutoSave&) = delete;
    CMangaAutoSave& operator=(const CMangaAutoSave&) = delete;

    // A step is due; starts the delay clock at the first unsaved change, and drops a cycle
    // under way when the page has no unsaved edit.
    bool NeedProcess(const CMangaEngine* page, const CMangaUndo* undo);
    // One step; zlib off compresses tiles with snappy, as the timer asks. The recovery file
    // names the page's title as it stands when the last step runs.
    int Process(CMangaEngine* page, const CMangaUndo* undo, const TAutoSaveFiles& files, bool zlib);
    // Work of the cycle runs off the window's thread and a later step takes its result: a part
    // of a layer block being compressed, or the written file being synced, checked and put in
    // place. A slice ends after a step that leaves this true.
    bool Waiting() const;
    // Waits until that work has ended; the next step takes its result.
    void Wait();

    // The recovery file: root "Tolvex" with "path", the document's own path.
    static bool ProcessDone(const std::filesystem::path& recoveryPath, const std::wstring& documentPath);
    // The document path of a recovery file; "Untitled" when it cannot be read.
    static std::wstring Fullpath(const std::filesystem::path& recoveryPath);

    void Postponement();
    // The document was saved: a file on its way to the disk lands first (so that a cleaning of
    // the folder after this call is the last word), and a cycle under way is dropped.
    void OnSaved();

    bool Failed() const { return m_failed; }
    // For the caller's timing report: the layer the next step writes (-1 when idle), the
    // milliseconds spent writing layers in this cycle and the tick the cycle started.
    int NextLayer() const { return m_nextLayer; }
    int64_t LayerTime() const { return m_layerTime; }
    uint32_t CycleStart() const { return m_cycleStart; }

private:
    struct TCycle;

    int Fail(CMangaEngine* page);
    bool StartCycle(CMangaEngine* page, const std::filesystem::path& wqm, bool zlib);
    int WriteLayerPart(CMangaEngine* page);
    int EndCycle(CMangaEngine* page, const TAutoSaveFiles& files);
    int CommitResult(CMangaEngine* page);
    // Drops the cycle's unfinished file; the page's save stamps go back unless a save of the
    // user's moved them since.
    void DropCycle(CMangaEngine* page);

    // The undo history's revision of the cycle under way, -1 when none; and at the last
    // completed auto-save.
    int64_t m_cycleState = -1;
    int64_t m_savedState = 0;
    bool m_pending = false;
    uint32_t m_pendingSince;
    uint32_t m_lastInput;
    int64_t m_layerTime = 0;
    uint32_t m_cycleStart;
    std::unique_ptr<TCycle> m_cycle;
    // The thread committing the written file, and its answer once it has ended.
    std::thread m_commit;
    std::atomic<bool> m_commitEnded{false};
    bool m_commitPending = false;
    bool m_committed = false;
    bool m_failed = false;
    int m_nextLayer = -1;
};

} // namespace kiln
