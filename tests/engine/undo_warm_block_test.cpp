// The warm block lent to the raw record of a stroke: each stroke's record in a row gets it, a
// record keeps its pixels after the block has gone back and been written by another, a record
// made while the block was out neither gets it nor gives it back, and a record compressed a share
// at a time keeps it until its last share. Every step still undoes and redoes exactly.
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/warm_block.h"
#include "tests/engine/page_dump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace kiln {
namespace {

using test::DumpPage;
using test::FirstDifference;
using test::TPageDump;

// The block, once its warming thread is done; it is given back at once.
const uint8_t* WarmBlock() {
    for (int i = 0; i < 2000; ++i) {
        if (uint8_t* block = LendWarmBlock(0)) {
            ReturnWarmBlock(block);
            return block;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

bool BlockHome() {
    uint8_t* block = LendWarmBlock(0);
    if (block) ReturnWarmBlock(block);
    return block != nullptr;
}

void Fill(CImageTile32& store, const NRECT& r, uint32_t colour) {
    CFillInfo<TBpp32> fill;
    fill.op = FillCopy;
    fill.color = Bpp32(colour);
    store.Fill(&fill, r.x, r.y, r.width, r.height);
}

// A page whose layer holds varied tiles, so that a stroke's record holds raw ones, and the page
// as it was before each stroke and after it.
struct TStrokePage {
    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    std::vector<TPageDump> before, after;

    explicit TStrokePage(uint32_t base) {
        page.Initialize(1024, 1024, Layer32bpp);
        // A bar crosses every cell.
        for (int k = 0; k < 9; ++k) Fill(Store(), NRECT(k * 120 + 7, 5, 61, 1010), base + uint32_t(k));
    }
    CImageTile32& Store() { return page.LayerAt(0)->img32; }
    // A stroke's record pushed over a few cells, then the stroke's ink; the record's stream.
    const uint8_t* Stroke(int k) {
        const NRECT r((k * 173) % 700 + 3, (k * 251) % 700 + 9, 250, 190);
        before.push_back(DumpPage(page));
        EXPECT_TRUE(undo.PushUndoStroke(Store(), r, {}, 0, "Brush"));
        EXPECT_TRUE(undo.HasDeferred());
        Fill(Store(), r, 0xff000000u | uint32_t(k * 7919));
        page.LayerAt(0)->OnUpdate(r.x, r.y, r.width, r.height);
        after.push_back(DumpPage(page));
        return undo.NextUndo()->m_packed32->Data();
    }
    // Undoes every stroke, then redoes them, checking the page at each step.
    void UndoAndRedoAll() {
        int kind = -1;
        for (size_t k = before.size(); k-- > 0;) {
            ASSERT_NE(UndoRedoAct(0, nullptr, &page, &undo, &kind), 0) << k;
            ASSERT_EQ(DumpPage(page), before[k]) << k << ": " << FirstDifference(DumpPage(page), before[k]);
        }
        for (size_t k = 0; k < after.size(); ++k) {
            ASSERT_NE(UndoRedoAct(1, nullptr, &page, &undo, &kind), 0) << k;
            ASSERT_EQ(DumpPage(page), after[k]) << k << ": " << FirstDifference(DumpPage(page), after[k]);
        }
    }
};

TEST(UndoWarmBlockTest, EveryStrokeInARowWritesItsRecordIntoTheBlock) {
    const uint8_t* block = WarmBlock();
    ASSERT_NE(block, nullptr);
    TStrokePage t(0xff203040u);
    // Each push compresses the record before it, which gives the block back for its own.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t.Stroke(k), block) << k;
    EXPECT_FALSE(BlockHome());
    t.UndoAndRedoAll();
    t.undo.CompressDeferred();
    EXPECT_TRUE(BlockHome());
}

TEST(UndoWarmBlockTest, RecordsMadeWhileTheBlockIsOutAndRecordsThatOutliveItsReturn) {
    const uint8_t* block = WarmBlock();
    ASSERT_NE(block, nullptr);
    TStrokePage a(0xff102030u), b(0xff405060u), c(0xff708090u);
    EXPECT_EQ(a.Stroke(0), block);
    // Another document's stroke while the first holds the block: fresh memory.
    EXPECT_NE(b.Stroke(1), block);
    a.undo.CompressDeferred();
    EXPECT_TRUE(BlockHome());
    // The block goes to a third, whose record overwrites what the first one wrote there.
    EXPECT_EQ(c.Stroke(2), block);
    // The record that never had the block, compressed, gives nothing back.
    b.undo.CompressDeferred();
    EXPECT_FALSE(BlockHome());
    a.UndoAndRedoAll();
    b.UndoAndRedoAll();
    EXPECT_FALSE(BlockHome());
    // A record dropped with its history gives the block back.
    c.undo.Clear();
    c.before.clear();
    c.after.clear();
    EXPECT_TRUE(BlockHome());
    EXPECT_EQ(c.Stroke(3), block);
    c.UndoAndRedoAll();
}

TEST(UndoWarmBlockTest, ARecordCompressedInSharesKeepsTheBlockUntilItsLastShare) {
    const uint8_t* block = WarmBlock();
    ASSERT_NE(block, nullptr);
    TStrokePage a(0xff112233u), b(0xff445566u);
    EXPECT_EQ(a.Stroke(0), block);
    // Another document's strokes between the shares, as the window's idle turns run.
    for (int k = 1; a.undo.HasDeferred(); ++k) {
        EXPECT_FALSE(BlockHome());
        EXPECT_NE(b.Stroke(k), block);
        a.undo.CompressDeferred(2 * 65536);
    }
    EXPECT_TRUE(BlockHome());
    // The next stroke compresses its document's raw record into fresh memory and gets the block.
    EXPECT_EQ(b.Stroke(9), block);
    // The same document's stroke lands while a share has left its record half compressed: the
    // push finishes the compression, and the block goes on to the new record.
    a.undo.CompressDeferred();
    b.undo.CompressDeferred(2 * 65536);
    EXPECT_TRUE(b.undo.HasDeferred());
    EXPECT_EQ(b.Stroke(10), block);
    a.UndoAndRedoAll();
    b.UndoAndRedoAll();
}

} // namespace
} // namespace kiln
