/*
 * Lets the user choose a printer or a PDF file, copies and placement, and previews the page on the
 * paper. Choosing a printer builds a new QPrinter, reads its metrics, and from them fills the
 * labels and renders the page once into a small image. UpdateView then composes that image onto
 * the preview surface, so a new placement costs only a redraw. Initialize has to run with a page
 * before the labels and preview mean anything.
 */
#include "app/projects/form_print_out.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "app/widgets/save_path_dialog.h"
#include "app/widgets/wide_text.h"
#include "core/base/rect_fit.h"
#include "core/base/system_dialogs.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/view/draw_mipmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace {

QString PdfEntry() {
    return kiln::InterfaceCaption({L"PDF ファイル", L"PDF file", L"PDF 文件"});
}

} // namespace

std::wstring AskPrintPdfPath(const std::wstring& folder) {
    return kiln::AskSavePath(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), folder);
}

TFormPrintOut::TFormPrintOut(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormPrintOut"), QStringLiteral("印刷オプション"), parent) {
    m_surface.Resize(kiln::CPrintOutPreview::kWidth, kiln::CPrintOutPreview::kHeight);
    // Opaque white, so the box shows blank paper until the first Initialize draws into it.
    m_surface.Fill(kiln::Bpp32(0xFFFFFFFFu));
    PaintBox = new CImagePaintBox(this, "PaintBox", m_surface);
    PaintBox->setFixedSize(kiln::CPrintOutPreview::kWidth, kiln::CPrintOutPreview::kHeight);

    ComboBoxPrinter = Named(new QComboBox(this), "ComboBoxPrinter");
    ComboBoxPrinter->addItems(QPrinterInfo::availablePrinterNames());
    ComboBoxPrinter->addItem(PdfEntry());
    const int system = ComboBoxPrinter->findText(QPrinterInfo::defaultPrinterName());
    // Without a default printer, or with one that is not in the list, the choice falls on the last
    // entry, which is PDF. With two printers installed, count() is 3 and index 2 is taken.
    ComboBoxPrinter->setCurrentIndex(
        system >= 0 && !QPrinterInfo::defaultPrinterName().isEmpty() ? system : ComboBoxPrinter->count() - 1);
    const auto label = [this](const char* name, const QString& text = QString()) {
        return Named(new QLabel(text, this), name);
    };
    LabelPrinterName = label("LabelPrinterName");
    LabelDpi = label("LabelDpi");
    LabelPaperX = label("LabelPaperX");
    LabelPaperY = label("LabelPaperY");
    LabelMarginX = label("LabelMarginX");
    LabelMarginY = label("LabelMarginY");
    UpDownNum = Named(new TClampingSpinBox(this), "UpDownNum");
    UpDownNum->setRange(1, 1000);
    ComboBoxPos = Named(new QComboBox(this), "ComboBoxPos");
    ComboBoxPos->addItem(NStr(1));
    ComboBoxPos->addItem(NStr(2));

    auto* grid = new QGridLayout;
    int row = 0;
    const auto line = [&](const char* name, const QString& caption, QWidget* value) {
        grid->addWidget(label(name, caption), row, 0);
        grid->addWidget(value, row++, 1);
    };
    const auto heading = [&](const char* name, const QString& caption) {
        grid->addWidget(label(name, caption), row++, 0, 1, 2);
    };
    line("LabelName", QStringLiteral("プリンタ名"), ComboBoxPrinter);
    line("LabelReso", QStringLiteral("解像度"), LabelDpi);
    heading("LabelSize", QStringLiteral("用紙サイズ"));
    line("LabelPaperWidth", QStringLiteral("幅"), LabelPaperX);
    line("LabelPaperHeight", QStringLiteral("高さ"), LabelPaperY);
    heading("LabelMargin", QStringLiteral("余白"));
    line("LabelMarginWidth", QStringLiteral("幅"), LabelMarginX);
    line("LabelMarginHeight", QStringLiteral("高さ"), LabelMarginY);
    line("LabelNum", QStringLiteral("部数"), UpDownNum);
    line("LabelPos", QStringLiteral("位置"), ComboBoxPos);
    // The name of the printer the metrics were read from, under the list.
    grid->addWidget(LabelPrinterName, row++, 1);
    auto* controls = new QVBoxLayout;
    controls->addLayout(grid);
    controls->addStretch(1);
    AddButtonRow(controls);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PaintBox, 0, Qt::AlignTop);
    layout->addLayout(controls);
    FixSize();

    // Connected only after the lists are filled and preset, so that filling them does not run the
    // slots on a half-built dialog.
    connect(ComboBoxPos, &QComboBox::currentIndexChanged, this, &TFormPrintOut::ComboBoxPosChange);
    connect(ComboBoxPrinter, &QComboBox::currentIndexChanged, this, &TFormPrintOut::ComboBoxPrinterChange);
    // Gives Printer() an object from the start. No page is known yet, so a PDF printer gets its
    // resolution and sheet later, from Initialize.
    ChoosePrinter();
}

TFormPrintOut::~TFormPrintOut() = default;

// Goes by position and not by text, so the PDF entry must stay the last one added to the list.
bool TFormPrintOut::PdfChosen() const {
    return ComboBoxPrinter->currentIndex() == ComboBoxPrinter->count() - 1;
}

// Replaces the printer object on each call, so a pointer taken earlier from Printer() is no longer
// valid afterwards. It reads m_page, which has to be set first for the PDF sheet to fit the page.
void TFormPrintOut::ChoosePrinter() {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (PdfChosen()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        // The page's own resolution and size: its pixels go to the file one for one, on a sheet
        // that is the page, nothing cut off and nothing added around it.
        if (m_page) {
            const double dpi = m_page->Dpi();
            m_printer->setResolution(m_page->Dpi());
            // Pixels over dpi give inches, and 25.4 turns them into millimetres: 2400 pixels at
            // 600 dpi make 4 inches, or 101.6 mm. ExactMatch keeps this size from being swapped
            // for a nearby standard one.
            m_printer->setPageSize(QPageSize(QSizeF(m_page->width / dpi * 25.4, m_page->height / dpi * 25.4),
                                             QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            m_printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
        }
    } else {
        m_printer->setPrinterName(ComboBoxPrinter->currentText());
    }
    // Puts the painter's origin at the corner of the paper and not of the printable area, for
    // printers and PDF alike.
    m_printer->setFullPage(true);
}

// The page is stored before ChoosePrinter, which takes the PDF sheet from it. It also stays stored
// after a failure, so picking another entry in the list tries again with the same page. A null
// page ends in the warning as well.
bool TFormPrintOut::Initialize(kiln::CMangaEngine* page) {
    m_page = page;
    ChoosePrinter();
    kiln::CPrintOutInfo info;
    if (!info.GetInfo(m_printer.get()) || !Initialize(page, info)) {
        kiln::ShowDialog(kiln::PrintOutStr(0), kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    return true;
}

bool TFormPrintOut::Initialize(kiln::CMangaEngine* page, const kiln::CPrintOutInfo& info) {
    m_page = page;
    // The preview is set up first because the size of the page image below comes from it. When it
    // refuses, m_info, the labels and the picture keep their former state.
    if (!page || !m_preview.Initialize(info, page->width, page->height, page->Dpi())) return false;
    m_info = info;
    {
        kiln::CWaitCursor wait;
        m_pageImage.Resize(m_preview.PageImageWidth(), m_preview.PageImageHeight());
        // The slow step, done once for each page and printer. UpdateView reuses the result for
        // every change of placement.
        kiln::DrawThumbnail(page, &m_pageImage);
    }
    LabelPrinterName->setText(PdfChosen() ? PdfEntry() : m_printer->printerName());
    const kiln::TPrintOutLabels labels = kiln::CPrintOutPreview::Labels(info);
    LabelPaperX->setText(Wide(labels.paperX));
    LabelPaperY->setText(Wide(labels.paperY));
    LabelMarginX->setText(Wide(labels.marginX));
    LabelMarginY->setText(Wide(labels.marginY));
    LabelDpi->setText(Wide(labels.dpi));
    UpdateView();
    return true;
}

void TFormPrintOut::UpdateView() {
    m_preview.Draw(m_pageImage, Placement(), &m_surface);
    PaintBox->update();
}

void TFormPrintOut::ComboBoxPosChange() {
    UpdateView();
}

void TFormPrintOut::ComboBoxPrinterChange() {
    // Before the first Initialize there is no page to draw, and nothing is lost by returning:
    // Initialize builds the printer from the list's current entry anyway.
    if (m_page) Initialize(m_page);
}
