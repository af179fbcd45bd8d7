#pragma once
// The print dialog ("Print Option"), shown before anything is printed: the printer (the system's
// default at first, any installed one, or a PDF file), its resolution, paper size and unprintable
// margins, the number of copies and where the page goes on the paper, with a small preview of
// the page on it. It prints nothing itself: the caller reads the printer, its metrics and the
// choices after OK. Made once; the placement is kept between uses, the copies are reset by each
// caller.
#include "app/i18n/message_owner.h"
#include "app/projects/print_out_preview.h"
#include "app/widgets/dialog_kit.h"
#include "platform/print_out_info.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <memory>
#include <string>

class CImagePaintBox;
class QPrinter;

namespace kiln {
class CMangaEngine;
}

// The PDF file that pages printed to the dialog's PDF entry go to, asked in folder; empty when the
// artist cancelled.
std::wstring AskPrintPdfPath(const std::wstring& folder);

class TFormPrintOut : public CFixedDialog, public kiln::MessageTableOwner<kiln::PrintOutStr> {
    Q_OBJECT
public:
    explicit TFormPrintOut(QWidget* parent = nullptr);
    ~TFormPrintOut() override;

    // Reads the chosen printer and the page (which must outlive the showing: a change of printer
    // draws it again) and fills the labels and the preview;
    // false, after telling the artist, when the printer has no paper size or resolution. A PDF
    // file prints at the page's own resolution.
    bool Initialize(kiln::CMangaEngine* page);
    // The same with metrics given instead of read.
    bool Initialize(kiln::CMangaEngine* page, const kiln::CPrintOutInfo& info);
    void UpdateView();

    // What the caller reads after OK.
    QPrinter* Printer() { return m_printer.get(); }
    const kiln::CPrintOutInfo& Info() const { return m_info; }
    int Copies() const { return UpDownNum->value(); }
    int Placement() const { return ComboBoxPos->currentIndex(); }
    // The last entry of the printer list: the pages go into a file the caller asks for.
    bool PdfChosen() const;
    const kiln::CPrintOutPreview& Preview() const { return m_preview; }
    const kiln::CImage32& Surface() const { return m_surface; }

    QComboBox* ComboBoxPrinter;
    QLabel* LabelPrinterName;
    QLabel* LabelDpi;
    QLabel* LabelPaperX;
    QLabel* LabelPaperY;
    QLabel* LabelMarginX;
    QLabel* LabelMarginY;
    QSpinBox* UpDownNum;
    QComboBox* ComboBoxPos;

public slots:
    void ComboBoxPosChange();
    void ComboBoxPrinterChange();

private:
    // The printer of the list's current entry.
    void ChoosePrinter();

    std::unique_ptr<QPrinter> m_printer;
    kiln::CMangaEngine* m_page = nullptr;
    kiln::CPrintOutInfo m_info;
    kiln::CPrintOutPreview m_preview;
    kiln::CImage32 m_pageImage;
    kiln::CImage32 m_surface;
    CImagePaintBox* PaintBox;
};
