// Merging down against a straightforward reference: every pixel of the lower layer blended with
// the upper pixel over it, one at a time, whatever tiles, flat cells and workers the merge uses.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/owned_mipmap.h"
#include "core/image/row_kernels.h"
#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiln {
namespace {

using test::BuildStack;

// Three cells across and down, the last column and row cut short.
constexpr int kWidth = 300, kHeight = 270;

// A fixed hash of the position, so a failure repeats on the next run. The top byte picks the
// alpha, with 255 listed twice among six: clear, opaque and partly covered pixels lie mixed within
// one cell. Position 0, 0 hashes to 0 and gives a clear black pixel.
TBpp32 Varied(int x, int y) {
    const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    static const uint8_t kAlphas[] = {0, 255, 128, 37, 255, 200};
    return TBpp32{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), kAlphas[(h >> 24) % 6]};
}

// Works on whole cells of 128 x 128: column 2 runs from x 256 to 383, although the picture ends at
// 299.
void PaintCell(CImageTile32& image, int col, int row) {
    for (int y = row * 128; y < (row + 1) * 128; ++y)
        for (int x = col * 128; x < (col + 1) * 128; ++x) image.PixelSet(x, y, Varied(x + 3 * col, y));
}

// Painted tiles, an opaque and a half-transparent flat cell; the rest empty.
void PaintUpper(CImageTile32& image) {
    PaintCell(image, 0, 0);
    PaintCell(image, 1, 0);
    PaintCell(image, 2, 1); // cut short by the right edge
    image.SetFlat(1, 1, Bpp32(0xFF2040E0));
    image.SetFlat(0, 1, Bpp32(0x80FF8000));
}

enum TLowerKind { LowerEmpty, LowerPainted, LowerFlats };

// Together with the upper layer this gives the pairs a merge can meet. For LowerPainted at no
// offset, cell 0, 0 is painted over painted, 1, 0 painted over flat, 1, 1 flat over painted, 0, 1
// flat over empty, 2, 1 painted over empty, and 2, 0 empty over flat. LowerFlats leaves out the
// painted cells.
void PaintLower(CImageTile32& image, TLowerKind kind) {
    if (kind == LowerPainted) {
        PaintCell(image, 0, 0);
        PaintCell(image, 1, 1);
    }
    if (kind != LowerEmpty) {
        image.SetFlat(2, 0, Bpp32(0xFF00C000));
        image.SetFlat(1, 0, Bpp32(0x40102030));
        image.SetFlat(0, 2, Bpp32(0xFFFFFFFF));
    }
}

// The offsets, mode, alpha and flags go to the upper layer; the lower one differs by its pixels.
struct TMergeCase {
    const char* name;
    TLowerKind lower;
    int ofsx, ofsy;
    TLayerMode mode;
    uint8_t alpha;
    bool clipping;
    bool masking;
    int maskingType;
};

// The operation the merge draws the upper with, as the layer's properties name it.
TBltType OpOf(const CMangaLayer& upper) {
    // Masking comes before clipping: a layer with both flags set erases.
    if (upper.prop.masking) return upper.prop.maskingType == 1 ? BltEraseOutside : BltErase;
    return upper.prop.clipping ? upper.ClipOp() : upper.MergeOp();
}

void ExpectSamePixels(const CImageTile32& a, const CImageTile32& b, const std::string& what,
                      const char* name) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    // Counts every differing pixel but reports the first three, so that a wholly wrong picture
    // doesn't flood the log.
    int wrong = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y)) && wrong++ < 3)
                ADD_FAILURE() << name << ": " << what << " differs at " << x << ", " << y;
    EXPECT_EQ(wrong, 0) << name << ": " << what;
}

class MergeDownReference : public test::EnglishPageTest, public ::testing::WithParamInterface<TMergeCase> {};

// Builds the expected pixels first, then merges and compares the picture, its smaller levels, and
// the states after undo and redo.
TEST_P(MergeDownReference, PixelsLevelsAndHistoryMatchThePerPixelBlend) {
    const TMergeCase& t = GetParam();
    BuildStack(page, {{Layer32bpp, 1}, {Layer32bpp, 2}}, kWidth, kHeight);
    CMangaLayer& lower = *page.LayerAt(0);
    CMangaLayer& upper = *page.LayerAt(1);
    PaintLower(lower.img32, t.lower);
    PaintUpper(upper.img32);
    upper.prop.ofsx = t.ofsx;
    upper.prop.ofsy = t.ofsy;
    upper.prop.mode = t.mode;
    upper.prop.alpha = t.alpha;
    upper.prop.clipping = t.clipping;
    upper.prop.masking = t.masking;
    upper.prop.maskingType = t.maskingType;
    // The pixels were written straight into the stores, so both layers are told of the change
    // before the merge reads them.
    lower.OnUpdate();
    upper.OnUpdate();

    CImageTile32 expected, lowerBefore;
    ASSERT_TRUE(expected.Copy(lower.img32));
    ASSERT_TRUE(lowerBefore.Copy(lower.img32));
    CBltInfo<TBpp32> info;
    // The reference uses the same blend routine, one pixel per call. What it tests is how the
    // merge splits up the work, not the blend formulas.
    info.op = OpOf(upper);
    info.opacity = upper.prop.alpha;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // From lower pixel to page to upper pixel. With the upper at 37, -21 and the lower at
            // 0, 0, pixel 37, 0 reads the upper's 0, 21, while pixel 0, 0 falls left of it and
            // stays as it is.
            const int ux = x + lower.prop.ofsx - t.ofsx, uy = y + lower.prop.ofsy - t.ofsy;
            if (ux < 0 || uy < 0 || ux >= upper.img32.Width() || uy >= upper.img32.Height()) continue;
            const TBpp32 s = upper.img32.PixelGet(ux, uy);
            TBpp32 d = expected.PixelGet(x, y);
            Blt(&info, &s, 0, &d, 0, 1);
            expected.PixelSet(x, y, d);
        }
    // Copied now because the merge takes the upper layer off the page.
    CImageTile32 upperBefore;
    ASSERT_TRUE(upperBefore.Copy(upper.img32));

    CMangaUndo undo;
    // The undo step is recorded before the merge, while both layers still hold their old pixels.
    ASSERT_TRUE(undo.PushUndoLayerMerge(&upper, 1, &lower, 0, false, "Merge"));
    ASSERT_TRUE(page.MergeDownLayer(1));
    ASSERT_EQ(page.LayerCount(), 1);
    // Fetched again by index; the references from before the merge aren't used past this point.
    CMangaLayer& merged = *page.LayerAt(0);
    ExpectSamePixels(merged.img32, expected, "merged pixels", t.name);

    // The levels read as levels rebuilt whole from the merged pixels.
    CLayerMipmap32 rebuilt(&merged.img32);
    rebuilt.Update();
    // Starts at 1 because level 0 is the picture itself, compared above.
    for (int i = 1; i <= kMipmapLevels; ++i)
        ExpectSamePixels(*merged.mip32.m_level[i], *rebuilt.m_level[i], "level " + std::to_string(i), t.name);

    int kind = -1;
    ASSERT_TRUE(UndoRedoAct(UndoStep, nullptr, &page, &undo, &kind) != 0 || kind >= 0);
    ASSERT_EQ(page.LayerCount(), 2);
    // Undo has to restore the order too: the lower at index 0, the upper at 1.
    ExpectSamePixels(page.LayerAt(0)->img32, lowerBefore, "the lower after undo", t.name);
    ExpectSamePixels(page.LayerAt(1)->img32, upperBefore, "the upper after undo", t.name);
    ASSERT_TRUE(UndoRedoAct(RedoStep, nullptr, &page, &undo, &kind) != 0 || kind >= 0);
    ASSERT_EQ(page.LayerCount(), 1);
    ExpectSamePixels(page.LayerAt(0)->img32, expected, "the merge after redo", t.name);
}

// The tests are numbered by index since test names can't hold the spaces and commas of the
// descriptions, which appear in the failure messages instead. The offsets are no multiples of 128,
// so there one upper cell lies across several lower ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeDownReference,
    ::testing::Values(
        TMergeCase{"onto an empty layer", LowerEmpty, 0, 0, ModeNormal, 255, false, false, 0},
        TMergeCase{"onto painted and flat cells", LowerPainted, 0, 0, ModeNormal, 255, false, false, 0},
        TMergeCase{"onto flat cells at half opacity", LowerFlats, 0, 0, ModeNormal, 128, false, false, 0},
        TMergeCase{"off the grid", LowerPainted, 37, -21, ModeNormal, 255, false, false, 0},
        TMergeCase{"empty lower, off the grid", LowerEmpty, -50, 70, ModeNormal, 200, false, false, 0},
        TMergeCase{"multiply", LowerPainted, 0, 0, ModeMul, 255, false, false, 0},
        TMergeCase{"screen at low opacity", LowerFlats, 5, 3, ModeScreen, 90, false, false, 0},
        TMergeCase{"difference onto an empty layer", LowerEmpty, 0, 0, ModeDiff, 255, false, false, 0},
        TMergeCase{"clipped", LowerPainted, 0, 0, ModeNormal, 255, true, false, 0},
        TMergeCase{"a stencil", LowerPainted, 0, 0, ModeNormal, 255, false, true, 0},
        TMergeCase{"a stencil erasing outside", LowerFlats, 0, 0, ModeNormal, 255, false, true, 1}),
    [](const ::testing::TestParamInfo<TMergeCase>& info) { return std::to_string(info.index); });

} // namespace
} // namespace kiln
