// Memory running out inside a builder leaves its output empty and lets no exception out; the
// tile-parallel gradients answer false before drawing anything. Absurd counts (a script or a
// document can supply them) stand in for a full memory where the system refuses them.
#include "core/geometry/bezier_path.h"
#include "core/geometry/circle_misc.h"
#include "core/geometry/draw_grad.h"
#include "core/geometry/shape.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>

namespace kiln {
namespace {

// Whether an allocation of tens of gigabytes fails here. The sanitizers' operator new stops the
// program instead of throwing, and a kernel that overcommits always would hand the memory
// out; elsewhere the kernel refuses an allocation beyond memory and swap.
bool HugeAllocationsThrow() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return false;
#endif
#endif
    std::ifstream mode("/proc/sys/vm/overcommit_memory");
    int m = 1;
    return mode >> m && m != 1;
}

TEST(BuildGuard, AbsurdCountsLeaveTheOutputEmpty) {
    if (!HugeAllocationsThrow()) GTEST_SKIP() << "a huge allocation would not throw here";
    struct Case {
        const char* name;
        std::function<size_t()> run; // builds, answers the size of the output
    } cases[] = {
        {"gear",
         [] {
             CShape s;
             s.Rect(5, 5, 4, 4, 0);
             s.Gear(0, 0, 10, 0.5, INT_MAX);
             return s.vertex.size();
         }},
        {"regular polygon",
         [] {
             CShape s;
             s.Rect(5, 5, 4, 4, 0);
             s.NAngle(0, 0, INT_MAX, 10, 0);
             return s.vertex.size();
         }},
        {"bezier path",
         [] {
             CBezierPath p;
             p.AddM(0, 0);
             p.AddL(5, 5);
             p.Resize(INT_MAX);
             return size_t(p.Count());
         }},
        {"circle edge",
         [] {
             std::vector<IPOINT> e{{1, 1}};
             CCircleMisc::GetCircleEdge(e, INT_MAX / 2);
             return e.size();
         }},
    };
    for (const Case& c : cases) {
        size_t size = 1;
        EXPECT_NO_THROW(size = c.run()) << c.name;
        EXPECT_EQ(size, 0u) << c.name;
    }
}

// Tile allocations failing from any point on: the gradient answers false and the image reads as
// before, or it succeeds whole.
TEST(BuildGuard, TiledGradientOutOfMemoryDrawsNothing) {
    const NRECT rect(10, 10, 380, 250);
    CGradParam p;
    p.Set(20, 20, 300, 200, GradLinear, GradClamp);
    for (int succeed = 0;; ++succeed) {
        CImageTile32 img;
        ASSERT_TRUE(img.Resize(400, 300));
        img.Fill(Bpp32(0x80204060));
        NImageMallocFailNext(1 << 30, succeed);
        const bool ok = DrawGradTile(img, nullptr, &rect, 0, 0, &p, Bpp32(0xff00ff00), Bpp32(0xffff0000),
                                     GradForeToBack, nullptr);
        NImageMallocFailNext(0);
        if (ok) {
            EXPECT_NE(img.PixelGet(20, 20).Word(), 0x80204060u);
            break;
        }
        for (int y = 0; y < 300; y += 7)
            for (int x = 0; x < 400; x += 7) ASSERT_EQ(img.PixelGet(x, y).Word(), 0x80204060u) << succeed;
    }
}

} // namespace
} // namespace kiln
