/*
 * Checks the fast save of a ".wqm", which copies the stored blocks of unedited layers out of a
 * previous file and encodes the rest. The fixture paints a five-layer page, saves it whole as the
 * previous file and clears the edited flags, so a test's own changes decide what must be encoded
 * again. Results are compared at two depths: the stored bytes of single records or whole files,
 * and the pages that open from them. Each fast save depends on flags that are true relative to the
 * file it reads, which is why the order of painting, saving and clearing matters throughout.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqm_save_fast.h"

#include "base/test_files.h"
#include "core/base/packer.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "engine/page_builder.h"
#include "fileio/page_compare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace kiln {
namespace {

// The stored bytes of one record of a ".wqm"'s packer part, empty when it is absent.
std::string Record(const std::filesystem::path& wqm, const std::string& name) {
    TWQDPack pack;
    CPackerDecode packer;
    if (!ReadWQDPack(wqm, &pack) || !packer.Open(wqm)) return {};
    // The packer part starts behind the fixed header and the XML, whose length differs from file
    // to file, so the offset has to come from the header just read.
    packer.SetOffset(kWQDPackSize + int64_t(pack.xmlLength));
    TPackerHeader h;
    void* raw = nullptr;
    std::string bytes;
    if (packer.Get(name, &h, &raw) && raw)
        bytes.assign(static_cast<const char*>(raw), size_t(h.uncompressedSize));
    // The caller owns the buffer Get hands out. free accepts null, so a record that is absent
    // needs no branch of its own.
    std::free(raw);
    return bytes;
}

// Fills the image that matches the layer's type from a seed and marks the layer edited. Without
// the mark a fast save would take the layer for unchanged and copy its old block. Layers of other
// types get the mark but no pixels.
void Paint(CMangaLayer* layer, uint32_t seed) {
    switch (layer->type) {
    case Layer32bpp:
        test::PaintCells(layer->img32, seed);
        break;
    case Layer8bpp:
        test::PaintCells(layer->img8, seed);
        break;
    case Layer1bpp:
        test::PaintCells(layer->img1, seed);
        break;
    default:
        break;
    }
    layer->Edit();
}

// Opens a file into a new page. ASSERT cannot be used in a function that returns a value, so a
// failed open is reported and the page is still returned for the comparison that follows.
std::unique_ptr<CMangaEngine> Opened(const std::filesystem::path& wqm) {
    auto page = std::make_unique<CMangaEngine>(nullptr, nullptr);
    CWQDOpenInfo info;
    EXPECT_TRUE(OpenWQMProject(page.get(), wqm, nullptr, &info, nullptr)) << wqm;
    EXPECT_TRUE(info.missingLayers.empty());
    return page;
}

class WqmSaveFastTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(page,
                         {{Layer32bpp, 1}, {Layer8bpp, 2}, {Layer32bpp, 3}, {Layer1bpp, 4}, {Layer32bpp, 5}},
                         300, 260);
        // Index i gets seed i + 1, so the same cells can be painted again elsewhere from the index
        // alone.
        for (int i = 0; i < page.LayerCount(); ++i) Paint(page.LayerAt(i), uint32_t(i + 1));
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&page, previous, &info));
        // From here on an edited flag means a change since the previous file.
        page.ClearEdited();
    }

    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
    std::filesystem::path previous = folder / "previous.wqm", target = folder / "target.wqm",
                          full = folder / "full.wqm";
    CWQDSaveFastInfo fast;
};

TEST_F(WqmSaveFastTest, CopiesTheUnpaintedBlocksByteForByteUnderTheirNewIndexes) {
    Paint(page.LayerAt(2), 9);
    ASSERT_TRUE(SaveWQMProjectFast(&page, &fast, previous, target));
    EXPECT_TRUE(IsValidWQMFileStrict(target));
    // One copy time is kept for each copied block: five layers less the painted one.
    EXPECT_EQ(fast.copyTimes.size(), 4u);
    EXPECT_EQ(fast.stepTimes.size(), 4u);
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(Record(target, LayerBlockName(i)), Record(previous, LayerBlockName(i))) << i;
    // Cleared flags are what lets the second fast save below read this target and copy from it.
    for (int i = 0; i < page.LayerCount(); ++i) EXPECT_FALSE(page.LayerAt(i)->IsEdited()) << i;
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, full, &info));
    EXPECT_EQ(Record(target, LayerBlockName(2)), Record(full, LayerBlockName(2)));
    // Equal to the full save's block and unlike the previous one: index 2 was encoded again, and
    // the painting really changed its bytes.
    EXPECT_NE(Record(target, LayerBlockName(2)), Record(previous, LayerBlockName(2)));

    // The bottom layer moved to index 3: its old block 0 is stored as block 3.
    page.layers.insert(3, 0);
    // The two files swap roles: the newest save is read and the older one overwritten. No layer is
    // edited, so blocks must be found by layer and not by position.
    ASSERT_TRUE(SaveWQMProjectFast(&page, &fast, target, previous));
    EXPECT_EQ(Record(previous, LayerBlockName(3)), Record(target, LayerBlockName(0)));
    test::ExpectSamePages(*Opened(previous), page);
}

// The file is written once, and byte for byte what the document writer's pair of the edited
// blocks, the unedited ones copied in after them, held once joined.
TEST_F(WqmSaveFastTest, TheFileIsTheJoinedPairOfTheEditedBlocksAndThenTheCopiedOnes) {
    // The two files are written one after the other, so the clock is pinned to keep any time
    // stored in them equal.
    SetWQDSaveClock([] { return int64_t(1700000000); });
    Paint(page.LayerAt(1), 9);
    Paint(page.LayerAt(3), 10);
    // Saving can move the page's revision and creation time. They are put back before the second
    // save, so both files start from the same page state.
    const CPageStamps stamps(page);
    {
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(folder / "pair.wqdbin"));
        CWQDSaveInfo edited;
        edited.onlyEdited = true;
        edited.packer = &packer;
        ASSERT_TRUE(SaveWQDProject(&page, folder / "pair.wqd", folder / "pair.wqdbin", &edited));
        TWQDPack pack;
        CPackerDecode before;
        ASSERT_TRUE(ReadWQDPack(previous, &pack) && before.Open(previous));
        before.SetOffset(kWQDPackSize + int64_t(pack.xmlLength));
        // Layers 0, 2 and 4 follow the edited 1 and 3. The name is given twice, to find the record
        // and to store it; the two are equal here because no layer has moved.
        for (int i : {0, 2, 4}) ASSERT_TRUE(before.Get(LayerBlockName(i), LayerBlockName(i), &packer));
        ASSERT_TRUE(packer.Save());
        ASSERT_TRUE(MergeWQMProject(folder / "pair.wqd", folder / "pair.wqdbin", folder / "joined.wqm"));
    }
    stamps.Restore(&page);
    const bool saved = SaveWQMProjectFast(&page, &fast, previous, target);
    // The clock is put back before the result is asserted, since a failing ASSERT leaves the test
    // at once.
    SetWQDSaveClock(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fast.copyTimes.size(), 3u);
    EXPECT_TRUE(test::ReadBytes(target) == test::ReadBytes(folder / "joined.wqm"));
}

TEST_F(WqmSaveFastTest, RefusesToReadTheFileItReplaces) {
    const auto before = test::ReadBytes(previous);
    Paint(page.LayerAt(0), 7);
    // The extra "." makes the two paths differ as text while they name one file, so comparing the
    // paths alone would not catch it.
    EXPECT_FALSE(SaveWQMProjectFast(&page, &fast, previous, folder.path() / "." / "previous.wqm"));
    EXPECT_EQ(fast.error, WQDSaveSameFile);
    EXPECT_EQ(test::ReadBytes(previous), before);
    EXPECT_TRUE(page.LayerAt(0)->IsEdited());
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    // The previous file alone: a refused save leaves no temporary either.
    EXPECT_EQ(entries, 1);
}

TEST_F(WqmSaveFastTest, AFailedSaveKeepsTheEditedFlagsAndTheOldTarget) {
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, target, &info));
    const auto old = test::ReadBytes(target);
    Paint(page.LayerAt(4), 11);
    {
        // The limit ends with this block, so the retry below can write its whole file.
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(SaveWQMProjectFast(&page, &fast, previous, target));
    }
    EXPECT_TRUE(page.LayerAt(4)->IsEdited());
    EXPECT_EQ(test::ReadBytes(target), old);
    // The retry works because the flag survived. Had the failure cleared it, the old block of
    // index 4 would be copied and the new paint lost.
    ASSERT_TRUE(SaveWQMProjectFast(&page, &fast, previous, target));
    test::ExpectSamePages(*Opened(target), page);
}

// A previous file whose layers share the ids but not the kind or size of the page's (another
// version of the page): nothing of it may be copied, or the page would open with wrong pixels.
TEST_F(WqmSaveFastTest, CopiesOnlyFromALayerOfTheSameIdKindAndSize) {
    CMangaEngine other{nullptr, nullptr};
    test::BuildStack(
        other, {{Layer8bpp, 1}, {Layer8bpp, 2}, {Layer32bpp, 3}, {Layer1bpp, 4}, {Layer32bpp, 5}}, 300, 260);
    // Index 0 already differs in kind, 8-bit against 32-bit. Index 2 now gets another size and
    // index 4 another offset, which leaves 1 and 3 as the two copies counted below.
    other.LayerAt(2)->Initialize(400, 300);
    other.LayerAt(2)->img32.Fill(Bpp32(0xFF00FF00));
    other.LayerAt(4)->SetOffset(-128, 0);
    // The layers that match hold what the page's hold, as an earlier save of it would.
    test::PaintCells(other.LayerAt(1)->img8, 2);
    test::PaintCells(other.LayerAt(3)->img1, 4);
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&other, previous, &info));
    // No layer of the page is flagged as edited, so the comparison of the layers is all that
    // prevents a wrong copy.
    ASSERT_TRUE(SaveWQMProjectFast(&page, &fast, previous, target));
    EXPECT_EQ(fast.copyTimes.size(), 2u);
    test::ExpectSamePages(*Opened(target), page);
}

// Opening a fast save equals opening a full save, after each of the edits a page meets in
// turn: paint, move, reorder, add, delete, depth change and a new size, each on a layer picked
// at random.
TEST_F(WqmSaveFastTest, OpensAsAFullSaveAfterEachKindOfEdit) {
    // A fixed seed gives the same sequence on each run, so a failing edit can be repeated.
    std::mt19937 random(20261212);
    std::filesystem::path last = previous;
    for (int edit = 0; edit < 7; ++edit) {
        SCOPED_TRACE("edit " + std::to_string(edit));
        const int count = page.LayerCount();
        const int at = int(random() % uint32_t(count));
        CMangaLayer* layer = page.LayerAt(at);
        switch (edit) {
        case 0:
            Paint(layer, random());
            break;
        case 1:
            layer->Move(int(random() % 300) - 150, int(random() % 300) - 150);
            layer->Edit();
            break;
        case 2:
            // A reorder sets no flag. With five layers, index 4 goes to (4 + 2) % 5 = 1.
            page.layers.insert((at + 2) % count, at);
            break;
        case 3: {
            page.SetActive(at);
            int index = 0;
            Paint(page.AddLayer8(&index, false, 0), random());
            break;
        }
        case 4:
            page.RemoveLayer(at);
            break;
        case 5: {
            // The random pick may not be 32-bit, so the first such layer is looked up. The search
            // ends because the page began with three and at most one has been removed.
            int first32 = 0;
            while (page.LayerAt(first32)->type != Layer32bpp) ++first32;
            page.SetActive(first32);
            page.ConvertLayerTo8bpp(page.LayerAt(first32), false, nullptr);
            ASSERT_EQ(page.LayerAt(first32)->type, Layer8bpp);
            page.LayerAt(first32)->Edit();
            break;
        }
        case 6:
            layer->Initialize(200 + int(random() % 200), 200);
            Paint(layer, random());
            break;
        }
        const std::filesystem::path next = folder / ("fast" + std::to_string(edit) + ".wqm");
        // The fast save runs first, while the edit's flag is still set, and reads the fast save of
        // the round before. A wrongly copied block would thus be carried into later rounds as
        // well.
        ASSERT_TRUE(SaveWQMProjectFast(&page, &fast, last, next));
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&page, full, &info));
        test::ExpectSamePages(*Opened(next), *Opened(full));
        last = next;
    }
}

} // namespace
} // namespace kiln
