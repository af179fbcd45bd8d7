/*
 * Measures saves of a page to files that are not its document's own, and reads an edited-only file
 * back into the page. Both timed saves follow one path: a CSavedMarks copies the page's marks, a
 * span times only the save call, and the marks return when the scope closes. ImportDiff runs the
 * other way: it records the page for undo first and then leaves it marked as edited. The reports
 * are plain lines of text, built from the span and from the timings the save left in its info
 * object.
 */
#include "app/devtools/wqm_runs.h"

#include "app/devtools/bench_span.h"
#include "core/base/file_system.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/fileio/wqm_save_fast.h"

#include <array>
#include <memory>
#include <new>
#include <utility>

namespace kiln {
namespace {

// The page's save stamps and edited marks, put back after a save to a file that is not the
// document's own: its next save must still count and still write every edited layer.
class CSavedMarks {
public:
    // Layers are remembered by address, so none may be removed from the page while this object
    // lives.
    explicit CSavedMarks(CMangaEngine& page) : m_page(page), m_stamps(page), m_edited(page.edited) {
        for (int i = 0; i < page.LayerCount(); ++i)
            m_layers.emplace_back(page.LayerAt(i), page.LayerAt(i)->IsEdited());
    }
    // Runs on each way out of the scope, so a failed save gives the marks back too.
    ~CSavedMarks() {
        m_stamps.Restore(&m_page);
        m_page.edited = m_edited;
        for (auto& [layer, edited] : m_layers) layer->SetEdited(edited);
    }
    CSavedMarks(const CSavedMarks&) = delete;
    CSavedMarks& operator=(const CSavedMarks&) = delete;

private:
    CMangaEngine& m_page;
    CPageStamps m_stamps;
    bool m_edited;
    std::vector<std::pair<CMangaLayer*, bool>> m_layers;
};

// Paired by index with the fast save's stepTimes, so the order here must follow the order of its
// steps.
constexpr std::array<const char*, 4> kStepLabels{
    "Bench (Save Edited): ", "Bench (Read Core Info): ", "Bench (Merge): ", "Bench (Valid): "};

} // namespace

std::vector<std::string> ValidWqmLines(const std::filesystem::path& path) {
    return {"", path.string(), IsValidWQMFileStrict(path) ? "Valid WQM" : "Invalid WQM"};
}

std::vector<std::string> RunExportBench(CMangaEngine& page, const std::filesystem::path& target,
                                        bool onlyEdited,
                                        const std::vector<std::filesystem::path>& openFiles) {
    // Checked before anything is copied or written; a whole export skips it because it carries the
    // pixels of each layer.
    if (onlyEdited)
        for (const auto& open : openFiles)
            if (IsSameFile(open, target)) return {"Save Refused"};
    // Made before the span, so copying the marks is not part of the measured time.
    CSavedMarks marks(page);
    CWQDSaveInfo info;
    info.onlyEdited = onlyEdited;
    CBenchSpan span;
    const bool saved = SaveWQMProject(&page, target, &info);
    // The time is reported for a failed save as well, with "Save Failed" as a second line.
    std::vector<std::string> lines{span.End("Export: ")};
    if (!saved) lines.emplace_back("Save Failed");
    return lines;
}

bool ImportDiff(CMangaEngine& page, CMangaUndo& undo, const std::filesystem::path& path,
                const CFontList* fonts, TProgressCallback progress) {
    // Taken before the read, so undo brings back the page as it was whatever the read did.
    auto before = std::unique_ptr<CMangaEnginePacked>(new (std::nothrow) CMangaEnginePacked());
    if (!before || !before->Inflate(&page)) return false;
    CWQDOpenInfo info;
    info.byId = true;
    const bool read = OpenWQMProject(&page, path, fonts, &info, progress);
    // Pushed even when the read failed, since it may have altered some layers before stopping.
    undo.PushUndoCore(std::move(before), "Import Diff");
    page.Edit();
    // Layers the file did not touch are marked as well, so the next save writes them all.
    for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->SetEdited(true);
    return read;
}

std::vector<std::string> RunSaveFastBench(CMangaEngine& page, const std::filesystem::path& previous,
                                          const std::filesystem::path& target) {
    CWQDSaveFastInfo info;
    bool saved = false;
    std::vector<std::string> lines;
    {
        // The inner block puts the marks back before the report is put together; info and saved
        // are declared outside because the report still needs them.
        CSavedMarks marks(page);
        CBenchSpan span;
        saved = SaveWQMProjectFast(&page, &info, previous, target);
        lines.push_back(span.End("SaveFast: "));
    }
    lines.emplace_back(saved ? "Save Success" : "Save Failed");
    lines.emplace_back();
    // Stops at the shorter of the two lists: two step times give the first two labels, and a fifth
    // would have no label and is left out.
    for (size_t i = 0; i < info.stepTimes.size() && i < kStepLabels.size(); ++i)
        lines.push_back(BenchLine(kStepLabels[i], info.stepTimes[i]));
    lines.emplace_back();
    for (uint64_t time : info.copyTimes) lines.push_back(BenchLine("Bench Layer (Export): ", time));
    lines.emplace_back();
    const CWQDOpenInfo& read = info.openInfo;
    for (size_t i = 0; i < read.layerTimes.size(); ++i) {
        // A time without a matching name is still listed, with empty brackets.
        const std::string name =
            i < read.layerNames.size() ? unicode_to_utf8(read.layerNames[i]) : std::string();
        lines.push_back(BenchLine("Bench Layer (Read Core Info): [" + name + "] ", read.layerTimes[i]));
    }
    return lines;
}

} // namespace kiln
