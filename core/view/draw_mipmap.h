#pragma once
// Small pictures of a page drawn straight from the layers' mipmap levels, without the page
// compositor: the navigator's image at a power-of-two scale (DrawMipmap), a page thumbnail of
// any size (DrawThumbnail, also the document file's thumbnail) and the whole page fitted into a
// box (GetViewCache).
#include "core/image/image32.h"

namespace kiln {

class CMangaEngine;
class CMangaView;

// The mipmap level drawn at scale z: true with *level when z is exactly 0.5^level for a level
// 0..6; every other scale draws no layer pixels.
bool MipmapLevelOfScale(double z, int* level);

// Composites the view's page at scale z into out (already sized): layer levels, vector
// navigator images, material levels and folder buffers, over bg (over transparent, then
// flattened onto bg, for a page with a transparent background).
void DrawMipmap(CMangaView* view, CImage32* out, double z, TBpp32 bg);

// The whole page stretched onto out (already sized), white where a transparent page is empty.
// The page's preview images, scale and size are as they were afterwards.
void DrawThumbnail(CMangaEngine* page, CImage32* out);

// The page at the largest power-of-two scale that fits in w x h (stored in *scale), drawn into
// out resized to that size, over white (light grey for a transparent page); mirrored like the
// view. Out stays as it was when the page would be less than 2 pixels on a side. The page's
// preview images, scale and size are as they were afterwards.
void GetViewCache(CMangaView* view, CImage32& out, int w, int h, double* scale);

} // namespace kiln
