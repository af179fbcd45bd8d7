// The tile workers of the parallel gradient fills, run through the parallel runner on plain
// 128 x 128 tiles: for an integer start point they paint exactly what the serial fill paints
// over the same pixels, for both shapes, every wrap and colour mode, with a mask.
#include "core/geometry/draw_grad.h"
#include "core/geometry/grad_tile_worker.h"
#include "core/image/image64.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiln {
namespace {

constexpr int kSide = 256;

// A mask with a hole and soft values, so that mask handling is compared too.
CImage8 TestMask() {
    CImage8 mask(kSide + 8, kSide + 8);
    for (int y = 0; y < mask.height; y++)
        for (int x = 0; x < mask.width; x++) mask.PixelSetNC(x, y, TBpp8{uint8_t((x * 7 + y * 3) % 256)});
    return mask;
}

TEST(GradTileWorkerTest, TilesEqualTheSerialFill) {
    const CImage8 mask = TestMask();
    const TBpp32 a = Bpp32(0xff3060a0), b = Bpp32(0x80f0d010), under = Bpp32(0x40102030);
    for (TGradationType type : {GradLinear, GradCircle})
        for (TGradationWrap wrap : {GradClamp, GradRepeat, GradMirror})
            for (TGradationColor mode : {GradForeToBack, GradForeToTransparent, GradTransparentToFore}) {
                CGradParam p;
                p.Set(100, 60, 37, 140, type, wrap);
                CImage32 serial(kSide, kSide);
                serial.Fill(under);
                const NRECT all(0, 0, kSide, kSide);
                ASSERT_TRUE(DrawGrad(serial, &mask, &all, 5, 3, &p, a, b, mode, nullptr));

                CGradJob<TBpp32> job;
                ASSERT_TRUE(job.Set(p, a, b, mode));
                job.cx = job.level.ix0, job.cy = job.level.iy0;
                using Thread = CDrawGradThread<TBpp32, CImage32, CImage8>;
                std::vector<std::unique_ptr<CImage32>> tiles;
                std::vector<Thread::Param> params;
                for (int ty = 0; ty < kSide; ty += 128)
                    for (int tx = 0; tx < kSide; tx += 128) {
                        tiles.push_back(std::make_unique<CImage32>(128, 128));
                        tiles.back()->Fill(under);
                        params.push_back({tx, ty, tiles.back().get(), &job, &mask, 5, 3});
                    }
                std::vector<void*> items;
                for (auto& param : params) items.push_back(&param);
                NRun(type == GradLinear ? Thread::FuncLinear : Thread::FuncCircle, items, nullptr);

                for (size_t i = 0; i < params.size(); i++)
                    for (int y = 0; y < 128; y++)
                        for (int x = 0; x < 128; x++)
                            ASSERT_EQ(tiles[i]->PixelGet(x, y),
                                      serial.PixelGet(params[i].x + x, params[i].y + y))
                                << "type " << type << " wrap " << wrap << " mode " << mode << " at "
                                << params[i].x + x << "," << params[i].y + y;
            }
}

TEST(GradTileWorkerTest, MapTilePaintsTableColoursAtFullStrength) {
    CGradMap<TBpp64> map;
    ASSERT_TRUE(map.MakeLinear({Bpp64(0xffff000000000000), Bpp64(0xffffffffffffffff)}));
    CGradParam p;
    p.Set(0, 0, 100, 0, GradLinear, GradRepeat);
    CGradMapIterator it;
    ASSERT_TRUE(it.Set(&p));
    CImage8 mask(128, 128);
    mask.Fill(TBpp8{1}); // a faint mask still paints the whole colour
    mask.PixelSet(7, 7, TBpp8{0});
    CImage64 tile(128, 128);
    tile.Fill(Bpp64(0x0000123412341234));
    using Thread = CDrawGradMapThread<TBpp64, CImage64, CImage8>;
    Thread::Param param{128, 0, &tile, &mask, -128, 0, &map, &p, &it};
    std::vector<void*> items{&param};
    NRun(Thread::Func, items, nullptr);
    EXPECT_EQ(tile.PixelGet(7, 7), Bpp64(0x0000123412341234));
    for (int x : {0, 5, 100, 127}) EXPECT_EQ(tile.PixelGet(x, 3), map.Table()[it.Index(&p, 128 + x, 3)]) << x;

    // With alpha protection the transparent tile stays transparent.
    p.protectAlpha = true;
    tile.Fill(Bpp64(0));
    NRun(Thread::Func, items, nullptr);
    EXPECT_EQ(tile.PixelGet(3, 3).a, 0);
    EXPECT_NE(tile.PixelGet(3, 3).r, 0);
}

} // namespace
} // namespace kiln
