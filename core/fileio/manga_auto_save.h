#pragma once
// Auto-save of one document window, cut into steps that the main window's timer runs between
// input events: one step opens the packer, each further step writes one layer's pixel block,
// the last writes the document XML with the page's other records. The finished pair is then
// joined into "auto_save.wqm" and the recovery file names the document it belongs to. Any
// change during a cycle starts it over, so a finished auto-save holds one state of the page;
// the ".wqm" is replaced only by a whole, strictly valid file, so a killed process leaves the
// previous generation or the new one.
#include "core/base/packer.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kiln {

// What one Process call did.
enum TAutoSaveStep : int {
    AutoSaveStarted = 0,  // a cycle started: a fresh packer file is open
    AutoSaveLayer = 1,    // one layer's block written (or a layer without one passed)
    AutoSaveFinished = 2, // the XML written and the packer closed
    AutoSaveIdle = 3,     // nothing due
    AutoSaveFailed = 4,   // a write failed; auto-save of this document stays off
};

class CMangaAutoSave {
public:
    static constexpr uint32_t kFirstDelay = 60000; // after the first unsaved change
    static constexpr uint32_t kQuietDelay = 5000;  // after the last mouse-button release

    CMangaAutoSave();

    // A step is due; starts the delay clock at the first unsaved change, and drops a cycle
    // under way when the page has no unsaved edit.
    bool NeedProcess(const CMangaEngine* page, const CMangaUndo* undo);
    // One step; zlib off compresses tiles with snappy, as the timer asks.
    int Process(CMangaEngine* page, const CMangaUndo* undo, const std::filesystem::path& xmlPath,
                const std::filesystem::path& packerPath, bool zlib);
    // After AutoSaveFinished: joins the pair into wqmPath (replaced only by a strictly valid
    // file), then writes the recovery file. AutoSaveFinished, or AutoSaveFailed (auto-save
    // stays off) when either could not be written.
    int Finish(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
               const std::filesystem::path& wqmPath, const std::filesystem::path& recoveryPath,
               const std::wstring& documentPath);

    // The recovery file: root "Tolvex" with "path", the document's own path.
    static bool ProcessDone(const std::filesystem::path& recoveryPath, const std::wstring& documentPath);
    static bool MergeWQM(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                         const std::filesystem::path& wqmPath);
    // The document path of a recovery file; "Untitled" when it cannot be read.
    static std::wstring Fullpath(const std::filesystem::path& recoveryPath);

    void Postponement();
    void OnSaved() { m_pending = false; }
    bool InitPacker(const std::filesystem::path& packerPath);

    bool Failed() const { return m_failed; }
    // For the caller's timing report: the layer the next step writes (-1 when idle), the
    // milliseconds spent writing layers in this cycle and the tick the cycle started.
    int NextLayer() const { return m_nextLayer; }
    int64_t LayerTime() const { return m_layerTime; }
    uint32_t CycleStart() const { return m_cycleStart; }

private:
    int Fail();

    // The undo history's revision of the cycle under way, -1 when none; and at the last
    // completed auto-save.
    int64_t m_cycleState = -1;
    int64_t m_savedState = 0;
    bool m_pending = false;
    uint32_t m_pendingSince;
    uint32_t m_lastInput;
    int64_t m_layerTime = 0;
    uint32_t m_cycleStart;
    std::unique_ptr<CPackerEncode> m_packer;
    bool m_failed = false;
    int m_nextLayer = -1;
};

} // namespace kiln
