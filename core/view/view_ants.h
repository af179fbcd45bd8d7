#pragma once
// Marching ants: a selection's outline drawn as dashes of two colours, four pixels of each
// along the window axis nearest to each edge's direction on screen, which move by a pixel as
// the phase steps. The outline (CAnts) carries its placement: window clip, extra shift, turn,
// zoom and mirror; the view fills it in from its geometry. Ants are drawn into a bitmap, never
// onto the window: the caller draws them on the cache bitmap (the last presented back buffer)
// and presents that.
#include "core/geometry/ants.h"
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

class CMangaView;

// Draws one phase of the outline with mask pixel (0, 0) at window position (ox, oy). The
// outline's angle is brought into [0, 2 pi) and stored back. Segments whose start corner lies
// outside the clip rectangle are left out; pixels outside the bitmap are ignored.
void PutRegionFast(CAnts* ants, CImage32* bitmap, uint32_t phase, TBpp32 colourA, TBpp32 colourB, int ox,
                   int oy);

// Sets the outline's placement for the view (turned against the view's rotation, at its zoom,
// mirrored with it, clipped to the client area beside the rulers when they are shown) and draws
// one phase in white and black, mask pixel (0, 0) at page point (ax, ay): the selection's
// pending move offset.
void DrawViewAnts(const CMangaView& view, CAnts* ants, CImage32* bitmap, uint32_t phase, double ax,
                  double ay);

} // namespace kiln
