/*
 * Tests a format that stores an image as single pixel rows, each a 4-byte row number followed by
 * the row's pixels padded to a multiple of 64. Rows packs an image into memory with GetPackedTile
 * and ExtractRows hands such bytes to ExtractPackedTile. The tests look at the bytes in between,
 * compare the pixels after both steps, or alter a good sequence to see which rows survive.
 */
#include "core/fileio/packed_tile.h"

#include "core/base/byte_fields.h"
#include "layer_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace kiln {
namespace {

using Bytes = std::vector<unsigned char>;

template <class Image> Bytes Rows(const Image& image) {
    CBitStream out(1024);
    EXPECT_TRUE(GetPackedTile(image, &out));
    EXPECT_FALSE(out.Failed());
    return Bytes(out.Buffer(), out.Buffer() + out.Length());
}

template <class Image> bool ExtractRows(Image& image, const Bytes& rows) {
    const auto copy = std::make_unique<unsigned char[]>(rows.size() + 1);
    if (!rows.empty()) std::memcpy(copy.get(), rows.data(), rows.size());
    return ExtractPackedTile(image, copy.get(), int64_t(rows.size()));
}

TEST(PackedTile, RowsArePaddedTo64Pixels) {
    // 100 pixels are padded to 128, at 4 bytes each 512. With one bit per pixel, 65 are padded to
    // 128 as well, which makes 16 bytes.
    EXPECT_EQ(PackedRowBytes<CImageTile32>(100), 512);
    EXPECT_EQ(PackedRowBytes<CImageTile32>(64), 256);
    EXPECT_EQ(PackedRowBytes<CImageTile8>(1), 64);
    EXPECT_EQ(PackedRowBytes<CImageTile1>(65), 16);
    EXPECT_EQ(PackedRowBytes<CImageTile1>(64), 8);
    CImageTile32 image;
    image.Resize(100, 3);
    image.PixelSet(99, 2, Bpp32(0xFF123456));
    const Bytes rows = Rows(image);
    // The rows stop at the image height of 3, not at the 128 lines of the tile.
    ASSERT_EQ(rows.size(), 3u * (4 + 512));
    EXPECT_EQ(Le32(&rows[2 * 516]), 2u);
    EXPECT_EQ(Le32(&rows[2 * 516 + 4 + 99 * 4]), 0xFF123456u);
}

TEST(PackedTile, WholeTileRowsInAscendingOrder) {
    CImageTile1 image;
    image.Resize(65, 300);
    image.PixelSet(64, 130, TBpp1{1});
    const Bytes rows = Rows(image);
    ASSERT_EQ(rows.size(), 128u * (4 + 16));
    for (uint32_t i = 0; i < 128; ++i) EXPECT_EQ(Le32(&rows[i * 20]), 128 + i);
    EXPECT_EQ(rows[2 * 20 + 4 + 8], 1) << "pixel 64 is bit 0 of byte 8";

    CImageTile8 empty;
    empty.Resize(300, 300);
    EXPECT_TRUE(Rows(empty).empty());
}

template <class Image> void ExpectRowsRoundTrip() {
    Image image, read;
    image.Resize(333, 270);
    read.Resize(333, 270);
    test::PaintCells(image, 2);
    ASSERT_TRUE(ExtractRows(read, Rows(image)));
    EXPECT_EQ(test::PixelBytes(read), test::PixelBytes(image));
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            EXPECT_EQ(read.Tile(col, row) != nullptr, image.Tile(col, row) != nullptr) << col << "," << row;
}

TEST(PackedTile, EveryDepthReadsBack) {
    ExpectRowsRoundTrip<CImageTile32>();
    ExpectRowsRoundTrip<CImageTile8>();
    ExpectRowsRoundTrip<CImageTile1>();
}

TEST(PackedTile, MalformedSequencesKeepTheRowsBefore) {
    CImageTile8 source;
    source.Resize(100, 10);
    for (int y = 0; y < 10; ++y) source.PixelSet(y, y, TBpp8{uint8_t(y + 1)});
    const Bytes good = Rows(source);
    // A record is 4 bytes of row number plus 100 pixels padded to 128.
    ASSERT_EQ(good.size(), 10u * 132);

    Bytes outside = good;
    outside[5 * 132] = 10; // row 5 becomes row 10 of a 10-row image
    Bytes huge = good;
    // Sets the top bit of the row number, making it 0x80000005, which would be negative as a
    // signed int.
    huge[5 * 132 + 3] = 0x80;
    Bytes ragged = good;
    // Shortens only the last record, so row 5 is still read here, while the other two sequences
    // stop at it.
    ragged.pop_back();
    for (const Bytes* rows : {&outside, &huge, &ragged}) {
        CImageTile8 image;
        image.Resize(100, 10);
        EXPECT_FALSE(ExtractRows(image, *rows));
        EXPECT_EQ(image.PixelGet(4, 4).v, 5) << "rows before the fault stay";
        EXPECT_EQ(image.PixelGet(5, 5).v, rows == &ragged ? 6 : 0);
        // These pixels were never set in the source: y equals 9 - y for no whole number, so the
        // diagonal is not touched.
        for (int y = 0; y < 10; ++y) EXPECT_EQ(image.PixelGet(y, 9 - y).v, 0);
    }
    CImageTile8 image;
    image.Resize(100, 10);
    EXPECT_TRUE(ExtractRows(image, {}));
    EXPECT_FALSE(ExtractRows(image, Bytes{0, 0}));
}

} // namespace
} // namespace kiln
