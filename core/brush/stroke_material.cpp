/*
 * Derives what drawing needs from a tip picture: its ink density, a transparency flag and the
 * smaller levels of both images. The constructor and Set fill the picture, then Rebuild brings
 * everything else in line with it, so a change to the pixels needs another Rebuild.
 */
#include "core/brush/stroke_material.h"

#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"

namespace kiln {

namespace {

template <class Mipmap, class Image> void AttachLevels(Mipmap& mipmap, Image* level0) {
    mipmap.m_level[0] = level0;
    for (int i = 1; i <= kMipmapLevels; ++i) mipmap.m_level[i] = new Image;
}

} // namespace

CStrokeMaterial::CStrokeMaterial() {
    AttachLevels(mipmap, static_cast<CImage32*>(this));
    AttachLevels(densityMipmap, &density);
    Fill(TBpp32{});
    Rebuild();
    hasTransparency = false; // the empty tip is no picture with transparency
}

CStrokeMaterial::~CStrokeMaterial() {
    mipmap.FreeMipmap();
    densityMipmap.FreeMipmap();
}

bool CStrokeMaterial::Set(const CImage32* picture) {
    const bool copied = picture && Copy(*picture);
    if (!copied) {
        Resize(1, 1);
        Fill(TBpp32{});
    }
    Rebuild();
    return copied && density.width == width && density.height == height;
}

void CStrokeMaterial::Rebuild() {
    mipmap.Resize();
    mipmap.Update();
    hasTransparency = false;
    density.Resize(width, height);
    // If the density image could not take the picture's size, no pixel is written to it and it is
    // filled with zero instead; the transparency scan still runs.
    const bool sized = density.width == width && density.height == height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TBpp32 c = PixelGetNC(x, y);
            if (c.a != 255) hasTransparency = true;
            if (!sized) continue;
            // Over white, opaque black has luma 0 and gives density 255, while a fully transparent
            // pixel leaves white and gives 0.
            TBpp32 over{255, 255, 255, 255};
            kiln::PixelSetDA(&over, &c, 255);
            density.PixelSetNC(x, y, TBpp8{uint8_t(255 - ARGB2Y(over))});
        }
    if (!sized) density.Fill(TBpp8{});
    densityMipmap.Resize();
    densityMipmap.Update();
}

} // namespace kiln
