// The record of an edit over much of the page (its rectangle, or a snapshot of a large layer) is
// held raw until it is compressed, and undo and redo give the page back exactly whether it is
// compressed yet, in shares, by the next push, or on the history's own thread, whole or cut
// short by an undo and a redo while that thread writes: a small rectangle, the whole layer and
// an empty layer, at every depth.
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_undo_capture.h"
#include "tests/engine/page_dump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kiln {
namespace {

using test::DumpPage;

// 18 x 18 cells: a record of the whole layer holds more than the 256 a stroke may keep raw.
constexpr int kSide = 18 * 128 - 40;

template <class Tile> void FillWith(Tile& store, const NRECT& r, typename Tile::PixelType v) {
    CFillInfo<typename Tile::PixelType> fill;
    fill.op = FillCopy;
    fill.color = v;
    store.Fill(&fill, r.x, r.y, r.width, r.height);
}

// A wash over the store with a dot of another value in every cell, so that its cells hold tiles,
// not flat values.
template <class Tile>
void PaintCells(Tile& store, typename Tile::PixelType wash, typename Tile::PixelType dot) {
    FillWith(store, NRECT(0, 0, store.Width(), store.Height()), wash);
    for (int row = 0; row < store.Rows(); ++row)
        for (int col = 0; col < store.Cols(); ++col)
            store.PixelSet(col * 128 + row % 64, row * 128 + col % 64, dot);
}

enum TRecord { RectRecord, LayerSnapshot };
enum TArea { SmallRect, WholeLayer, EmptyLayer };
enum TCompression { NotYet, InShares, ByAPush, InBackground, BackgroundCutShort };

// Compression on the history's thread, waited for and taken back: the caller's thread only
// sleeps meanwhile.
void CompressInBackground(CMangaUndo& undo) {
    std::atomic<bool> done{false};
    std::atomic<bool> elsewhere{false};
    const std::thread::id caller = std::this_thread::get_id();
    undo.CompressDeferredInBackground([&] {
        elsewhere = std::this_thread::get_id() != caller;
        done = true;
    });
    if (!undo.HasDeferred()) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(elsewhere);
    undo.TakeBackCompressed();
    EXPECT_FALSE(undo.HasDeferred());
}

struct TRawRecordPage {
    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    int kind = -1;

    int Step(int mode) { return UndoRedoAct(mode, nullptr, &page, &undo, &kind); }
};

template <class Tile>
void RoundTrip(TLayerType type, typename Tile::PixelType wash, typename Tile::PixelType dot,
               typename Tile::PixelType edit) {
    for (const TRecord record : {RectRecord, LayerSnapshot})
        for (const TArea area : {SmallRect, WholeLayer, EmptyLayer})
            for (const TCompression compression :
                 {NotYet, InShares, ByAPush, InBackground, BackgroundCutShort}) {
                SCOPED_TRACE(testing::Message() << "type " << type << ", record " << record << ", area "
                                                << area << ", compression " << compression);
                TRawRecordPage t;
                t.page.Initialize(kSide, kSide, type);
                CMangaLayer& layer = *t.page.LayerAt(0);
                Tile& store = LayerStore<Tile>(layer);
                const NRECT whole(0, 0, kSide, kSide);
                if (area != EmptyLayer) PaintCells(store, wash, dot);
                layer.OnUpdate();
                const auto before = DumpPage(t.page);
                const NRECT r = area == SmallRect ? NRECT(300, 200, 500, 400) : whole;
                if (record == RectRecord) {
                    ASSERT_TRUE(t.undo.PushUndoRect(store, &r, 0, "Fill"));
                    EXPECT_EQ(t.undo.HasDeferred(), area != SmallRect) << "held raw only when large";
                } else {
                    ASSERT_TRUE(t.undo.PushUndoLayer(&layer, 0, "Fill"));
                    EXPECT_EQ(t.undo.HasDeferred(), area != EmptyLayer) << "held raw only when large";
                }
                FillWith(store, r, edit);
                layer.OnUpdate(r.x, r.y, r.width, r.height);
                const auto after = DumpPage(t.page);
                ASSERT_NE(after, before);
                if (compression == InShares)
                    while (t.undo.HasDeferred()) t.undo.CompressDeferred(size_t{1} << 20);
                if (compression == ByAPush) {
                    ASSERT_TRUE(t.undo.PushUndoDpi(600, 600, "Dpi"));
                }
                if (compression == InBackground) CompressInBackground(t.undo);
                // The undo and the redo take the record from the thread at once.
                const auto startThread = [&] {
                    if (compression == BackgroundCutShort) t.undo.CompressDeferredInBackground(nullptr);
                };
                startThread();
                EXPECT_FALSE(compression != NotYet && compression != BackgroundCutShort &&
                             t.undo.HasDeferred());
                if (compression == ByAPush) t.Step(UndoStep);
                t.Step(UndoStep);
                EXPECT_EQ(DumpPage(t.page), before);
                startThread();
                t.Step(RedoStep);
                EXPECT_EQ(DumpPage(t.page), after);
                startThread();
                t.Step(UndoStep);
                EXPECT_EQ(DumpPage(t.page), before);
                // What the thread wrote before it was stopped is gone on with.
                t.undo.CompressDeferred(size_t{1} << 20);
                t.Step(RedoStep);
                EXPECT_EQ(DumpPage(t.page), after);
                CompressInBackground(t.undo);
                EXPECT_FALSE(t.undo.HasDeferred());
                t.Step(UndoStep);
                EXPECT_EQ(DumpPage(t.page), before);
            }
}

TEST(UndoPageRectTest, UndoAndRedoRestoreExactlyRawOrCompressed32) {
    RoundTrip<CImageTile32>(Layer32bpp, Bpp32(0xff336699), Bpp32(0x80102030), Bpp32(0xffe02040));
}

TEST(UndoPageRectTest, UndoAndRedoRestoreExactlyRawOrCompressed8) {
    RoundTrip<CImageTile8>(Layer8bpp, TBpp8{90}, TBpp8{250}, TBpp8{7});
}

TEST(UndoPageRectTest, UndoAndRedoRestoreExactlyRawOrCompressed1) {
    RoundTrip<CImageTile1>(Layer1bpp, TBpp1{1}, TBpp1{0}, TBpp1{1});
}

} // namespace
} // namespace kiln
