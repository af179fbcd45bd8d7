/*
 * Puts records, pictures and text on the Qt clipboard and reads them back through the platform
 * functions, checking both the round trip and what other programs would find there. The clipboard
 * is one object for the whole process, so the fixture empties it before each test, and a step
 * inside a test sees what the step before left. Pictures are tried at 32, 8 and 1 bits, plain and
 * tiled, and a PNG with none of the application's own formats stands for a foreign program. The
 * later tests cover reads that must fail and the recognition of XML.
 */
#include "platform/clipboard.h"
#include "qt_test_app.h"

#include "core/image/image_malloc.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace kiln {
namespace {

class ClipboardTest : public ::testing::Test {
protected:
    // TestApp comes first because Qt's clipboard needs an application object.
    void SetUp() override {
        TestApp();
        SetClipboardEmpty();
    }
    // What another program does when it copies a picture: image/png and nothing of ours.
    static void ForeignPicture(const QImage& picture) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // Not deleted here, as setMimeData hands the object over to the clipboard.
        auto* data = new QMimeData;
        data->setData("image/png", png);
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

TEST_F(ClipboardTest, OwnRecordRoundTripsWithAndWithoutPayload) {
    TClipboardHeader header;
    header.marker = 101;
    // Five is the length of "hello" without its terminating zero, and the same five bytes are
    // compared after the read.
    header.payloadSize = 5;
    ASSERT_TRUE(SetClipboardOwn(&header, "hello", true));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-tolvex-record"));

    TClipboardHeader read;
    void* payload = nullptr;
    ASSERT_TRUE(GetClipboardOwn(&read, &payload));
    EXPECT_EQ(read.marker, 101);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(std::memcmp(payload, "hello", 5), 0);
    // The payload handed out belongs to the caller, who releases it with free.
    std::free(payload);
    EXPECT_FALSE(IsLocalClippedBitmap());

    // The second round has no payload and passes false as the last argument, so the record joins
    // the text already on the clipboard instead of replacing it; ClipboardIsText below still finds
    // that text.
    header.payloadSize = 0;
    SetClipboard(std::string("text"));
    ASSERT_TRUE(SetClipboardOwn(&header, nullptr, false)); // beside the text
    // The variable still holds the freed address, so it is cleared before the check that a record
    // without payload yields null.
    payload = nullptr;
    EXPECT_TRUE(GetClipboardOwn(&read, &payload));
    EXPECT_EQ(payload, nullptr);
    EXPECT_TRUE(ClipboardIsText());

    SetClipboardEmpty();
    EXPECT_FALSE(GetClipboardOwn(&read, nullptr));
}

TEST_F(ClipboardTest, PicturesOfEveryDepthComeBackAndAreOurs) {
    CImage32 colour(3, 2);
    // The value is laid out as alpha, red, green, blue: 0x80 is the alpha 128 and 0xFF the red 255
    // expected of the PNG at (0, 0).
    colour.Fill(Bpp32(0x80FF0000));
    colour.PixelSet(2, 1, Bpp32(0xFF00FF00));
    ASSERT_TRUE(SetClipboard(&colour));
    EXPECT_TRUE(IsLocalClippedBitmap());
    EXPECT_TRUE(ClipboardIsImage());
    // Other programs get a PNG with the straight alpha.
    const QImage png = QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/png"), "PNG");
    EXPECT_EQ(png.pixel(2, 1), qRgba(0, 255, 0, 255));
    EXPECT_EQ(png.pixel(0, 0), qRgba(255, 0, 0, 128));

    CImage32 back32;
    int depth = 0;
    ASSERT_TRUE(GetClipImage(&back32, nullptr, nullptr, &depth));
    EXPECT_EQ(depth, 32);
    EXPECT_TRUE(back32.IsSame(colour));

    CImage8 density(3, 2);
    density.Fill(TBpp8{200});
    ASSERT_TRUE(SetClipboard(&density));
    CImage8 back8;
    // With several targets offered, depth tells which one holds the picture: 8 here, so the pixels
    // are looked for in back8.
    ASSERT_TRUE(GetClipImage(&back32, &back8, nullptr, &depth));
    EXPECT_EQ(depth, 8);
    EXPECT_EQ(back8.width, 3);
    EXPECT_EQ(back8.PixelGet(2, 1).v, 200);

    CImage1 ink(3, 2);
    ink.Fill(false);
    // A set bit is ink, which the PNG must show as black.
    ink.PixelSet(0, 0, TBpp1{1});
    ASSERT_TRUE(SetClipboard(&ink));
    EXPECT_EQ(
        QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/png"), "PNG").pixel(0, 0),
        qRgb(0, 0, 0));
    CImage1 back1;
    ASSERT_TRUE(GetClipImage(nullptr, nullptr, &back1, &depth)); // the other images may be left out
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(back1.PixelGet(0, 0).v, 1);
    EXPECT_EQ(back1.PixelGet(1, 0).v, 0);
    EXPECT_TRUE(IsLocalClippedBitmap());
}

TEST_F(ClipboardTest, PictureOfAnotherProgramIsReadFromPngAndIsNotOurs) {
    CImage32 colour(2, 2);
    colour.Fill(Bpp32(0xFFFFFFFF));
    // Our own picture goes first, so the test also shows that a foreign one takes away its mark as
    // ours. The sizes differ (2 x 2 against 4 x 1), so a stale picture could not pass.
    ASSERT_TRUE(SetClipboard(&colour));
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    ForeignPicture(picture);

    EXPECT_FALSE(IsLocalClippedBitmap());
    EXPECT_TRUE(ClipboardIsImage());
    CImage32 back;
    int depth = 0;
    ASSERT_TRUE(GetClipImage(&back, nullptr, nullptr, &depth));
    EXPECT_EQ(depth, 32);
    EXPECT_EQ(back.width, 4);
    // TBpp32 lists blue, green, red, alpha, the reverse colour order of qRgba(10, 20, 30, 40).
    EXPECT_EQ(back.PixelGet(3, 0), (TBpp32{30, 20, 10, 40}));
}

// What the clipboard holds of a picture: the packed DIB and the pixels of the PNG.
struct ClipboardPicture {
    QByteArray dib;
    QImage png;
    // Compares the DIB byte for byte and the PNG by its decoded pixels, so a different compression
    // of the same picture would not count.
    bool operator==(const ClipboardPicture&) const = default;
};

// Returns values, not the mime data itself, which the clipboard owns and drops at the next
// SetClipboard; a picture held earlier can thus be compared with a later one.
ClipboardPicture Held() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return {data->data(kClipDibMime), QImage::fromData(data->data("image/png"), "PNG")};
}

// A tiled image over three by two cells (the last ones partial) with flat cells of a value other
// than the default, a tile and single pixels, and the plain image of the same pixels.
template <class Tiled, class Plain>
void SamePixels(Tiled& tiled, Plain& plain, typename Tiled::PixelType flat, typename Tiled::PixelType ink) {
    ASSERT_TRUE(tiled.Resize(300, 200));
    tiled.Fill(flat);
    // The pixels run diagonally from (0, 0) to (295, 177); the one at (299, 199) below is the last
    // of the last partial cell.
    for (int i = 0; i < 60; ++i) tiled.PixelSet(i * 5, i * 3, ink);
    tiled.PixelSet(299, 199, ink);
    ASSERT_TRUE(plain.Resize(300, 200));
    plain.Fill(flat); // also the bits beyond the width of a 1-bit row, which its DIB carries
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) plain.PixelSet(x, y, tiled.PixelGet(x, y));
}

TEST_F(ClipboardTest, TiledImagesGiveThePictureOfTheirPlainImage) {
    CImageTile32 tiled32;
    CImage32 plain32;
    SamePixels(tiled32, plain32, Bpp32(0x80402010), Bpp32(0xFF00FF00));
    ASSERT_TRUE(SetClipboard(&plain32));
    const ClipboardPicture expected32 = Held();
    ASSERT_TRUE(SetClipboard(&tiled32));
    EXPECT_TRUE(Held() == expected32);
    EXPECT_TRUE(IsLocalClippedBitmap());
    // (1, 0) is off the diagonal and so keeps the flat value 0x80402010: alpha 0x80, red 0x40,
    // green 0x20, blue 0x10.
    EXPECT_EQ(Held().png.pixel(1, 0), qRgba(0x40, 0x20, 0x10, 0x80));

    CImageTile8 tiled8;
    CImage8 plain8;
    SamePixels(tiled8, plain8, TBpp8{30}, TBpp8{255});
    ASSERT_TRUE(SetClipboard(&plain8));
    const ClipboardPicture expected8 = Held();
    ASSERT_TRUE(SetClipboard(&tiled8));
    EXPECT_TRUE(Held() == expected8);

    CImageTile1 tiled1;
    CImage1 plain1;
    // Here the flat value is 1 and the drawn pixels are 0, so the picture is black with white
    // points, as the two checks at the end expect.
    SamePixels(tiled1, plain1, TBpp1{1}, TBpp1{0});
    ASSERT_TRUE(SetClipboard(&plain1));
    const ClipboardPicture expected1 = Held();
    ASSERT_TRUE(SetClipboard(&tiled1));
    EXPECT_TRUE(Held() == expected1);
    EXPECT_EQ(Held().png.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Held().png.pixel(299, 199), qRgb(255, 255, 255));
}

TEST_F(ClipboardTest, PictureThatCannotBeAllocatedIsNotReportedAsRead) {
    CImage32 colour(3, 2);
    colour.Fill(Bpp32(0xFF102030));
    ASSERT_TRUE(SetClipboard(&colour));
    CImage32 back;
    int depth = 0;
    // Makes the next image allocation fail, so the 3 x 2 picture cannot be read and back stays one
    // pixel wide.
    NImageMallocFailNext(1);
    EXPECT_FALSE(GetClipImage(&back, nullptr, nullptr, &depth)); // it answered true with 1 x 1
    EXPECT_EQ(back.width, 1);

    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    ForeignPicture(picture);
    // The same failure once more, now on the road that decodes a foreign PNG.
    NImageMallocFailNext(1);
    EXPECT_FALSE(GetClipImage(&back, nullptr, nullptr, &depth));
    // With the failure switched off the same clipboard content reads at its full width of 4, so it
    // was the allocation and not the data that made the call above fail.
    NImageMallocFailNext(0);
    EXPECT_TRUE(GetClipImage(&back, nullptr, nullptr, &depth));
    EXPECT_EQ(back.width, 4);
}

TEST_F(ClipboardTest, DamagedDibOrNoPictureReadsNothing) {
    auto* data = new QMimeData;
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // Eight bytes are too few for any DIB header.
    data->setData("application/x-tolvex-dib", QByteArray("\x28\0\0\0\xff\xff\xff\x7f", 8));
    QGuiApplication::clipboard()->setMimeData(data);
    CImage32 image(1, 1);
    // Seven is none of the depths read in these tests (1, 8, 32), so finding it again shows that a
    // failed read leaves depth untouched.
    int depth = 7;
    EXPECT_FALSE(GetClipImage(&image, nullptr, nullptr, &depth));
    EXPECT_EQ(depth, 7);

    SetClipboard(std::string("テキスト"));
    EXPECT_FALSE(GetClipImage(&image, nullptr, nullptr, &depth));
    EXPECT_FALSE(ClipboardIsImage());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("テキスト"));
}

TEST_F(ClipboardTest, OnlyWellFormedXmlTextCountsAsXml) {
    // The element that is never closed begins like XML and must still be refused, so a look at the
    // first characters would not be enough.
    const std::pair<const char*, bool> cases[] = {{"An ordinary sentence.", false},
                                                  {"<a/>", true},
                                                  {"<a><b x=\"1\"/></a>", true},
                                                  {"<a>", false},
                                                  {"", false}};
    for (const auto& [text, xml] : cases) {
        SetClipboard(std::string(text));
        EXPECT_EQ(ClipboardIsXML(), xml) << text;
    }
    SetClipboardEmpty();
    EXPECT_FALSE(ClipboardIsXML());
}

} // namespace
} // namespace kiln
