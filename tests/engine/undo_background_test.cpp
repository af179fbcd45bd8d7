// The undo record of a stroke compressed on the history's own thread: in the batch class, off
// the caller's thread, with the record back in the caller's hands for every step that needs it,
// however early that step comes.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace kiln {
namespace {

constexpr TBpp32 kPaper = Bpp32(0xff102030), kInk = Bpp32(0xff000000);

// A page whose layer holds a line through eight cells, and the raw record of a stroke over
// those cells, pushed as the brush pushes it; the stroke is then drawn.
struct TBackgroundPage {
    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;

    TBackgroundPage() {
        page.Initialize(1024, 256, Layer32bpp);
        for (int x = 0; x < 1024; ++x) Layer().PixelSet(x, 64, kPaper);
        EXPECT_TRUE(undo.PushUndoStroke(Layer(), NRECT(0, 0, 1024, 128), {}, page.ActiveIndex(), "Brush"));
        EXPECT_TRUE(undo.HasDeferred());
        for (int x = 0; x < 1024; ++x) Layer().PixelSet(x, 64, kInk);
    }
    CImageTile32& Layer() { return page.ActiveLayer()->img32; }
    TBpp32 At(int x) { return Layer().PixelGet(x, 64); }
    bool Step(int mode) {
        int kind = -1;
        return UndoRedoAct(mode, nullptr, &page, &undo, &kind) != 0 && kind >= 0;
    }
};

TEST(UndoBackgroundTest, TheHistorysThreadCompressesTheRecordAndTheCallerTakesItBack) {
    TBackgroundPage t;
    const uint64_t raw = t.undo.Size();
    std::promise<std::pair<std::thread::id, int>> done;
    t.undo.CompressDeferredInBackground([&] {
        done.set_value({std::this_thread::get_id(), sched_getscheduler(0)});
    });
    std::future<std::pair<std::thread::id, int>> compressed = done.get_future();
    ASSERT_EQ(compressed.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const auto [thread, policy] = compressed.get();
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(policy, SCHED_BATCH);
    // Compressed, though nobody here asked; the caller still has to take it back.
    EXPECT_LT(t.undo.Size(), raw - 7 * 65536);
    EXPECT_TRUE(t.undo.HasDeferred());
    t.undo.TakeBackCompressed();
    EXPECT_FALSE(t.undo.HasDeferred());
    ASSERT_TRUE(t.Step(UndoStep));
    EXPECT_EQ(t.At(500).Word(), kPaper.Word());
    ASSERT_TRUE(t.Step(RedoStep));
    EXPECT_EQ(t.At(500).Word(), kInk.Word());
}

// Each step that needs the record right after the stroke, before or while the thread has
// compressed it, finds it as a push left it; done is never called once the record is back.
TEST(UndoBackgroundTest, AStepRightAfterTheStrokeTakesTheRecordBackAtOnce) {
    enum { Undo, Push, Clear, Drop, Stop };
    for (const int step : {Undo, Push, Clear, Drop, Stop}) {
        SCOPED_TRACE(step);
        TBackgroundPage t;
        std::atomic<bool> back{false}, lateDone{false};
        t.undo.CompressDeferredInBackground([&] { lateDone = back.load(); });
        switch (step) {
        case Undo:
            ASSERT_TRUE(t.Step(UndoStep));
            EXPECT_EQ(t.At(500).Word(), kPaper.Word());
            ASSERT_TRUE(t.Step(RedoStep));
            EXPECT_EQ(t.At(500).Word(), kInk.Word());
            break;
        case Push:
            ASSERT_TRUE(t.undo.PushUndoDpi(600, 300, "Dpi"));
            EXPECT_FALSE(t.undo.HasDeferred());
            EXPECT_FALSE(t.undo.m_undo[0].m_packed32->HoldsRawTiles());
            EXPECT_EQ(t.undo.m_count, 2);
            break;
        case Clear:
            t.undo.Clear();
            EXPECT_FALSE(t.undo.HasDeferred());
            break;
        case Drop:
            t.undo.DropNewest();
            EXPECT_FALSE(t.undo.CanUndo());
            break;
        case Stop:
            t.undo.StopBackgroundCompression();
            EXPECT_TRUE(t.undo.HasDeferred());
            break;
        }
        back = true;
        // The thread would have had time to finish a record of eight tiles many times over.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(lateDone);
        // The history goes on as ever: a record left deferred is compressed by the caller.
        t.undo.CompressDeferred();
        EXPECT_FALSE(t.undo.HasDeferred());
        if (t.undo.CanUndo()) {
            ASSERT_TRUE(t.Step(UndoStep));
            EXPECT_EQ(t.At(500).Word(), step == Push ? kInk.Word() : kPaper.Word());
        }
    }
}

// The memory read-out and the steps run while the thread works on the record (for the thread
// sanitizer): a step waits for one share at most and the pixels come back whole.
TEST(UndoBackgroundTest, TheHistoryIsReadWhileTheThreadCompresses) {
    for (int round = 0; round < 20; ++round) {
        TBackgroundPage t;
        t.undo.CompressDeferredInBackground([] {});
        for (int k = 0; k < round; ++k) EXPECT_GT(t.undo.Size(), 0u);
        ASSERT_TRUE(t.Step(UndoStep));
        EXPECT_EQ(t.At(500).Word(), kPaper.Word());
        t.undo.CompressDeferredInBackground([] {});
        ASSERT_TRUE(t.Step(RedoStep));
        EXPECT_EQ(t.At(500).Word(), kInk.Word());
    }
}

} // namespace
} // namespace kiln
