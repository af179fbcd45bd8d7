// Undo and redo give the page back exactly: random sequences of edits, each pushing its record
// as the edit commands do, are undone and redone while a canonical dump of the page is compared
// with the one taken before each edit; a step that runs out of memory at any point leaves the
// page and the history as they were; and the faults these tests once found stay mended.
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/image/image_malloc.h"
#include "core/image/tile_reserve.h"
#include "tests/engine/page_dump.h"
#include "tests/engine/rich_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocators count the bytes they hand out (sanitizer/allocator_interface.h,
// which not every compiler installs).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kiln {
namespace {

using test::DumpPage;
using test::FirstDifference;
using test::TPageDump;

// Bytes the program holds on the heap now, as the sanitizers' allocator counts them.
size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

struct TUndoPage {
    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    std::mt19937 rng;

    explicit TUndoPage(unsigned seed) : rng(seed) { test::BuildRichPage(page); }

    int Random(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // The index of a random layer that passes the test, -1 when none does.
    template <class Test> int Pick(Test test) {
        std::vector<int> found;
        for (int i = 0; i < page.LayerCount(); ++i)
            if (test(*page.LayerAt(i))) found.push_back(i);
        return found.empty() ? -1 : found[size_t(Random(0, int(found.size()) - 1))];
    }
    NRECT RandomRect(int w, int h) {
        const int x = Random(0, w - 1), y = Random(0, h - 1);
        return NRECT(x, y, Random(1, w - x), Random(1, h - y));
    }
    bool Step(int mode) {
        int kind = -1;
        return UndoRedoAct(mode, nullptr, &page, &undo, &kind) != 0 || kind >= 0;
    }
};

// One edit of each kind the tests use, each pushing its record before (or, for additions,
// after) it changes the page, as the edit commands do. False when the page offers no place for
// it.
using TUndoEdit = std::function<bool(TUndoPage&)>;

template <class Tile> void FillUndoRect(Tile& store, const NRECT& r, typename Tile::PixelType v) {
    CFillInfo<typename Tile::PixelType> fill;
    fill.op = FillCopy;
    fill.color = v;
    store.Fill(&fill, r.x, r.y, r.width, r.height);
}

bool EditPaint(TUndoPage& t) {
    const int i = t.Pick([](const CMangaLayer& l) { return l.TypeBitmap(); });
    if (i < 0) return false;
    CMangaLayer& layer = *t.page.LayerAt(i);
    const NRECT r = t.RandomRect(layer.Width(), layer.Height());
    const bool erase = t.Random(0, 3) == 0;
    const uint32_t colour = erase ? 0 : uint32_t(t.Random(1, 0xffffff)) | 0xff000000u;
    if (layer.type == Layer32bpp) {
        t.undo.PushUndoRect(layer.img32, &r, i, "Brush");
        FillUndoRect(layer.img32, r, Bpp32(colour));
    } else if (layer.type == Layer8bpp) {
        t.undo.PushUndoRect(layer.img8, &r, i, "Brush");
        FillUndoRect(layer.img8, r, TBpp8{uint8_t(colour)});
    } else {
        t.undo.PushUndoRect(layer.img1, &r, i, "Brush");
        FillUndoRect(layer.img1, r, TBpp1{uint8_t(erase ? 0 : 1)});
    }
    layer.OnUpdate(r.x, r.y, r.width, r.height);
    return true;
}

bool EditMove(TUndoPage& t) {
    const int i = t.Pick([](const CMangaLayer& l) { return l.TypeBitmap() || l.type == LayerText; });
    if (i < 0) return false;
    const int dx = t.Random(-300, 300), dy = t.Random(-300, 300);
    t.undo.PushUndoLayerMove(t.page.LayerAt(i), i, dx, dy, "Move");
    return t.page.LayerAt(i)->Move(dx, dy);
}

bool EditMoveMany(TUndoPage& t) {
    std::vector<int> indices;
    for (int i = 0; i < t.page.LayerCount(); ++i)
        if (t.Random(0, 1)) indices.push_back(i);
    if (indices.empty()) return false;
    const int dx = t.Random(-200, 200), dy = t.Random(-200, 200);
    t.undo.PushUndoLayerMoveMany(t.page, indices, dx, dy, "Move");
    for (int i : indices) {
        CMangaLayer& layer = *t.page.LayerAt(i);
        if (layer.TypeVector())
            for (int j = 0; j < layer.vectors.count(); ++j) layer.vectors[j]->MoveOffset(dx, dy);
        else if (!layer.Move(dx, dy))
            return false;
    }
    return true;
}

bool EditSelect(TUndoPage& t) {
    CMangaSelect& select = *t.page.ActiveSelect();
    const NRECT all(0, 0, t.page.width, t.page.height);
    t.undo.PushUndoSelectRect(select.m_image, &all, t.page.selects.active(), select.m_type, "Select");
    switch (t.Random(0, 3)) {
    case 0:
        select.m_image.Fill(TBpp8{255});
        select.m_type = SelectAll;
        break;
    case 1:
        select.m_image.Clear();
        select.m_type = SelectNone;
        break;
    case 2: {
        select.m_image.Clear();
        const NRECT r = t.RandomRect(t.page.width, t.page.height);
        FillUndoRect(select.m_image, r, TBpp8{255});
        select.m_type = SelectRect;
        break;
    }
    default: {
        const NRECT r = t.RandomRect(t.page.width, t.page.height);
        FillUndoRect(select.m_image, r, TBpp8{uint8_t(t.Random(1, 254))});
        select.m_type = SelectShape;
        break;
    }
    }
    select.OnUpdate();
    return true;
}

bool EditProperties(TUndoPage& t) {
    const int i = t.Random(0, t.page.LayerCount() - 1);
    CMangaLayer& layer = *t.page.LayerAt(i);
    t.undo.PushUndoLayerProp(i, layer.prop, "Property");
    // Not the visibility: showing or hiding a layer is no step of the history.
    layer.prop.alpha = uint8_t(t.Random(0, 255));
    layer.prop.name = L"renamed";
    return true;
}

bool EditAddLayer(TUndoPage& t) {
    int index = -1;
    CMangaLayer* layer = t.page.AddLayer8(&index, false, 0);
    if (!layer) return false;
    FillUndoRect(layer->img8, t.RandomRect(layer->Width(), layer->Height()), TBpp8{90});
    t.undo.PushUndoLayerAdd(index, "Add");
    return true;
}

bool EditDeleteLayer(TUndoPage& t) {
    if (t.page.LayerCount() < 3) return false;
    const int i = t.Pick([](const CMangaLayer& l) { return l.type != LayerFolder; });
    if (i < 0) return false;
    t.undo.PushUndoLayerDelete(t.page.LayerAt(i), i, "Delete");
    t.page.RemoveLayer(i);
    return true;
}

bool EditConvert(TUndoPage& t) {
    const int i = t.Pick([](const CMangaLayer& l) { return l.TypeBitmap(); });
    if (i < 0) return false;
    CMangaLayer* layer = t.page.LayerAt(i);
    t.undo.PushUndoLayer(layer, i, "Convert");
    switch (layer->type) {
    case Layer32bpp:
        return t.page.ConvertLayerTo8bpp(layer, false, nullptr);
    case Layer8bpp:
        return t.page.ConvertLayerTo1bpp(layer, nullptr);
    default:
        return t.page.ConvertLayerTo32bpp(layer, nullptr);
    }
}

bool EditMergeDown(TUndoPage& t) {
    for (int i = t.page.LayerCount() - 1; i > 0; --i) {
        CMangaLayer* upper = t.page.LayerAt(i);
        CMangaLayer* lower = t.page.LayerAt(i - 1);
        if (lower->type != Layer32bpp || !upper->TypeBitmap() || upper->parentId != lower->parentId) continue;
        t.undo.PushUndoLayerMerge(upper, i, lower, i - 1, false, "Merge");
        return t.page.MergeDownLayer(i);
    }
    return false;
}

bool EditTurn(TUndoPage& t) {
    const TUndoRotType rot = TUndoRotType(t.Random(0, 4));
    t.undo.PushUndoRotate(UndoRotate, rot, "Turn");
    return t.page.Rotate(RedoRotation(rot), nullptr);
}

bool EditCanvas(TUndoPage& t) {
    t.undo.PushUndoCore(t.page, "Canvas");
    if (t.Random(0, 1))
        return t.page.Resize(t.Random(150, 420), t.Random(150, 420), t.Random(0, 8), false, nullptr);
    return t.page.Resample(t.Random(150, 420), t.Random(150, 420), nullptr);
}

bool EditReorder(TUndoPage& t) {
    const int from = t.Random(0, t.page.LayerCount() - 1), to = t.Random(0, t.page.LayerCount() - 1);
    if (from == to) return false;
    t.undo.PushUndoLayerInsert(t.page, to, from, "Order");
    return t.page.layers.insert(to, from);
}

bool EditAddObject(TUndoPage& t) {
    const int i = t.Pick([](const CMangaLayer& l) { return l.TypeVector(); });
    if (i < 0) return false;
    CMangaVector* object = t.page.AddVector(t.page.LayerAt(i), 0);
    if (!object) return false;
    object->SetRect(t.Random(0, 100), t.Random(0, 100), t.Random(5, 80), t.Random(5, 80));
    t.undo.PushUndoVectorAdd(i, 0, "Object");
    return true;
}

bool EditAddMaterial(TUndoPage& t) {
    const int i = t.Pick([](const CMangaLayer& l) { return l.TypeBitmap(); });
    if (i < 0) return false;
    CMangaLayer& layer = *t.page.LayerAt(i);
    CImage32 picture(30, 20);
    picture.Fill(Bpp32(0xff000000u | uint32_t(t.Random(0, 0xffffff))));
    CMangaLayerOverlayProp placed;
    placed.x = t.Random(0, 200), placed.y = t.Random(0, 200);
    CMangaLayerOverlayData* material = layer.materials.AddImg(-1, picture, placed, true);
    if (!material) return false;
    t.undo.PushUndoMatAdd(&layer, i, &material->image, "Material");
    return true;
}

bool EditPart(TUndoPage& t) {
    const int i = t.Pick([](const CMangaLayer& l) { return l.TypeBitmap(); });
    if (i < 0) return false;
    CMangaLayer& layer = *t.page.LayerAt(i);
    const NRECT r = t.RandomRect(layer.Width(), layer.Height());
    // A move of the selected part takes the selection along; a copy leaves it.
    const bool withSelection = t.Random(0, 1);
    if (withSelection)
        t.undo.PushUndoLayerMovePart(&layer, i, t.page.SelectAt(0), &r, "Part");
    else
        t.undo.PushUndoLayerMovePartCopy(&layer, i, &r, "Part");
    if (layer.type == Layer32bpp) FillUndoRect(layer.img32, r, Bpp32(0x80402010));
    if (layer.type == Layer8bpp) FillUndoRect(layer.img8, r, TBpp8{33});
    if (layer.type == Layer1bpp) FillUndoRect(layer.img1, r, TBpp1{0});
    if (withSelection) {
        CMangaSelect& select = *t.page.SelectAt(0);
        select.m_image.Clear();
        select.m_type = SelectNone;
    }
    return true;
}

const std::vector<std::pair<const char*, TUndoEdit>> kUndoEdits = {
    {"paint", EditPaint},
    {"move", EditMove},
    {"move many", EditMoveMany},
    {"select", EditSelect},
    {"properties", EditProperties},
    {"add layer", EditAddLayer},
    {"delete layer", EditDeleteLayer},
    {"convert", EditConvert},
    {"merge down", EditMergeDown},
    {"turn", EditTurn},
    {"canvas", EditCanvas},
    {"reorder", EditReorder},
    {"add object", EditAddObject},
    {"add material", EditAddMaterial},
    {"part", EditPart},
};

// Runs n random edits; states[k] is the dump before edit k, states[n] the one after the last.
std::vector<TPageDump> RandomUndoEdits(TUndoPage& t, int n, std::vector<std::string>* names) {
    std::vector<TPageDump> states{DumpPage(t.page)};
    while (int(states.size()) <= n) {
        const auto& [name, edit] = kUndoEdits[size_t(t.Random(0, int(kUndoEdits.size()) - 1))];
        const int count = t.undo.m_count;
        if (!edit(t)) {
            // An edit that did not go through must not leave its record behind.
            if (t.undo.m_count != count) t.Step(UndoStep);
            continue;
        }
        names->push_back(name);
        states.push_back(DumpPage(t.page));
    }
    return states;
}

TEST(UndoRestores, RandomSequencesUndoAndRedoToTheExactPage) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TUndoPage t(seed);
        std::vector<std::string> names;
        const std::vector<TPageDump> states = RandomUndoEdits(t, 14, &names);
        const int n = int(names.size());
        for (int k = n - 1; k >= 0; --k) {
            ASSERT_TRUE(t.Step(UndoStep)) << "seed " << seed << ", undo of " << names[size_t(k)];
            ASSERT_EQ(FirstDifference(DumpPage(t.page), states[size_t(k)]), "")
                << "seed " << seed << ", undo of edit " << k << " (" << names[size_t(k)] << ")";
        }
        for (int k = 0; k < n; ++k) {
            ASSERT_TRUE(t.Step(RedoStep)) << "seed " << seed << ", redo of " << names[size_t(k)];
            ASSERT_EQ(FirstDifference(DumpPage(t.page), states[size_t(k) + 1]), "")
                << "seed " << seed << ", redo of edit " << k << " (" << names[size_t(k)] << ")";
        }
        // Back and forth in the middle, then a new edit abandons what was undone.
        for (int k = n - 1; k >= n / 2; --k) ASSERT_TRUE(t.Step(UndoStep));
        for (int k = n / 2; k < n - 1; ++k) ASSERT_TRUE(t.Step(RedoStep));
        ASSERT_EQ(FirstDifference(DumpPage(t.page), states[size_t(n) - 1]), "") << "seed " << seed;
    }
}

// An undo or redo whose restore runs out of memory, at any allocation, leaves the page and the
// step where they were; the same step then goes through with memory to spare.
TEST(UndoRestores, AStepThatRunsOutOfMemoryIsNotCountedAsDone) {
    for (unsigned seed = 21; seed <= 26; ++seed) {
        TUndoPage t(seed);
        std::vector<std::string> names;
        const std::vector<TPageDump> states = RandomUndoEdits(t, 10, &names);
        const int n = int(names.size());
        const auto attempt = [&](int mode, int k, const TPageDump& before, const TPageDump& after) {
            for (int at = 0;; ++at) {
                const int redoPos = t.undo.m_redoPos;
                const uint64_t failures = NImageMallocFailures();
                NImageMallocFailNext(1, at);
                const bool done = t.Step(mode);
                NImageMallocFailNext(0);
                const bool failed = NImageMallocFailures() != failures;
                const TPageDump now = DumpPage(t.page);
                if (done) {
                    ASSERT_EQ(FirstDifference(now, after), "")
                        << "seed " << seed << ", " << names[size_t(k)] << ", failure point " << at;
                    return;
                }
                ASSERT_TRUE(failed) << "seed " << seed << ", " << names[size_t(k)];
                ASSERT_EQ(t.undo.m_redoPos, redoPos) << "seed " << seed << ", " << names[size_t(k)];
                ASSERT_EQ(FirstDifference(now, before), "")
                    << "seed " << seed << ", " << names[size_t(k)] << ", failure point " << at;
            }
        };
        for (int k = n - 1; k >= 0; --k) attempt(UndoStep, k, states[size_t(k) + 1], states[size_t(k)]);
        // A step whose redo record could not be kept cannot be redone; the others can.
        for (int k = 0; k < n && t.undo.CanRedo(); ++k)
            attempt(RedoStep, k, states[size_t(k)], states[size_t(k) + 1]);
    }
}

// A layer moved, erased and moved again comes back to every pixel's page position after three
// undos: a move's record keeps the store's place and size, which later edits would change.
TEST(UndoRestores, MoveEraseMoveUndoesToEveryPixelsPlace) {
    TUndoPage t(1);
    const TPageDump before = DumpPage(t.page);
    CMangaLayer& layer = *t.page.LayerAt(2);
    t.undo.PushUndoLayerMove(&layer, 2, -130, 0, "Move");
    ASSERT_TRUE(layer.Move(-130, 0));
    const NRECT r(0, 0, 200, layer.Height());
    t.undo.PushUndoRect(layer.img32, &r, 2, "Erase");
    FillUndoRect(layer.img32, r, TBpp32{});
    t.undo.PushUndoLayerMove(&layer, 2, 130, 0, "Move");
    ASSERT_TRUE(layer.Move(130, 0));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.Step(UndoStep));
    EXPECT_EQ(FirstDifference(DumpPage(t.page), before), "");
}

// After the canvas grows, a select-all whose mask covers only the old page is a shape: undoing a
// later change of it gives back that mask, not a whole page selected.
TEST(UndoRestores, SelectAllOnAGrownCanvasUndoesToItsOwnMask) {
    TUndoPage t(1);
    CMangaSelect& select = *t.page.ActiveSelect();
    select.m_image.Fill(TBpp8{255});
    select.m_type = SelectAll;
    ASSERT_TRUE(t.page.Resize(400, 300, 0, false, nullptr));
    EXPECT_EQ(t.page.ActiveSelect()->m_type, SelectShape);
    const TPageDump grown = DumpPage(t.page);
    ASSERT_TRUE(EditSelect(t));
    ASSERT_TRUE(t.Step(UndoStep));
    EXPECT_EQ(FirstDifference(DumpPage(t.page), grown), "");
    // Resampled, the page stays all selected.
    CMangaSelect& again = *t.page.ActiveSelect();
    again.m_image.Fill(TBpp8{255});
    again.m_type = SelectAll;
    ASSERT_TRUE(t.page.Resample(500, 333, nullptr));
    EXPECT_EQ(t.page.ActiveSelect()->m_type, SelectAll);
}

// A redo gives a rectangle or select-all selection back its kind, not "shape".
TEST(UndoRestores, RedoOfASelectionGivesBackItsKind) {
    for (const TSelectType kind : {SelectRect, SelectAll, SelectNone, SelectShape}) {
        TUndoPage t(1);
        CMangaSelect& select = *t.page.ActiveSelect();
        const NRECT all(0, 0, t.page.width, t.page.height);
        t.undo.PushUndoSelectRect(select.m_image, &all, 0, select.m_type, "Select");
        select.m_image.Clear();
        if (kind == SelectAll) select.m_image.Fill(TBpp8{255});
        if (kind == SelectRect || kind == SelectShape)
            FillUndoRect(select.m_image, NRECT(10, 20, 30, 40), TBpp8{255});
        select.m_type = kind;
        const TPageDump after = DumpPage(t.page);
        ASSERT_TRUE(t.Step(UndoStep));
        ASSERT_TRUE(t.Step(RedoStep));
        EXPECT_EQ(t.page.ActiveSelect()->m_type, kind);
        EXPECT_EQ(FirstDifference(DumpPage(t.page), after), "") << kind;
    }
}

// The history's cap counts a whole-page snapshot at what it really holds in memory.
TEST(UndoRestores, APageSnapshotCountsWhatItHolds) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the allocator's own count comes with the sanitizers";
#endif
    TUndoPage t(1);
    for (int i = 0; i < 12; ++i) {
        int index = -1;
        CMangaLayer* layer = t.page.AddLayer32(&index, false, false);
        ASSERT_NE(layer, nullptr);
        for (int y = 0; y < t.page.height; y += 3)
            for (int x = 0; x < t.page.width; x += 2)
                layer->img32.PixelSet(x, y, Bpp32(0xff000000u | uint32_t(x * y + i)));
    }
    // A first capture leaves each packing thread its scratch, which no snapshot holds.
    ASSERT_TRUE(t.undo.PushUndoCore(t.page, "Canvas"));
    const double first = double(t.undo.Size());
    // Blocks of a tile's size may come from the ready stock, which refills on its own thread: it
    // is full at both counts.
    SettleTileReserve();
    const size_t before = HeapBytes();
    ASSERT_TRUE(t.undo.PushUndoCore(t.page, "Canvas"));
    SettleTileReserve();
    const double held = double(HeapBytes() - before);
    const double counted = double(t.undo.Size()) - first;
    EXPECT_GT(counted, 0.9 * held);
    EXPECT_LT(counted, 1.3 * held);
}

} // namespace
} // namespace kiln
