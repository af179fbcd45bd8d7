#pragma once
// The workers of the tile-parallel gradient fills: each work item is one 128 x 128 destination
// tile, allocated before the run, which its worker paints whole (also the pixels outside the
// caller's rectangle, where the mask allows). Workers share the job, the mask and the map
// read-only and write only their own tile, so they take no lock.
#include "core/base/parallel.h"
#include "core/geometry/grad_map.h"
#include "core/geometry/grad_mask.h"
#include "core/geometry/grad_row.h"

namespace kiln {

constexpr int kGradTileSide = 128;

template <class T, class Tile, class Mask> struct CDrawGradThread {
    struct Param {
        int x, y; // the tile's pixel origin
        Tile* tile;
        const CGradJob<T>* job;
        const Mask* mask; // may be null
        int mx, my;
    };

    template <TGradationType Shape> static void Func(void* runnerParam) {
        int slot, batch, sequence;
        const Param* p = static_cast<const Param*>(GetParallelFuncParam(runnerParam, slot, batch, sequence));
        for (int row = 0; row < kGradTileSide; row++) {
            const int y = p->y + row;
            T* pixels = p->tile->PixelAddressNC(0, row);
            PaintGradRow<Shape>(
                *p->job, p->x, p->x + kGradTileSide, y,
                [&](int x) { return GradMaskAt(p->mask, int64_t{x} + p->mx, int64_t{y} + p->my); },
                [&](int x, const T&) { return pixels + (x - p->x); });
        }
    }
    static void FuncLinear(void* runnerParam) { Func<GradLinear>(runnerParam); }
    static void FuncCircle(void* runnerParam) { Func<GradCircle>(runnerParam); }
};

template <class T, class Tile, class Mask> struct CDrawGradMapThread {
    struct Param {
        int x, y; // the tile's pixel origin
        Tile* tile;
        const Mask* mask; // may be null
        int mx, my;
        const CGradMap<T>* map;
        const CGradParam* param;
        const CGradMapIterator* iterator;
    };

    static void Func(void* runnerParam) {
        using Channel = typename T::Channel;
        int slot, batch, sequence;
        const Param* p = static_cast<const Param*>(GetParallelFuncParam(runnerParam, slot, batch, sequence));
        const T* table = p->map->Table();
        const Channel full = Channel(ChannelMax(T{}));
        for (int row = 0; row < kGradTileSide; row++) {
            const int y = p->y + row;
            T* pixels = p->tile->PixelAddressNC(0, row);
            for (int col = 0; col < kGradTileSide; col++) {
                const int x = p->x + col;
                // Any mask value but 0 paints at full strength.
                if (GradMaskAt(p->mask, int64_t{x} + p->mx, int64_t{y} + p->my) == 0) continue;
                const T c = GradMapColor(p->param, p->iterator, table, x, y);
                if (p->param->protectAlpha)
                    PixelSet(pixels + col, &c, full);
                else
                    PixelSetDA(pixels + col, &c, full);
            }
        }
    }
};

} // namespace kiln
