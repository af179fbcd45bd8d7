#pragma once
// A small page holding one of everything a page edit must carry along: 1-, 8- and 32-bit layers
// with pixels across cell borders (one moved past the page), a text layer, a vector layer with
// objects, a folder, picture and frame materials, and a soft selection. Pixels follow a pattern
// so that every cell differs from its neighbours.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "tests/engine/page_builder.h"

#include <cstdint>

namespace kiln::test {

inline TBpp32 RichColour(int x, int y) {
    return Bpp32(0xff000000u | uint32_t((x * 37 + y * 11) & 0xffffff));
}

inline void BuildRichPage(CMangaEngine& page, int w = 300, int h = 200) {
    BuildStack(page,
               {{Layer1bpp, 0},
                {Layer8bpp, 1},
                {Layer32bpp, 2},
                {LayerText, 3},
                {LayerFolder, 4},
                {LayerVector, 5, 4},
                {Layer32bpp, 6, 4}},
               w, h);
    CMangaLayer& bits = *page.LayerAt(0);
    CMangaLayer& ink = *page.LayerAt(1);
    CMangaLayer& colour = *page.LayerAt(2);
    CMangaLayer& text = *page.LayerAt(3);
    CMangaLayer& vectors = *page.LayerAt(5);
    CMangaLayer& inFolder = *page.LayerAt(6);
    for (int y = 0; y < h; y += 3)
        for (int x = (y * 5) % 7; x < w; x += 7) {
            bits.img1.PixelSet(x, y, TBpp1{1});
            ink.img8.PixelSet(x, y, TBpp8{uint8_t(x + y + 1)});
            colour.img32.PixelSet(x, y, RichColour(x, y));
        }
    inFolder.img32.PixelSet(w - 1, h - 1, Bpp32(0x80112233));
    ink.Move(-150, 40); // reaches past the page on two sides
    ink.prop.alpha = 200;
    colour.prop.clipping = true;
    text.img32.Resize(60, 20);
    text.img32.PixelSet(5, 5, Bpp32(0xff445566));
    text.tofsx = 20, text.tofsy = 30;
    CMangaVector* rect = page.AddVector(&vectors, 0);
    rect->SetRect(40, 50, 60, 30);
    CMangaVector* line = page.AddVector(&vectors, 1);
    line->m_prop.m_type = VectorLine;
    line->m_vertex = {{10, 10}, {w - 20.0, h - 30.0}};
    CImage32 picture(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) picture.PixelSet(x, y, RichColour(x, y));
    CMangaLayerOverlayProp placed;
    placed.x = 120, placed.y = 70, placed.rot = 0.25;
    colour.materials.AddImg(picture, placed, true);
    CMangaLayerOverlayProp frame;
    frame.x0 = 10, frame.y0 = 20, frame.x1 = 110, frame.y1 = 70;
    colour.materials.AddFrame(frame, true, true);
    CMangaSelect& select = *page.ActiveSelect();
    for (int y = 20; y < h - 10; ++y)
        for (int x = 100; x < w - 5; ++x)
            select.m_image.PixelSet(x, y, TBpp8{uint8_t(x < 200 ? 255 : x - 100)});
    select.m_type = SelectShape;
    select.OnUpdate();
    for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->OnUpdate();
    page.SetActive(2);
}

} // namespace kiln::test
