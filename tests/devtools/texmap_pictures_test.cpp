// The test window's texture pictures: the nearest-pixel quads checked against Qt's own
// nearest-pixel scaling of the same textures, the turned and mirrored ones by where the
// texture's marked corners land, and Texmap 2's random strips by their seed.
#include "app/devtools/texmap_pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kiln {
namespace {

uint32_t TexmapWord(const CImage32& image, int x, int y) {
    return image.PixelGet(x, y).Word();
}

// The gradient texture as Qt holds it: red step x, green step y, a teal first and black last pixel.
QImage QtGradient(int side, int step) {
    QImage texture(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) texture.setPixel(x, y, qRgb(step * x, step * y, 0));
    texture.setPixel(0, 0, qRgb(0, 0x80, 0x80));
    texture.setPixel(side - 1, side - 1, qRgb(0, 0, 0));
    return texture;
}

QImage QtThreeColours() {
    const QRgb colours[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    QImage texture(3, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) texture.setPixel(x, y, colours[(x + y) % 3]);
    return texture;
}

// The picture's square at (x, y) equals the texture enlarged by Qt without smoothing.
void ExpectEnlarged(const CImage32& picture, int x, int y, const QImage& texture, int side) {
    const QImage expected = texture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            ASSERT_EQ(TexmapWord(picture, x + i, y + j), expected.pixel(i, j))
                << "(" << i << ", " << j << ")";
}

TEST(TexmapPictures, NearestQuadsMatchQtsEnlargementAndTurnTheMarkedCorners) {
    CImage32 picture(300, 130);
    DrawTexmapPicture(picture);
    const QImage t8 = QtGradient(8, 31), t7 = QtGradient(7, 35);
    ExpectEnlarged(picture, 1, 1, t8, 8);
    ExpectEnlarged(picture, 1, 20, t7, 7);
    ExpectEnlarged(picture, 1, 40, t8, 24);
    ExpectEnlarged(picture, 1, 80, t8, 32);
    const uint32_t teal = 0xFF008080u, black = 0xFF000000u;
    const struct {
        const char* what;
        int tealX, tealY, blackX, blackY;
    } turns[] = {{"mirrored", 47, 1, 40, 8},
                 {"half turn", 87, 8, 80, 1},
                 {"quarter turn", 127, 1, 120, 8},
                 {"7 x 7 mirrored", 46, 20, 40, 26}};
    for (const auto& t : turns) {
        EXPECT_EQ(TexmapWord(picture, t.tealX, t.tealY), teal) << t.what;
        EXPECT_EQ(TexmapWord(picture, t.blackX, t.blackY), black) << t.what;
    }
    // The 3 x group's bilinear and bicubic copies stand 30 and 60 pixels right of the nearest one,
    // each blended its own way.
    int nearestVsBilinear = 0, bilinearVsBicubic = 0;
    for (int y = 40; y < 64; ++y)
        for (int x = 1; x < 25; ++x) {
            nearestVsBilinear += TexmapWord(picture, x, y) != TexmapWord(picture, x + 30, y);
            bilinearVsBicubic += TexmapWord(picture, x + 30, y) != TexmapWord(picture, x + 60, y);
        }
    EXPECT_GT(nearestVsBilinear, 0);
    EXPECT_GT(bilinearVsBicubic, 0);
    EXPECT_EQ(TexmapWord(picture, 27, 50), 0xFFFFFFFFu);
}

TEST(TexmapPictures, Texmap2StripsFollowTheSeedAndTheFixedQuadsDoNot) {
    CImage32 first(800, 800), again(800, 800), other(800, 800);
    DrawTexmap2Picture(first, 1);
    DrawTexmap2Picture(again, 1);
    DrawTexmap2Picture(other, 2);
    EXPECT_TRUE(first.IsSame(again));
    bool stripsDiffer = false, restSame = true;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool same = TexmapWord(first, x, y) == TexmapWord(other, x, y);
            // The strips lie right of x 90; the fixed quads and the sweep at their left or below.
            if (x >= 90 && y < 520)
                stripsDiffer |= !same;
            else
                restSame &= same;
        }
    EXPECT_TRUE(stripsDiffer);
    EXPECT_TRUE(restSame);
    // The 10 x enlargement of the three-colour texture, nearest pixel.
    ExpectEnlarged(first, 50, 450, QtThreeColours(), 30);
    // The polygons beside the trapezoid are solid black.
    EXPECT_EQ(TexmapWord(first, 44, 204), 0xFF000000u);
}

} // namespace
} // namespace kiln
