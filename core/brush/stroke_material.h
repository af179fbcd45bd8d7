#pragma once
// One brush tip image prepared for drawing at any scale: the colour picture itself, its ink
// density (255 minus the luma of the picture over white), seven halvings of each so that a
// small dab is drawn from a level close to its size, and two scratch images into which the
// dabs draw the scaled and turned tip, so that no dab allocates.
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/mipmap_plain.h"
#include "core/image/mipmap_size.h"

namespace kiln {

class CStrokeMaterial : public CImage32 {
public:
    // Level 0 is the tip picture itself.
    CMipmap<CImage32, kMipmapLevels, TBpp32> mipmap;
    CImage32 work32;
    CImage8 density;
    // Level 0 is density.
    CMipmap<CImage8, kMipmapLevels, TBpp8> densityMipmap;
    CImage8 work8;
    // The tip came from a picture with a pixel that is not opaque; the 8- and 1-bit pattern
    // composites then read the colour picture rather than the density.
    bool hasTransparency = false;

    // The 1 x 1 transparent tip.
    CStrokeMaterial();
    ~CStrokeMaterial() override;
    CStrokeMaterial(const CStrokeMaterial&) = delete;
    CStrokeMaterial& operator=(const CStrokeMaterial&) = delete;

    // Makes the tip from a copy of the picture. False, leaving the 1 x 1 transparent tip, for
    // a null picture or when memory runs out.
    bool Set(const CImage32* picture);

    // The longer side of the tip.
    int MaxSide() const { return width > height ? width : height; }

private:
    void Rebuild();
};

} // namespace kiln
