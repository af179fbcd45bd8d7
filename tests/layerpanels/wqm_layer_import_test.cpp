/*
 * Saves a small 8-bit document into a temporary folder and imports its layers into an open 32-bit
 * page with an undo history. The fixture leaves one undone step behind, so redo is possible before
 * each import. A successful import must drop that redo and add one record; a refused one must
 * leave the page and both directions of the history alone.
 */
#include "app/layerpanels/wqm_layer_import.h"

#include "base/test_files.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace kiln {
namespace {

class WqmLayerImportTest : public ::testing::Test {
protected:
    // The open page: one 32-bit layer and one step that was undone, so redo is possible.
    WqmLayerImportTest() : page(AM()->CreateCore(64, 48, Layer32bpp, 600)) {
        // The layer is added before its record is pushed, and the undo takes it off again: one
        // layer remains, with a step to redo.
        int index = 0;
        page->AddLayer32(&index, false, false);
        undo.PushUndoLayerAdd(index, "Earlier");
        Undo();
    }

    // A document of two 8-bit layers, the top one with a pixel, saved as ".wqm".
    std::filesystem::path SaveSource() {
        const std::unique_ptr<CMangaEngine> source = AM()->CreateCore(32, 32, Layer8bpp, 600);
        int index = 0;
        source->AddLayer8(&index, false, 0)->prop.name = L"Ink";
        source->ActiveLayer()->img8.PixelSet(3, 4, Bpp8(200));
        const std::filesystem::path path = folder / "source.wqm";
        CWQDSaveInfo info;
        EXPECT_TRUE(SaveWQMProject(source.get(), path, &info));
        return path;
    }

    void Undo() {
        int kind = -1;
        UndoRedoAct(UndoStep, nullptr, page.get(), &undo, &kind);
    }

    std::unique_ptr<CMangaEngine> page;
    CMangaUndo undo;
    test::TempFolder folder;
};

TEST_F(WqmLayerImportTest, LayersJoinOnTopWithOneRecordThatUndoes) {
    const std::filesystem::path path = SaveSource();
    CWQDOpenInfo info;
    ASSERT_TRUE(ImportWQMLayers(*page, undo, path, nullptr, info));
    // One layer of the page plus two from the file; the topmost import becomes active at index 2.
    ASSERT_EQ(page->LayerCount(), 3);
    EXPECT_EQ(page->ActiveIndex(), 2);
    EXPECT_EQ(page->ActiveLayer()->prop.name, L"Ink");
    // Fitted to the page it joined.
    EXPECT_EQ(page->ActiveLayer()->Width(), 64);
    EXPECT_EQ(page->width, 64);
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.NextUndo()->m_label, "Import Layers");
    EXPECT_FALSE(undo.CanRedo());
    Undo();
    // One step removes both imported layers, 3 back to 1.
    EXPECT_EQ(page->LayerCount(), 1);
}

TEST_F(WqmLayerImportTest, ARefusedFileLeavesPageAndHistoryAsTheyWere) {
    const std::filesystem::path whole = SaveSource();
    const uintmax_t size = std::filesystem::file_size(whole);
    const std::filesystem::path cut = folder / "cut.wqm";
    std::filesystem::copy_file(whole, cut);
    // Only the last 7 bytes are missing, so the file still begins like a whole one and must be
    // refused all the same.
    std::filesystem::resize_file(cut, size - 7);
    const std::filesystem::path text = folder / "text.wqm";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // import reads it.
    std::ofstream(text) << "not a document";
    for (const std::filesystem::path& path : {cut, text, folder / "missing.wqm"}) {
        CWQDOpenInfo info;
        EXPECT_FALSE(ImportWQMLayers(*page, undo, path, nullptr, info)) << path;
        EXPECT_EQ(page->LayerCount(), 1);
        EXPECT_EQ(page->ActiveIndex(), 0);
        EXPECT_FALSE(undo.CanUndo());
        // Pushing a record drops the redo, so this also shows that none was pushed on the way to
        // the refusal.
        EXPECT_TRUE(undo.CanRedo()) << path;
    }
}

} // namespace
} // namespace kiln
