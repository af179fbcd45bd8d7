// The pixels a new page's window shows, held to those it showed before the first view's scaling
// learnt to fill the uniform stretches of a row at once: the canvas at the fitted zoom and at
// zooms around it (upright, turned, mirrored), on a page with a painted tile beside blank ones.
#include "docwindow/mdi_child_fixture.h"
#include "view/page_paint.h"

#include <QImage>

#include <zlib.h>

namespace kiln {
namespace {

uint32_t Checksum(const QImage& grabbed) {
    const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
    uLong crc = crc32(0, nullptr, 0);
    for (int y = 0; y < image.height(); ++y)
        crc = crc32(crc, image.constScanLine(y), uInt(image.width() * 4));
    return uint32_t(crc);
}

class FittedViewPixels : public MDIChildFixture {
protected:
    // An A4 page at 300 dpi, a tile of small patches of colour (some half transparent) painted
    // at its top left, shown fitted in the window.
    void ShowPaintedPage() {
        ShowPage(2480, 3508);
        CMangaLayer* layer = Page().ActiveLayer();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t a = (x + y) % 3 ? 255 : 128;
                test::FillRect(layer->img32, NRECT(200 + x * 16, 300 + y * 16, 16, 16),
                               TBpp32{uint8_t(x * 16), uint8_t(y * 16), uint8_t(255 - x * 8), a});
            }
        layer->OnUpdate();
        window->FirstView(true);
    }
    uint32_t Canvas() { return Checksum(window->Canvas()->grab().toImage()); }
};

TEST_F(FittedViewPixels, TheCanvasAndWindowShowWhatTheyShowed) {
    ShowPaintedPage();
    EXPECT_EQ(Canvas(), 4257244920u) << "fitted canvas";
    struct TCase {
        double zoom, turn;
        bool mirror;
        uint32_t crc;
    };
    // Checksums of what the window showed before.
    const TCase cases[] = {
        {0.2, 0, false, 2907367978u},    {0.37, 0, false, 3180272868u}, {0.5, 0, false, 2083392124u},
        {0.81, 0, false, 3122091254u},   {1.0, 0, false, 2157278950u},  {2.3, 0, false, 1449583797u},
        {0.37, 0.3, false, 3142019984u}, {0.37, 0, true, 3333555186u},
    };
    for (const TCase& c : cases) {
        SetView(c.zoom, c.turn, 330, 420, 300, 200);
        if (c.mirror) window->TurnView(TViewTurn::Mirror);
        EXPECT_EQ(Canvas(), c.crc) << "zoom " << c.zoom << " turn " << c.turn << " mirror " << c.mirror;
        if (c.mirror) window->TurnView(TViewTurn::Mirror);
    }
}

} // namespace
} // namespace kiln
