/*
 * Checks the page measurements that CPrintOutInfo takes from a QPrinter, and a print made with
 * them. The printers write PDF, so no device is needed. GetInfo reads the printer's present
 * settings and must succeed before its fields are used or PrintMax is called.
 */
#include "platform/image_view.h"
#include "platform/print_out_info.h"
#include "qt_test_app.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(PrintOutInfoTest, SizesOfA600DpiPageWithA100PixelMargin) {
    TestApp();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4)); // 4960.6 x 7015.7 pixels at 600 dpi
    // A sixth of an inch is 100 pixels at 600 dpi, so the printable width is 4960 - 200 = 4760.
    printer.setPageMargins(QMarginsF(1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6), QPageLayout::Inch);

    CPrintOutInfo info;
    ASSERT_TRUE(info.GetInfo(&printer));
    EXPECT_EQ(info.dpiX, 600);
    EXPECT_EQ(info.dpiY, 600);
    EXPECT_EQ(info.pageWidth, 4960);
    EXPECT_EQ(info.offsetX, 100);
    EXPECT_EQ(info.offsetY, 100);
    EXPECT_EQ(info.printableWidth, 4760);
    EXPECT_EQ(info.printableHeight, 7015 - 200);
    // Inches and centimetres follow from the truncated pixel count: 4960 / 600 = 8.26667, times
    // 2.54 = 20.99733, not the 21.0 of nominal A4.
    EXPECT_NEAR(info.pageWidthInch, 8.26667, 1e-5);
    EXPECT_NEAR(info.pageWidthCm, 20.99733, 1e-5);
    EXPECT_NEAR(info.printableWidthInch, 4760.0 / 600, 1e-9);

    // The fields are a snapshot: a changed orientation shows after another GetInfo.
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(info.GetInfo(&printer));
    EXPECT_EQ(info.pageWidth, 7015);
    EXPECT_EQ(info.pageHeight, 4960);
}

TEST(PrintOutInfoTest, PrinterWithoutResolutionIsRefusedInsteadOfDividingByZero) {
    TestApp();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(0);
    CPrintOutInfo info;
    // A marker value: a refused GetInfo must leave the earlier width in place.
    info.pageWidth = 17;
    EXPECT_FALSE(info.GetInfo(&printer));
    EXPECT_EQ(info.pageWidth, 17);
}

TEST(PrintOutInfoTest, PrintMaxWritesOnePage) {
    TestApp();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("print.pdf"));
    printer.setResolution(300);
    CPrintOutInfo info;
    ASSERT_TRUE(info.GetInfo(&printer));
    CImageViewWin32 image(40, 20);
    image.Fill(Bpp32(0xFF336699));
    info.PrintMax(&printer, &image);

    QFile pdf(dir.filePath("print.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The newline keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
}

} // namespace
} // namespace kiln
