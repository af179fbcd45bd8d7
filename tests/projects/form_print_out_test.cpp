// The print dialog: the paper and the page fitted into the preview at their printed sizes, the
// placements, the size texts, a page larger than its paper, printers without a size, and the
// dialog's copies and placement across uses.
#include "app/i18n/message_tables.h"
#include "app/projects/form_print_out.h"
#include "app/projects/print_out_preview.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/text/language_index.h"
#include "mainwindow/answering_services.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// A 600 dpi printer with A4 paper and margins of 100 pixels.
CPrintOutInfo A4At600() {
    CPrintOutInfo info;
    info.dpiX = info.dpiY = 600;
    info.pageWidth = 4961;
    info.pageHeight = 7016;
    info.pageWidthCm = 21.0;
    info.pageHeightCm = 29.7;
    info.offsetX = info.offsetY = 100;
    return info;
}

TEST(PrintOutPreview, A4PageOnA4Paper) {
    CPrintOutPreview preview;
    ASSERT_TRUE(preview.Initialize(A4At600(), 2480, 3508, 300));
    EXPECT_EQ(std::vector<int>({preview.PaperWidth(), preview.PaperHeight()}), std::vector<int>({181, 256}));
    EXPECT_EQ(std::vector<int>({preview.PageImageWidth(), preview.PageImageHeight()}),
              std::vector<int>({180, 256}));
    int x = -1, y = -1;
    preview.PagePosition(CPrintOutPreview::PlaceCenter, &x, &y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({0, 0}));
    preview.PagePosition(CPrintOutPreview::PlaceUpperLeft, &x, &y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({3, 3}));
    const TPrintOutLabels labels = CPrintOutPreview::Labels(A4At600());
    EXPECT_EQ(labels.paperX, L"21.0 cm (4961 px)");
    EXPECT_EQ(labels.paperY, L"29.7 cm (7016 px)");
    EXPECT_EQ(labels.marginX, L"0.4 cm (100 px)");
    EXPECT_EQ(labels.dpi, L"600 dpi");
}

TEST(PrintOutPreview, PaperOrResolutionOfNoSizeAndHugePages) {
    CPrintOutPreview preview;
    for (auto spoil : {+[](CPrintOutInfo& i) { i.pageWidth = 0; },
                       +[](CPrintOutInfo& i) { i.pageHeight = 0; }, +[](CPrintOutInfo& i) { i.dpiX = 0; }}) {
        CPrintOutInfo info = A4At600();
        spoil(info);
        EXPECT_FALSE(preview.Initialize(info, 2480, 3508, 300));
    }
    // A 1 dpi page of 32000 pixels would be a picture of 700000 pixels a side; a 600 dpi page
    // of one pixel still shows as one.
    ASSERT_TRUE(preview.Initialize(A4At600(), 32000, 32000, 1));
    EXPECT_EQ(preview.PageImageWidth(), CPrintOutPreview::kMaxPageImage);
    EXPECT_EQ(preview.PageImageHeight(), CPrintOutPreview::kMaxPageImage);
    ASSERT_TRUE(preview.Initialize(A4At600(), 1, 1, 600));
    EXPECT_EQ(preview.PageImageWidth(), 1);
    EXPECT_EQ(preview.PageImageHeight(), 1);
}

TEST(PrintOutPreview, PageLargerThanThePaperIsClipped) {
    CPrintOutPreview preview;
    // Twice the paper: 362 x 512 on a 181 x 256 paper picture.
    ASSERT_TRUE(preview.Initialize(A4At600(), 4960, 7016, 300));
    CImage32 page;
    ASSERT_TRUE(page.Resize(preview.PageImageWidth(), preview.PageImageHeight()));
    page.Fill(Bpp32(0xFF404040u));
    CImage32 surface;
    preview.Draw(page, CPrintOutPreview::PlaceCenter, &surface);
    ASSERT_EQ(std::vector<int>({surface.width, surface.height}), std::vector<int>({200, 256}));
    // The paper (181 wide, at x 10) is covered by the page; its blue frame lies outside the
    // paper, and only the paper's black frame is drawn over its edge.
    const int left = 200 / 2 - 181 / 2;
    EXPECT_EQ(surface.PixelGetNC(left + 90, 128).r, 0x40);
    EXPECT_EQ(surface.PixelGetNC(left + 90, 128).b, 0x40);
    const TBpp32 edge = surface.PixelGetNC(left, 128);
    EXPECT_EQ(edge.r, edge.b);
    EXPECT_LT(edge.r, 0x40);
    // Outside the paper: the checker.
    EXPECT_GE(surface.PixelGetNC(2, 128).r, 0xE8);
}

class FormPrintOut : public ::testing::Test {
protected:
    FormPrintOut() {
        NSetSystemServices(&services);
        SetSLocale(kLanguageEnglish);
        page = AM()->CreateCore(2480, 3508, Layer8bpp, 300);
        owned = std::make_unique<TFormPrintOut>();
    }
    ~FormPrintOut() override { NSetSystemServices(nullptr); }

    QApplication& app = TestApp();
    CAnsweringServices services;
    std::unique_ptr<CMangaEngine> page;
    // Made in the interface language chosen above.
    std::unique_ptr<TFormPrintOut> owned;
    TFormPrintOut& form() { return *owned; }
};

TEST_F(FormPrintOut, LabelsPreviewAndControls) {
    ASSERT_TRUE(page);
    ASSERT_TRUE(form().Initialize(page.get(), A4At600()));
    EXPECT_EQ(form().LabelPaperX->text(), QStringLiteral("21.0 cm (4961 px)"));
    EXPECT_EQ(form().LabelMarginY->text(), QStringLiteral("0.4 cm (100 px)"));
    EXPECT_EQ(form().LabelDpi->text(), QStringLiteral("600 dpi"));
    EXPECT_EQ(form().UpDownNum->minimum(), 1);
    EXPECT_EQ(form().UpDownNum->maximum(), 1000);
    EXPECT_EQ(form().ComboBoxPos->currentText(), QString::fromStdWString(PrintOutStr(1)));
    // The white page at the upper left: its blue frame runs along row 3 of the paper picture,
    // which starts at column 10 of the surface.
    const TBpp32 frame = form().Surface().PixelGetNC(10 + 50, 3);
    EXPECT_GT(frame.b, frame.r);
    // Choosing the centre redraws at once: the frame moves to the paper's top row.
    form().ComboBoxPos->setCurrentIndex(CPrintOutPreview::PlaceCenter);
    const TBpp32 moved = form().Surface().PixelGetNC(10 + 50, 3);
    EXPECT_EQ(moved.r, 0xFF);
    // The placement is kept for the next page.
    ASSERT_TRUE(form().Initialize(page.get(), A4At600()));
    EXPECT_EQ(form().Placement(), CPrintOutPreview::PlaceCenter);
}

TEST_F(FormPrintOut, PdfFileIsAlwaysOfferedAndPrintsAtThePageResolution) {
    ASSERT_TRUE(page);
    form().ComboBoxPrinter->setCurrentIndex(form().ComboBoxPrinter->count() - 1);
    ASSERT_TRUE(form().PdfChosen());
    ASSERT_TRUE(form().Initialize(page.get()));
    EXPECT_EQ(form().Info().dpiX, 300);
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace kiln
