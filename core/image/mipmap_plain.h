#pragma once
// Mipmap of a plain image: the brush tip images of stroke materials keep seven reduced copies,
// each half the size of the one before (rounded up), built from the level above with the
// clamped 2 x 2 average so that the last column and row of an odd size keep their pixels.
#include "core/image/mipmap_size.h"
#include "core/image/pixel_types.h"

namespace kiln {

template <class Image, int N, class Pixel> class CMipmap {
public:
    // Entry 0 is the owner's image (not owned); entries 1..N are created by the owner and
    // released by FreeMipmap.
    Image* m_level[N + 1] = {};

    // Sizes every level from level 0 and clears it to zero; true (a level whose allocation
    // failed is left at 1 x 1).
    bool Resize() {
        if (!m_level[0]) return true;
        for (int i = 1; i <= N; ++i) {
            if (!m_level[i]) continue;
            m_level[i]->Resize(MipmapPlainSize(m_level[0]->width, i), MipmapPlainSize(m_level[0]->height, i));
            m_level[i]->Fill(Pixel{});
        }
        return true;
    }

    // Rebuilds dst from src, the level above.
    static void CreateMipmap(Image* dst, const Image* src) {
        if (!dst || !src) return;
        dst->Fill(Pixel{});
        for (int y = 0; y < src->height; y += 2)
            for (int x = 0; x < src->width; x += 2) {
                const Pixel v = src->PixelGetAverage2x2Clamp(x, y);
                if (!(v == Pixel{})) dst->PixelSet(x / 2, y / 2, v);
            }
    }

    // Rebuilds every level from level 0.
    void Update() {
        for (int i = 0; i < N; ++i) CreateMipmap(m_level[i + 1], m_level[i]);
    }

    void FreeMipmap() {
        for (int i = 1; i <= N; ++i) {
            delete m_level[i];
            m_level[i] = nullptr;
        }
    }
};

} // namespace kiln
