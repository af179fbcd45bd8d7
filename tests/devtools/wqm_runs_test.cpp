// The document-file runs on a small three-layer page: the strict check's lines, the export and
// its refusals, the import of an edited-only file by layer id as one undo step, and the fast
// save's report, each leaving the page's own marks as they were.
#include "app/devtools/wqm_runs.h"

#include "base/artist_names.h"
#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/base/tick.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/fileio/wqm_save_fast.h"
#include "engine/page_builder.h"
#include "fileio/layer_pixels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kiln {
namespace {

uint32_t g_wqmNow = 0;
// Each read adds 4, so "4 ms" in a report means that the clock was read once before the work and
// once after it.
uint32_t SteppedWqmTick() {
    return g_wqmNow += 4;
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test starts from a page that matches its saved file own.wqm and carries no edited marks.
// Whatever a test then paints is the only difference between the two, which is what the
// edited-only export and the fast save work from.
class WqmRuns : public ::testing::Test {
protected:
    void SetUp() override {
        g_wqmNow = 0;
        NSetTickSource(SteppedWqmTick);
        test::BuildStack(
            page, {{Layer32bpp, 1, -1, L"Ink"}, {Layer8bpp, 2, -1, L"Tone"}, {Layer32bpp, 3, -1, L"Colour"}},
            300, 260);
        // Seeds 1, 2 and 3 for the layers from the bottom up. The tests repaint with other seeds,
        // so new cells can be told from the saved ones.
        for (int i = 0; i < page.LayerCount(); ++i) Paint(i, uint32_t(i + 1));
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&page, own, &info));
        // Painting has marked the layers, so the marks are cleared once the file is written. The
        // page keeps a flag of its own beside those of its layers, and both have to be reset.
        page.ClearEdited();
        page.edited = false;
    }
    void TearDown() override { NSetTickSource(nullptr); }

    // Writes straight into the image that fits the layer's depth, then marks the layer itself.
    // Without the Edit call the change would not count as an edit to the exports and saves under
    // test.
    void Paint(int index, uint32_t seed) {
        CMangaLayer* layer = page.LayerAt(index);
        if (layer->type == Layer8bpp)
            test::PaintCells(layer->img8, seed);
        else
            test::PaintCells(layer->img32, seed);
        layer->Edit();
    }
    // Reads the same image that Paint writes for this layer type, so the results of two calls can
    // be compared between pages.
    std::string Pixels(const CMangaEngine& p, int index) const {
        const CMangaLayer* layer = p.LayerAt(index);
        return layer->type == Layer8bpp ? test::PixelBytes(layer->img8) : test::PixelBytes(layer->img32);
    }
    // The page's own flag comes first and layer i follows at position i + 1, so a three-layer page
    // gives four entries. Comparing two such lists shows whether a run set or cleared any mark.
    std::vector<bool> EditedMarks() const {
        std::vector<bool> marks{page.edited};
        for (int i = 0; i < page.LayerCount(); ++i) marks.push_back(page.LayerAt(i)->IsEdited());
        return marks;
    }

    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path own = folder / "own.wqm";
};

TEST_F(WqmRuns, ValidWqmTellsASavedDocumentFromAnythingElse) {
    std::ofstream(folder / "picture.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    // The first 200 bytes begin just as a real document does, so the check cannot pass or fail
    // this file by its opening alone.
    std::ofstream(folder / "cut.wqm", std::ios::binary) << FileBytes(own).substr(0, 200);
    struct TCase {
        std::filesystem::path path;
        const char* verdict;
    };
    const TCase cases[] = {{own, "Valid WQM"},
                           {folder / "picture.png", "Invalid WQM"},
                           {folder / "cut.wqm", "Invalid WQM"},
                           {folder / "missing.wqm", "Invalid WQM"}};
    // The report is a blank line, the path as it was given, then the verdict. A missing file gets
    // the same verdict as a damaged one.
    for (const TCase& c : cases)
        EXPECT_EQ(ValidWqmLines(c.path), (std::vector<std::string>{"", c.path.string(), c.verdict}));
}

TEST_F(WqmRuns, ExportWritesAFileThatOpensAsThePageAndKeepsThePageMarks) {
    // One layer marked and the others not: a run that cleared all marks, or set all of them, would
    // change the list either way.
    Paint(1, 9);
    const auto marks = EditedMarks();
    const int64_t revision = page.revision;
    const struct {
        bool onlyEdited;
        const char* name;
    } cases[] = {{false, "all.wqm"}, {true, "diff.wqm"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunExportBench(page, folder / c.name, c.onlyEdited, {own}),
                  std::vector<std::string>{"Export: 4 ms"});
        EXPECT_EQ(EditedMarks(), marks);
        EXPECT_EQ(page.revision, revision);
    }
    EXPECT_TRUE(IsValidWQMFileStrict(folder / "all.wqm"));
    CMangaEngine all(nullptr, nullptr);
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&all, folder / "all.wqm", nullptr, &info, nullptr));
    // Compared inside EXPECT_TRUE, so that a mismatch prints the layer's index and not two long
    // strings of pixel bytes.
    for (int i = 0; i < page.LayerCount(); ++i) EXPECT_TRUE(Pixels(all, i) == Pixels(page, i)) << i;
}

TEST_F(WqmRuns, ExportOfAnUneditedPageStillWritesAndFailuresAreReported) {
    // SetUp cleared every mark, so there is no edited layer to put in this file, and it must be
    // written all the same.
    EXPECT_EQ(RunExportBench(page, folder / "diff.wqm", true, {}), std::vector<std::string>{"Export: 4 ms"});
    EXPECT_TRUE(std::filesystem::exists(folder / "diff.wqm"));
    // The folder "missing" was never made, so the file cannot be created. The time is still
    // reported, and the failure follows it as a second line.
    EXPECT_EQ(RunExportBench(page, folder / "missing" / "x.wqm", false, {}),
              (std::vector<std::string>{"Export: 4 ms", "Save Failed"}));
}

TEST_F(WqmRuns, AnEditedOnlyExportNeverReplacesAnOpenDocument) {
    const std::string before = FileBytes(own);
    Paint(0, 7);
    // The added "." spells the path of own differently, so the refusal has to recognise the same
    // file and not just the same text. No time is listed, as nothing was written.
    EXPECT_EQ(RunExportBench(page, folder / "." / "own.wqm", true, {own}),
              std::vector<std::string>{"Save Refused"});
    EXPECT_EQ(FileBytes(own), before);
}

TEST_F(WqmRuns, ImportDiffBringsTheEditedLayersByIdAsOneUndoStep) {
    CMangaEngine other(nullptr, nullptr);
    CWQDOpenInfo info;
    // Opened from the file the page was saved to, so both copies hold layers with the same ids,
    // which is what the import matches them by.
    ASSERT_TRUE(OpenWQMProject(&other, own, nullptr, &info, nullptr));
    Paint(1, 11);
    // A single line means the time alone, without a failure after it.
    ASSERT_EQ(RunExportBench(page, folder / "diff.wqm", true, {}).size(), 1u);
    // The other copy has lost its top layer since; the file's layer of that id is passed over.
    other.RemoveLayer(2);
    // Removing the layer may leave marks of its own. They are cleared so that the edited flags
    // checked below can only come from the import.
    other.ClearEdited();
    other.edited = false;
    const std::string bottom = Pixels(other, 0), middle = Pixels(other, 1);
    CMangaUndo undo;
    EXPECT_TRUE(ImportDiff(other, undo, folder / "diff.wqm", nullptr, nullptr));
    ASSERT_EQ(other.LayerCount(), 2);
    EXPECT_TRUE(Pixels(other, 1) == Pixels(page, 1));
    EXPECT_TRUE(Pixels(other, 0) == bottom);
    EXPECT_TRUE(other.edited);
    EXPECT_TRUE(other.LayerAt(1)->IsEdited());
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.NextUndo()->m_label, "Import Diff");
    int kind = -1;
    // One undo has to bring back the old middle layer and leave nothing more to undo, which shows
    // that the whole import was recorded as a single step.
    UndoRedoAct(UndoStep, nullptr, &other, &undo, &kind);
    EXPECT_TRUE(Pixels(other, 1) == middle);
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(WqmRuns, SaveFastReportsItsStepsAndKeepsTheEditedMarks) {
    // With an empty path for the existing file the save succeeds, but there are no steps to list:
    // only the blank lines between the groups follow the verdict.
    const std::vector<std::string> nothingTimed{"SaveFast: 4 ms", "Save Success", "", "", ""};
    EXPECT_EQ(RunSaveFastBench(page, {}, folder / "first.wqm"), nothingTimed);
    // Naming the same file as source and target fails, and the report keeps its shape of five
    // lines.
    EXPECT_EQ(RunSaveFastBench(page, own, own),
              (std::vector<std::string>{"SaveFast: 4 ms", "Save Failed", "", "", ""}));

    Paint(1, 5);
    const auto marks = EditedMarks();
    const auto lines = RunSaveFastBench(page, own, folder / "fast.wqm");
    EXPECT_EQ(EditedMarks(), marks);
    // The sum follows the groups of the report: time and verdict, a blank, four steps, a blank,
    // two layer exports, a blank, and one line for each of the three layers read, 14 in all.
    ASSERT_EQ(lines.size(), 2u + 1 + 4 + 1 + 2 + 1 + 3);
    EXPECT_EQ(lines[1], "Save Success");
    const char* const prefixes[] = {"Bench (Save Edited): ",
                                    "Bench (Read Core Info): ",
                                    "Bench (Merge): ",
                                    "Bench (Valid): ",
                                    "",
                                    "Bench Layer (Export): ",
                                    "Bench Layer (Export): ",
                                    "",
                                    "Bench Layer (Read Core Info): [Ink] ",
                                    "Bench Layer (Read Core Info): [Tone] ",
                                    "Bench Layer (Read Core Info): [Colour] "};
    for (size_t i = 0; i < std::size(prefixes); ++i)
        EXPECT_EQ(lines[3 + i].rfind(prefixes[i], 0), 0u) << lines[3 + i];
    // The marks kept, the document's own fast save still writes the edit.
    CWQDSaveFastInfo document;
    // The file own still holds layer 1 as painted with seed 2. Had the report run dropped the
    // mark, this save could take that old layer over, and the comparison with the seed 5 cells
    // below would fail.
    ASSERT_TRUE(SaveWQMProjectFast(&page, &document, own, folder / "again.wqm"));
    CMangaEngine again(nullptr, nullptr);
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&again, folder / "again.wqm", nullptr, &info, nullptr));
    EXPECT_TRUE(Pixels(again, 1) == Pixels(page, 1));
}

// The run reads the document's own file by its title and writes beside it under any name.
TEST_F(WqmRuns, SaveFastTakesFilesOfAnyName) {
    for (const test::TArtistName& name : test::ArtistNames()) {
        SCOPED_TRACE(name.what);
        const std::filesystem::path from = folder / (name.bytes + ".wqm");
        std::filesystem::copy_file(own, from);
        // The path goes into the title as text and is turned back into a path for the run, so a
        // name that does not survive both conversions would not lead to the copied file.
        page.title = PathText(from);
        Paint(1, 7);
        const std::filesystem::path to = folder / (name.bytes + "2.wqm");
        // The verdict is the second line of the report, after the time.
        EXPECT_EQ(RunSaveFastBench(page, WidePath(page.title), to)[1], "Save Success");
        CMangaEngine again(nullptr, nullptr);
        CWQDOpenInfo info;
        ASSERT_TRUE(OpenWQMProject(&again, to, nullptr, &info, nullptr));
        EXPECT_TRUE(Pixels(again, 1) == Pixels(page, 1));
    }
}

} // namespace
} // namespace kiln
