// Printing a page into a PDF printer, read back by poppler: pdfimages lists the bands that were
// sent, pdftoppm renders the sheet to check where the ink landed; a job the caller began takes
// several pages; a failed composite leaves no file and tells the artist.
#include "answering_services.h"
#include "app/mainwindow/print/print_document.h"
#include "platform/print_out_info.h"
#include "platform/qt_test_app.h"
#include "print_page_fixture.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kiln {
namespace print_document_test {

struct TListedImage {
    int page = 0, width = 0, height = 0, ppi = 0;
    std::string encoding;
};

// Only standard output comes back. A program that does not start gives an empty string, which
// ListImages turns into no images and PageCount into -1.
std::string Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

std::vector<TListedImage> ListImages(const QString& pdf) {
    std::istringstream lines(Run("pdfimages", {"-list", pdf}));
    std::string line;
    std::vector<TListedImage> images;
    for (int n = 0; std::getline(lines, line); n++) {
        if (n < 2) continue; // heading and rule
        std::istringstream fields(line);
        TListedImage image;
        std::string num, type, color, comp, bpc, interp, object, id;
        // Columns are read by position, so the unused ones must be read too to reach the
        // resolution. The value taken is the horizontal one; the vertical one after it stays
        // unread.
        fields >> image.page >> num >> type >> image.width >> image.height >> color >> comp >> bpc >>
            image.encoding >> interp >> object >> id >> image.ppi;
        images.push_back(image);
    }
    return images;
}

int PageCount(const QString& pdf) {
    const std::string info = Run("pdfinfo", {pdf});
    const size_t at = info.find("Pages:");
    // The label "Pages:" is 6 characters long, and stoi skips the blanks between it and the
    // number.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The sheet as pdftoppm renders it in grey at dpi.
QImage Render(const QString& pdf, int dpi) {
    const QString prefix = pdf + "-sheet";
    // With -singlefile the tool renders one page and adds no page number to the name, and -gray
    // makes it a .pgm, so the path to load is known beforehand.
    Run("pdftoppm", {"-r", QString::number(dpi), "-gray", "-singlefile", pdf, prefix});
    return QImage(prefix + ".pgm");
}

bool Inked(const QImage& sheet, int x, int y) {
    // Ink has to be clearly dark: a pixel blended to half grey at an edge, about 128, counts as
    // paper.
    return qGray(sheet.pixel(x, y)) < 64;
}

// The renderer may place a band a row off where its edge falls between two points, so edges
// are checked a pixel in and two pixels out: rectangle r of the sheet is ink, around it paper.
void ExpectInkExactlyAt(const QImage& sheet, const QRect& r) {
    // QRect's right() and bottom() are the last pixels inside: for x = 95 and width 30, right() is
    // 124, so 96 and 123 must be ink, 93 and 126 paper. The rectangle has to lie at least two
    // pixels inside the sheet.
    EXPECT_TRUE(Inked(sheet, r.left() + 1, r.top() + 1)) << r.left() << "," << r.top();
    EXPECT_TRUE(Inked(sheet, r.right() - 1, r.bottom() - 1)) << r.right() << "," << r.bottom();
    EXPECT_FALSE(Inked(sheet, r.left() - 2, r.center().y())) << "left of " << r.left();
    EXPECT_FALSE(Inked(sheet, r.right() + 2, r.center().y())) << "right of " << r.right();
    EXPECT_FALSE(Inked(sheet, r.center().x(), r.top() - 2)) << "above " << r.top();
    EXPECT_FALSE(Inked(sheet, r.center().x(), r.bottom() + 2)) << "below " << r.bottom();
}

class PrintDocumentTest : public ::testing::Test {
protected:
    // The printer member is still null here, so TestApp() runs before Printer() makes the first
    // QPrinter.
    PrintDocumentTest() { TestApp(); }
    // A PDF printer of a custom sheet with equal margins all round.
    void Printer(int dpi, double widthInch, double heightInch, double marginInch) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(dpi);
        // ExactMatch keeps Qt from replacing the custom size with a standard one that is merely
        // close.
        printer->setPageSize(
            QPageSize(QSizeF(widthInch, heightInch), QPageSize::Inch, QString(), QPageSize::ExactMatch));
        printer->setPageMargins(QMarginsF(marginInch, marginInch, marginInch, marginInch), QPageLayout::Inch);
        // Read last, once resolution, sheet and margins are set, because the plans are made from
        // info. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(info.GetInfo(printer.get()));
    }

    // Declared before pdf, whose initialiser needs the folder's path, and destroyed after printer,
    // so the folder outlasts the printer writing into it.
    QTemporaryDir dir;
    QString pdf = dir.filePath("print.pdf");
    std::unique_ptr<QPrinter> printer;
    CPrintOutInfo info;
};

TEST_F(PrintDocumentTest, OneToOneSendsOnlyTheInkedBandsAtTheCornerOfThePrintableArea) {
    CPrintPage fixture(200, 300, 600);
    fixture.Ink(NRECT(20, 10, 30, 10));
    fixture.Ink(NRECT(20, 270, 30, 10));
    Printer(600, 1.0, 1.5, 0.125); // printable area from (75, 75): whole points and pixels
    ASSERT_TRUE(PrintDocument_Print(printer.get(), fixture.page, info, PrintUpperLeft, nullptr));

    const std::vector<TListedImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 2u);
    for (const TListedImage& image : images) {
        EXPECT_EQ(image.width, 200);
        EXPECT_EQ(image.height, 128);
        EXPECT_EQ(image.ppi, 600) << "one page pixel per printer pixel";
        EXPECT_NE(image.encoding, "jpeg") << "ink edges must not be blurred by lossy compression";
    }
    const QImage sheet = Render(pdf, 600);
    ASSERT_EQ(sheet.size(), QSize(600, 900));
    ExpectInkExactlyAt(sheet, QRect(75 + 20, 75 + 10, 30, 10));
    ExpectInkExactlyAt(sheet, QRect(75 + 20, 75 + 270, 30, 10));
    // Page row 150 lies in band 1, rows 128..255, which was not sent: the gap between the two
    // images must show as bare paper.
    EXPECT_FALSE(Inked(sheet, 75 + 30, 75 + 150));
}

TEST_F(PrintDocumentTest, ScaledPageCentredInPrintableWideBands) {
    CPrintPage fixture(1000, 1500, 600);
    fixture.Ink(NRECT(100, 100, 50, 50));
    // Printable 2400 x 3000 from (300, 300); the 2000 x 3000 page from (300 + 200, 300 + 0).
    Printer(1200, 2.5, 3.0, 0.25);
    ASSERT_TRUE(PrintDocument_Print(printer.get(), fixture.page, info, PrintCenter, nullptr));

    const std::vector<TListedImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 2u) << "ink at printer rows 200..299 meets bands 0 and 1 only";
    for (const TListedImage& image : images) {
        // Bands span the printable width of 2400, not the 2000 pixels of the scaled page.
        EXPECT_EQ(image.width, 2400);
        EXPECT_EQ(image.height, 256);
        EXPECT_EQ(image.ppi, 1200);
    }
    const QImage sheet = Render(pdf, 1200);
    ASSERT_EQ(sheet.size(), QSize(3000, 3600));
    const int left = 300 + 200, top = 300;
    // The ink's page pixels 100..149 double to 200..299 on both axes, so its square starts at
    // (700, 500) on the sheet.
    ExpectInkExactlyAt(sheet, QRect(left + 200, top + 200, 100, 100));
}

// Counts the composites asked of the page.
class CCountingComposer : public CPrintComposer {
public:
    explicit CCountingComposer(CMangaEngine& page) : m_page(page, false) {}
    bool Band(int band, CImageTile32* dst) override {
        // The call is counted before it is passed on, so a composite that fails counts as well.
        calls++;
        return m_page.Band(band, dst);
    }
    bool Page(CImageTile32* dst, TProgressCallback progress) override {
        calls++;
        return m_page.Page(dst, progress);
    }
    int calls = 0;

private:
    CPageComposer m_page;
};

TEST_F(PrintDocumentTest, PagesGoIntoTheJobTheCallerBeganAndCopiesCompositeOnce) {
    CPrintPage first(200, 300, 600), second(200, 300, 600);
    first.Ink(NRECT(20, 10, 30, 10));
    first.Ink(NRECT(20, 270, 30, 10));
    // Rows 140..149 fall wholly in band 1, so this page adds a single image to the list.
    second.Ink(NRECT(0, 140, 200, 10));
    Printer(600, 1.0, 1.5, 0.1);
    printer->setCopyCount(2);
    // The test owns the job: it begins the painter, starts the second page itself and ends it,
    // while both print calls only draw into it.
    QPainter job(printer.get());
    CCountingComposer composer(first.page);
    ASSERT_TRUE(PrintComposed(printer.get(), MakePrintPlan(info, 200, 300, 600, PrintUpperLeft), composer,
                              nullptr, &job));
    printer->newPage();
    ASSERT_TRUE(PrintDocument_Print(printer.get(), second.page, info, PrintCenter, nullptr, &job));
    // The PDF must be complete before pdfinfo and pdfimages read it, so the job ends ahead of the
    // checks.
    job.end();

    // Two copies would make 6 calls if each were composited afresh.
    EXPECT_EQ(composer.calls, 3) << "bands 0, 1 and 2, once each";
    EXPECT_EQ(PageCount(pdf), 2);
    std::vector<int> pages;
    for (const TListedImage& image : ListImages(pdf)) pages.push_back(image.page);
    EXPECT_EQ(pages, (std::vector<int>{1, 1, 2}));
}

TEST_F(PrintDocumentTest, AWhitePageMakesAnEmptyJob) {
    CPrintPage fixture(200, 300, 600);
    Printer(600, 1.0, 1.5, 0.1);
    ASSERT_TRUE(PrintDocument_Print(printer.get(), fixture.page, info, PrintCenter, nullptr));
    // Beginning the job already opens a sheet, so a page without bands still gives a one-page PDF.
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_TRUE(ListImages(pdf).empty());
}

class CRefusingComposer : public CPrintComposer {
public:
    bool Band(int, CImageTile32*) override { return false; }
    bool Page(CImageTile32*, TProgressCallback) override { return false; }
};

TEST_F(PrintDocumentTest, ACompositeThatCannotBeHadPrintsNothingAndSaysSo) {
    CAnsweringServices services;
    NSetSystemServices(&services);
    // 600 dpi meets the refusal in Band and 1200 dpi in Page; each pass must leave no file and
    // adds one message, hence the two counted below.
    for (int dpi : {600, 1200}) {
        Printer(dpi, 1.0, 1.5, 0.1);
        CRefusingComposer composer;
        EXPECT_FALSE(PrintComposed(printer.get(), MakePrintPlan(info, 200, 300, 600, PrintUpperLeft),
                                   composer, nullptr, nullptr));
        EXPECT_FALSE(QFile::exists(pdf)) << dpi << " dpi";
    }
    // services is a local object, so its pointer is withdrawn before it goes out of scope. The
    // checks in the loop are non-fatal, so a failing one still reaches this line.
    NSetSystemServices(nullptr);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_NE(services.messages[0].find(L"memory"), std::wstring::npos);
}

} // namespace print_document_test
} // namespace kiln
