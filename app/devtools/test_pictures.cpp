/*
 * Draws fixed test pictures into a bitmap the caller supplies. The line and circle pictures first
 * build an 8-bit coverage image, which CompositeCoverage then paints over a light checker. The
 * mipmap and rotation pictures make small 32-bit images and set them side by side through
 * BlitLevels and RotPanel. The pictures share no state, so they can be drawn in any order.
 */
#include "app/devtools/test_pictures.h"

#include "core/engine/owned_mipmap.h"
#include "core/geometry/blt_rot32.h"
#include "core/image/blt_rect.h"
#include "core/image/circle_info.h"
#include "core/image/draw_line.h"
#include "core/image/fill_circle.h"
#include "core/image/image8.h"
#include "core/image/image_size.h"
#include "core/image/mipmap_plain.h"
#include "core/image/opaque_colours.h"

#include <numbers>
#include <vector>

namespace kiln {
namespace {

void FillPictureChecker(CImage32& bitmap) {
    bitmap.FillChecker(Bpp32(0xFFF8F8F8u), Bpp32(0xFFF0F0F0u), 16);
}

// Fields not set here keep the record's own defaults, among them the paint colour that
// CompositeCoverage relies on.
template <class Pixel> CBltInfo<Pixel> BlitRecord(TBltType op) {
    CBltInfo<Pixel> info;
    info.op = op;
    info.opacity = 255;
    info.tolerance = 1;
    info.cacheIndex = -1;
    return info;
}

// A coverage image composited at the top left in the record's paint colour, black.
template <class Coverage> void CompositeCoverage(CImage32& bitmap, Coverage& coverage) {
    CBltInfo<TBpp32> info = BlitRecord<TBpp32>(BltNormalDA);
    BltRect(&info, bitmap, 0, 0, coverage, 0, 0, ImageWidth(&coverage), ImageHeight(&coverage));
}

// The first count levels of a mipmap in a row from x = 10, each 10 pixels right of the one before.
template <class Level>
void BlitLevels(CImage32& bitmap, Level* const* levels, int count, int y, TBltType op) {
    CBltInfo<TBpp32> info = BlitRecord<TBpp32>(op);
    int x = 10;
    for (int i = 0; i < count; ++i) {
        Level& level = *levels[i];
        BltRect(&info, bitmap, x, y, level, 0, 0, ImageWidth(&level), ImageHeight(&level));
        // Each level moves x by its own width, so a level 0 that is 31 pixels wide puts level 1 at
        // 10 + 31 + 10 = 51.
        x += ImageWidth(&level) + 10;
    }
}

// One rotation panel: the source turned into green destinations, a column per angle, the
// second row interpolated.
void RotPanel(CImage32& bitmap, const CImage32& source, int side, const std::vector<double>& angles,
              int top) {
    for (int row = 0; row < 2; ++row)
        for (size_t j = 0; j < angles.size(); ++j) {
            CImage32 turned(side, side);
            turned.Fill(kGreen);
            // The turning point is half the source's size in whole numbers, 15 for the 30-pixel
            // square and 2 for the 4-pixel one. The destination has its own side, so it can be
            // smaller than the source.
            BltRot32(&turned, &source, angles[j], 1.0, row == 1, nullptr, source.width / 2,
                     source.height / 2);
            // Panels stand 30 pixels apart both ways, so a side above 30 would make them overlap.
            // With top 1, the fifth angle of the interpolated row lands at (121, 31).
            bitmap.Blt(1 + 30 * int(j), top + 30 * row, &turned);
        }
}

} // namespace

void DrawLinePicture(CImage32& bitmap) {
    CImage8 coverage(bitmap.width, bitmap.height);
    coverage.Fill(Bpp8(0));
    FillPictureChecker(bitmap);
    coverage.DrawXLine(100, 200, 100, Bpp8(255), 255);
    coverage.DrawXLine(100, 200, 1100, Bpp8(255), 255);
    coverage.DrawXLine(200, 1200, 300, Bpp8(255), 255);
    // Three overlapping blocks follow: value 255 at opacity 128 on rows 0 to 199, the same at 32
    // on rows 50 to 249, then value 0 at 200 on rows 100 to 149. The last one takes away coverage
    // the others laid down, so it has to come after them.
    for (int y = 0; y < 200; ++y) coverage.DrawXLine(50, 250, y, Bpp8(255), 128);
    for (int y = 50; y < 250; ++y) coverage.DrawXLine(100, 300, y, Bpp8(255), 32);
    for (int y = 100; y < 150; ++y) coverage.DrawXLine(150, 200, y, Bpp8(0), 200);
    CompositeCoverage(bitmap, coverage);
}

void DrawCircleCoverage(CImageTile8& coverage) {
    coverage.Clear();
    CCircleInfo<TBpp8> info;
    info.color = Bpp8(128);
    info.opacity = 255;
    info.maxMode = false;
    info.antialias = true;
    info.subSamples = 5;
    info.subStepX = info.subStepY = 1;
    info.compositeDA = true;
    info.fade = false;
    info.fadePower = 1.0;
    info.dither = false;
    FillCircleAA8(&coverage, nullptr, 0, 0, 100.0, 100.0, 50.0, &info);
    // The record is used again, so whatever is not set here carries over from the first disc. The
    // centres are 30 pixels apart each way, about 42 in a straight line, and the discs overlap.
    info.color = Bpp8(64);
    info.maxMode = true;
    FillCircleAA8(&coverage, nullptr, 0, 0, 130.0, 130.0, 50.0, &info);
}

void DrawCirclePicture(CImage32& bitmap) {
    CImageTile8 coverage;
    // DrawCircleCoverage clears the image but does not size it, so the size has to be set before
    // the call.
    coverage.Resize(bitmap.width, bitmap.height);
    FillPictureChecker(bitmap);
    DrawCircleCoverage(coverage);
    CompositeCoverage(bitmap, coverage);
}

void DrawLine2Picture(CImage32& bitmap) {
    bitmap.Fill(kWhite);
    DrawLine(&bitmap, 10.8, 101.0, 11.2, 101.1, kBlack, 255);
    DrawLine(&bitmap, 10.8, 151.0, 12.2, 151.1, kBlack, 255);
    DrawLine(&bitmap, 10.2, 201.0, 10.6, 201.1, kBlack, 255);
    // Twice at half opacity: the second pass shows how the composite accumulates.
    for (int pass = 0; pass < 2; ++pass) DrawLine(&bitmap, 10.8, 251.0, 12.2, 251.1, kBlack, 128);
}

void DrawMipmapPicture(CImage32& bitmap) {
    bitmap.Fill(kRed);
    CImageTile32 tiled;
    tiled.Resize(31, 29);
    tiled.Fill(kGreen);
    {
        // The block ends this mipmap before the plain one of the same name is declared. The tiled
        // image stands outside it and so outlives the mipmap that points to it.
        CLayerMipmap32 mipmap(&tiled);
        mipmap.Update();
        BlitLevels(bitmap, mipmap.m_level, kMipmapLevels + 1, 10, BltNormal);
    }
    CImage32 plain(31, 29);
    plain.Fill(Bpp32(0xFF64B726u));
    CMipmap<CImage32, kMipmapLevels, TBpp32> mipmap;
    // Level 0 is the local image itself, and the levels above it are made with new. All the slots
    // are filled before Resize and Update work on them.
    mipmap.m_level[0] = &plain;
    for (int i = 1; i <= kMipmapLevels; ++i) mipmap.m_level[i] = new CImage32;
    mipmap.Resize();
    mipmap.Update();
    // The rows start 39 pixels apart, the 29 of level 0's height plus a gap of 10: 10, 49 and 88.
    BlitLevels(bitmap, mipmap.m_level, kMipmapLevels + 1, 49, BltNormal);
    BlitLevels(bitmap, mipmap.m_level, kMipmapLevels + 1, 88, BltCopy);
    // Comes after the last blit, which still reads the levels.
    mipmap.FreeMipmap();
}

void DrawRotPicture(CImage32& bitmap) {
    using std::numbers::pi;
    bitmap.Fill(Bpp32(0x0FFFFFFFu));
    CImage32 square(30, 30);
    square.Fill(kBlack);
    // The red mark leaves 11 black pixels on each side (11 + 8 + 11 = 30), so it sits in the exact
    // middle.
    square.Fill(11, 11, 8, 8, kRed);
    RotPanel(bitmap, square, 20, {0.0, pi / 8, pi / 4, pi / 2, pi}, 1);
    CImage32 small(4, 4);
    small.Fill(kBlack);
    small.Fill(1, 1, 2, 2, kRed);
    RotPanel(bitmap, small, 4, {0.0, pi / 2, pi}, 101);
    // The first component grows by 0x40 per row and the second by 0x40 per column, up to 0xC0, so
    // all sixteen pixels differ. The red mark then covers the middle four, and the twelve left at
    // the rim show which way the image was turned, which the symmetric one above cannot.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            small.PixelSet(x, y, TBpp32{uint8_t(0x40 * y), uint8_t(0x40 * x), 0x20, 255});
    small.Fill(1, 1, 2, 2, kRed);
    RotPanel(bitmap, small, 4, {0.0, pi / 2, pi}, 201);
}

} // namespace kiln
