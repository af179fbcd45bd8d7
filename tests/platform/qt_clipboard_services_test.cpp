// The edit commands' copy and paste through the system clipboard, as other programs see it:
// pictures of ink layers as greys and black on white, ours back at their depth without a
// question, another program's PNG only after one.
#include "commands/command_fixture.h"
#include "dialogs/recording_services.h"
#include "platform/qt_clipboard_services.h"
#include "qt_test_app.h"

#include "core/base/system_services.h"
#include "core/commands/clipboard_commands.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

class QtClipboardServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        QGuiApplication::clipboard()->clear();
        NSetClipboardServices(&services);
    }
    void TearDown() override { NSetClipboardServices(nullptr); }

    // What another program reads: the PNG.
    static QImage ClipboardPng() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? QImage::fromData(data->data("image/png"), "PNG") : QImage();
    }

    CQtClipboardServices services;
};

TEST_F(QtClipboardServicesTest, InkLayersShowAsGreysAndBlackOnWhite) {
    CommandFixture f;
    CommandFixture::Paint8(f.Add(Layer8bpp), NRECT(0, 0, 2, 4), 200);
    f.Select(NRECT(0, 0, 4, 4));
    EventCopy(&f.event);
    QImage png = ClipboardPng();
    ASSERT_EQ(png.size(), QSize(4, 4));
    EXPECT_EQ(qGray(png.pixel(1, 1)), 55) << "density 200 as grey 255 - 200";
    EXPECT_EQ(qGray(png.pixel(3, 1)), 255);
    EXPECT_TRUE(services.IsLocalClippedBitmap());

    CommandFixture::Paint1(f.Add(Layer1bpp), NRECT(0, 0, 2, 4));
    EventCopy(&f.event);
    png = ClipboardPng();
    ASSERT_EQ(png.size(), QSize(4, 4));
    EXPECT_EQ(png.pixel(1, 1) & 0xFFFFFF, 0x000000u) << "ink as black";
    EXPECT_EQ(png.pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);

    // Ours comes back at its own depth.
    EXPECT_EQ(EventPaste(&f.event), 0x9A0);
    EXPECT_EQ(f.page.ActiveLayer()->type, Layer1bpp);
    EXPECT_EQ(f.page.ActiveLayer()->img1.PixelGet(1, 1).v, 1);
    EXPECT_EQ(f.page.ActiveLayer()->img1.PixelGet(3, 1).v, 0);
}

// Another program's picture as it puts it there: a PNG only.
void PutForeignPng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setData("image/png", bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST_F(QtClipboardServicesTest, OursKeepsItsAlphaAnotherProgramsIsAskedAbout) {
    CRecordingServices sayer;
    sayer.answer = DA_No;
    CommandFixture f;
    CommandFixture::Paint32(f.Add(Layer32bpp), NRECT(0, 0, 8, 8), 0x80FF0000);
    f.Select(NRECT(0, 0, 8, 8));
    EventCopy(&f.event);
    EXPECT_EQ(EventPaste(&f.event), 0x9A0);
    EXPECT_EQ(sayer.messages.size(), 0u);
    EXPECT_EQ(f.page.ActiveLayer()->img32.PixelGet(3, 3).Word(), 0x80FF0000u);

    QImage foreign(6, 6, QImage::Format_ARGB32);
    foreign.fill(qRgba(0, 0, 255, 64));
    PutForeignPng(foreign);
    EXPECT_EQ(EventPaste(&f.event), 0x9A0);
    EXPECT_EQ(sayer.messages.size(), 1u);
    EXPECT_EQ(f.page.ActiveLayer()->img32.PixelGet(5, 5).Word(), 0xFF0000FFu) << "No: opaque";

    // A PNG without alpha stays opaque whatever the answer.
    QImage plain(6, 6, QImage::Format_RGB32);
    plain.fill(qRgb(0, 255, 0));
    PutForeignPng(plain);
    sayer.answer = DA_Yes;
    EXPECT_EQ(EventPaste(&f.event), 0x9A0);
    EXPECT_EQ(sayer.messages.size(), 2u);
    EXPECT_EQ(f.page.ActiveLayer()->img32.PixelGet(5, 5).Word(), 0xFF00FF00u) << "Yes: still opaque";
}

} // namespace
} // namespace kiln
