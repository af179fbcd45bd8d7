#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

#include "core/engine/manga_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { page.Initialize(256, 256, Layer32bpp); }

    // Cheap steps that fit any page; the new resolution tells them apart.
    void PushSteps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(undo.PushUndoDpi(600, next++, "Dpi"));
    }

    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    int next = 1;
};

TEST_F(UndoHistoryTest, WorkedSequenceOfPushesUndosAndRedos) {
    PushSteps(3);
    EXPECT_EQ(undo.m_count, 3);
    EXPECT_EQ(undo.m_head, 3);
    EXPECT_EQ(undo.PopUndo(page), &undo.m_undo[2]);
    EXPECT_EQ(undo.m_redoPos, -1);
    EXPECT_EQ(undo.PopUndo(page), &undo.m_undo[1]);
    EXPECT_EQ(undo.m_redoPos, -2);
    EXPECT_EQ(undo.PopRedo(page), &undo.m_redo[1]);
    EXPECT_EQ(undo.m_redoPos, -1);
    // The redo record holds the step's new resolution.
    EXPECT_EQ(undo.m_redo[1].m_value[0], 2);
    PushSteps(1);
    EXPECT_EQ(undo.m_count, 3);
    EXPECT_EQ(undo.m_head, 3);
    EXPECT_EQ(undo.m_redoPos, 0);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.m_undo[2].m_value[1], 4);
    EXPECT_EQ(undo.m_revision, 7u);
}

TEST_F(UndoHistoryTest, DroppingTheNewestStepLeavesTheOlderOnesToUndo) {
    PushSteps(2);
    undo.DropNewest();
    EXPECT_EQ(undo.m_count, 1);
    EXPECT_EQ(undo.m_editCount, 1);
    EXPECT_EQ(undo.NextUndo()->m_value[1], 1);
    EXPECT_EQ(undo.PopUndo(page), &undo.m_undo[0]);
    // An undone step is not the newest push: nothing is dropped.
    undo.DropNewest();
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_EQ(undo.m_count, 1);
}

TEST_F(UndoHistoryTest, The129thPushReplacesTheFirst) {
    PushSteps(129);
    EXPECT_EQ(undo.m_count, 128);
    EXPECT_EQ(undo.m_head, 1);
    EXPECT_EQ(undo.m_undo[0].m_value[1], 129);
    int undone = 0;
    while (const TUndoData* step = undo.PopUndo(page)) {
        EXPECT_EQ(step->m_value[1], 129 - undone);
        ++undone;
    }
    EXPECT_EQ(undone, 128);
}

TEST_F(UndoHistoryTest, AllUndoneCanOnlyRedo) {
    PushSteps(2);
    ASSERT_TRUE(undo.PopUndo(page));
    ASSERT_TRUE(undo.PopUndo(page));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.NextUndo(), nullptr);
    EXPECT_EQ(undo.PopUndo(page), nullptr);
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_EQ(undo.NextRedo(), &undo.m_redo[0]);
    ASSERT_TRUE(undo.PopRedo(page));
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.NextUndo(), &undo.m_undo[0]);
}

TEST_F(UndoHistoryTest, EditCountFollowsTheSave) {
    PushSteps(2);
    undo.m_editCount = 0; // saved
    PushSteps(1);
    ASSERT_TRUE(undo.PopUndo(page));
    EXPECT_EQ(undo.m_editCount, 0);
    undo.m_editCount = 0; // saved again
    ASSERT_TRUE(undo.PopUndo(page));
    EXPECT_EQ(undo.m_editCount, -1);
}

TEST_F(UndoHistoryTest, ClearKeepsTheRevision) {
    PushSteps(3);
    undo.Clear();
    EXPECT_EQ(undo.m_count, 0);
    EXPECT_EQ(undo.m_head, 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.m_revision, 3u);
    PushSteps(1);
    EXPECT_EQ(undo.m_revision, 4u);
}

// A step of exactly tiles x 65,536 bytes: an unpacked 32-bit image with every tile allocated.
void PushTiles(CMangaUndo& undo, int tiles) {
    TUndoData* data = undo.BeforePushed();
    data->m_type = UndoLayerMovePartCopy;
    data->m_image32 = std::make_unique<CImageTile32>();
    ASSERT_TRUE(data->m_image32->Resize(128 * tiles, 128));
    for (int col = 0; col < tiles; ++col) ASSERT_NE(data->m_image32->TileAllocNC(col, 0), nullptr);
    undo.AfterPushed();
}

struct TCapCase {
    const char* name;
    std::vector<int> tiles; // oldest first, 64 KiB each
    int kept;
};

TEST(UndoCapTest, KeepsTheNewestStepsWithinTheCap) {
    // The default cap is 1,024 tiles of 64 KiB.
    const TCapCase cases[] = {
        {"sum exactly at the cap stays", {512, 512}, 2},
        {"the step that passes the cap goes with every older one", {3, 1, 512, 512}, 2},
        {"one record over the cap stays alone", {2, 1025}, 1},
        {"a newer small step under an oversized one", {1025, 1}, 1},
    };
    for (const TCapCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMangaUndo undo;
        for (int tiles : c.tiles) {
            PushTiles(undo, tiles);
            // After any push the records fit the cap, or are the newest step alone.
            EXPECT_TRUE(undo.Size() <= uint64_t(CMangaUndo::kDefaultCutSize) || undo.m_count == 1);
        }
        EXPECT_EQ(undo.m_count, c.kept);
        uint64_t expected = 0;
        for (size_t i = c.tiles.size() - size_t(c.kept); i < c.tiles.size(); ++i)
            expected += c.tiles[i] * 65536ull;
        EXPECT_EQ(undo.Size(), expected);
    }
}

// A stroke's record of eight varied tiles of a few pixels each: it is held raw until it is
// compressed, when asked (whole or in shares) or by the next push (which finishes what shares
// began), and only its compressed size counts against the
// cap. A rectangle of more than 256 cells is compressed at once.
TEST(UndoCapTest, AStrokeRecordIsCompressedAfterThePushAndCappedByItsCompressedSize) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(1024, 1024));
    for (int col = 0; col < 8; ++col)
        for (int x = 0; x < 128; ++x) image.PixelSet(col * 128 + x, 64, Bpp32(0xff102030));
    const NRECT stroke(0, 0, 1024, 128);
    const auto rawTiles = [](const CMangaUndo& undo) {
        for (const TUndoData& d : undo.m_undo)
            if (d.m_type == UndoRect32) return d.m_packed32->HoldsRawTiles();
        ADD_FAILURE() << "no stroke record";
        return false;
    };
    enum { WhenAsked, InShares, AShareThenAPush, ByThePush };
    for (const int how : {WhenAsked, InShares, AShareThenAPush, ByThePush}) {
        SCOPED_TRACE(how);
        const bool pushAfter = how == AShareThenAPush || how == ByThePush;
        CMangaUndo undo;
        undo.SetCutSize(1024 * 1024 + 256 * 1024);
        PushTiles(undo, 16);
        ASSERT_TRUE(undo.PushUndoStroke(image, stroke, {}, 0, "Brush"));
        EXPECT_TRUE(undo.HasDeferred());
        EXPECT_TRUE(rawTiles(undo));
        const uint64_t rawSize = undo.Size();
        EXPECT_GT(rawSize, uint64_t(undo.m_cutSize));
        EXPECT_EQ(undo.m_count, 2);
        if (how == InShares || how == AShareThenAPush) {
            // Two tiles a share: the record stays raw, uncounted, until its last share.
            for (int share = 0; share < (how == InShares ? 3 : 1); ++share) {
                undo.CompressDeferred(2 * 65536);
                EXPECT_TRUE(undo.HasDeferred());
                EXPECT_TRUE(rawTiles(undo));
                EXPECT_EQ(undo.m_count, 2);
            }
        }
        if (pushAfter)
            ASSERT_TRUE(undo.PushUndoDpi(600, 300, "Dpi"));
        else
            undo.CompressDeferred(how == InShares ? 2 * 65536 : SIZE_MAX);
        EXPECT_FALSE(undo.HasDeferred());
        EXPECT_FALSE(rawTiles(undo));
        EXPECT_LT(undo.Size(), rawSize - 7 * 65536);
        EXPECT_EQ(undo.m_count, pushAfter ? 3 : 2);
    }
    CMangaUndo undo;
    const NRECT wide(0, 0, 2048 + 128, 2048);
    ASSERT_TRUE(undo.PushUndoStroke(image, wide, {}, 0, "Brush"));
    EXPECT_FALSE(undo.HasDeferred());
    EXPECT_FALSE(rawTiles(undo));
}

TEST_F(UndoHistoryTest, APushReleasesEveryAbandonedStep) {
    undo.SetCutSize(1 << 30);
    PushTiles(undo, 4);
    PushTiles(undo, 2);
    PushTiles(undo, 1);
    ASSERT_TRUE(undo.PopUndo(page));
    ASSERT_TRUE(undo.PopUndo(page));
    EXPECT_EQ(undo.Size(), 7 * 65536ull);
    PushSteps(1);
    EXPECT_EQ(undo.m_count, 2);
    EXPECT_EQ(undo.Size(), 4 * 65536ull);
}

TEST_F(UndoHistoryTest, AFailedCaptureClearsTheHistoryAndTheDocumentStaysChanged) {
    PushSteps(2);
    undo.m_editCount = 0;
    // A packing mode the packer does not know makes every capture fail.
    undo.m_packMode = 1;
    const NRECT rect(0, 0, 10, 10);
    EXPECT_FALSE(undo.PushUndoRect(page.LayerAt(0)->img32, &rect, 0, "Brush"));
    EXPECT_EQ(undo.m_count, 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_NE(undo.m_editCount, 0);
}

TEST_F(UndoHistoryTest, AFailedRedoCaptureLeavesTheStepNotRedoable) {
    PushSteps(1);
    const NRECT rect(0, 0, 10, 10);
    ASSERT_TRUE(undo.PushUndoRect(page.LayerAt(0)->img32, &rect, 0, "Brush"));
    ASSERT_TRUE(undo.PushUndoRect(page.LayerAt(0)->img32, &rect, 0, "Brush"));
    ASSERT_TRUE(undo.PopUndo(page));
    undo.m_packMode = 1;
    const TUndoData* step = undo.PopUndo(page);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_type, UndoRect32);
    EXPECT_TRUE(step->m_packed32 != nullptr);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.m_count, 1);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.PopUndo(page)->m_type, UndoDpi);
}

TEST_F(UndoHistoryTest, AStepThatDoesNotFitThePageClearsTheHistory) {
    PushSteps(1);
    ASSERT_TRUE(undo.PushUndoLayer(page.LayerAt(0), 0, "Layer"));
    // The layer goes without a push.
    page.RemoveLayer(0);
    EXPECT_EQ(undo.PopUndo(page), nullptr);
    EXPECT_EQ(undo.m_count, 0);
    EXPECT_EQ(page.LayerCount(), 0);
}

TEST_F(UndoHistoryTest, ARedoThatDoesNotFitThePageClearsTheHistory) {
    ASSERT_TRUE(undo.PushUndoLayerDelete(page.LayerAt(0), 0, "Delete"));
    page.RemoveLayer(0);
    ASSERT_TRUE(undo.PopUndo(page));
    // Undo would insert the layer again; without that the redo finds no layer to remove.
    EXPECT_EQ(undo.PopRedo(page), nullptr);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

} // namespace
} // namespace kiln
