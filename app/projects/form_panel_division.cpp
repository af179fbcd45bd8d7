/*
 * Asks for the rows, columns and gutters of a panel division and shows a small picture of the
 * grid. The counts drive UpdateView, which redraws the picture and decides whether OK can be
 * pressed. The gutters go their own way: InitMargin fills them from the settings, and they reach
 * the caller only through Execute. The dialog object keeps its values between runs.
 */
#include "app/projects/form_panel_division.h"

#include "app/projects/count_box.h"
#include "app/projects/panel_division_preview.h"
#include "app/projects/utf8_label.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "core/control/manga_system.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFormKomaDiv::TFormKomaDiv(const kiln::CMangaSystem& system, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormKomaDiv"), QStringLiteral("コマ分割"), parent),
      EditRow(CountBox("EditRow", 1, 100, 2, this)), EditColumn(CountBox("EditColumn", 1, 100, 1, this)),
      EditFrameMarginX(CountBox("EditFrameMarginX", 0, 100, 3, this)),
      EditFrameMarginY(CountBox("EditFrameMarginY", 0, 100, 3, this)),
      ComboBoxFrameMarginUnit(Named(new QComboBox(this), "ComboBoxFrameMarginUnit")),
      ButtonInit(Named(new QPushButton(QStringLiteral("初期化"), this), "ButtonInit")), m_system(system) {
    m_preview.Resize(kPreviewWidth, kPreviewHeight);
    PaintBox = new CImagePaintBox(this, "PaintBox", m_preview);
    PaintBox->setFixedSize(kPreviewWidth, kPreviewHeight);
    ComboBoxFrameMarginUnit->addItems({QStringLiteral("mm"), QStringLiteral("pixel")});

    auto* counts = Named(new QGroupBox(QStringLiteral("分割数"), this), "GroupBoxDiv");
    auto* countGrid = new QGridLayout(counts);
    countGrid->addWidget(Utf8Label("LabelRow", "行", this), 0, 0);
    countGrid->addWidget(EditRow, 0, 1);
    countGrid->addWidget(Utf8Label("LabelColumn", "列", this), 1, 0);
    countGrid->addWidget(EditColumn, 1, 1);
    auto* gaps = Named(new QGroupBox(QStringLiteral("間隔"), this), "GroupBoxInterval");
    auto* gapGrid = new QGridLayout(gaps);
    gapGrid->addWidget(Utf8Label("LabelLeftRight", "左右", this), 0, 0);
    gapGrid->addWidget(EditFrameMarginX, 0, 1);
    gapGrid->addWidget(Utf8Label("LabelUpDown", "上下", this), 1, 0);
    gapGrid->addWidget(EditFrameMarginY, 1, 1);
    gapGrid->addWidget(Utf8Label("LabelUnit", "単位", this), 2, 0);
    gapGrid->addWidget(ComboBoxFrameMarginUnit, 2, 1);
    gapGrid->addWidget(ButtonInit, 3, 0, 1, 2);

    auto* top = new QHBoxLayout;
    auto* fields = new QVBoxLayout;
    fields->addWidget(counts);
    fields->addWidget(gaps);
    top->addLayout(fields);
    top->addWidget(PaintBox, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    AddButtonRow(layout);
    FixSize();

    // Only the counts are connected, since the preview is drawn from rows and columns alone. A
    // change of gutter or unit needs no redraw.
    for (QSpinBox* count : {EditRow, EditColumn})
        connect(count, &QSpinBox::valueChanged, this, [this] { UpdateView(); });
    connect(ButtonInit, &QPushButton::clicked, this, [this] { InitMargin(); });
    UpdateView();
}

// The system is held by reference, so this reads the margins as they are now and not as they were
// at construction. Unit 1 selects "pixel", and every other value falls back to "mm".
void TFormKomaDiv::InitMargin() {
    const kiln::CMangaSystem& system = m_system;
    EditFrameMarginX->setValue(system.frameMarginX);
    EditFrameMarginY->setValue(system.frameMarginY);
    ComboBoxFrameMarginUnit->setCurrentIndex(system.frameMarginUnit == 1 ? 1 : 0);
}

// On Cancel the choice is left untouched, so the caller's earlier values survive. The gutters are
// handed over as the boxes' text and not as numbers, and the unit is the list index: 0 for mm, 1
// for pixel.
bool TFormKomaDiv::Execute(kiln::TPanelDivisionChoice& choice) {
    if (exec() != QDialog::Accepted) return false;
    choice.rows = EditRow->value();
    choice.columns = EditColumn->value();
    choice.marginX = EditFrameMarginX->text().toStdWString();
    choice.marginY = EditFrameMarginY->text().toStdWString();
    choice.unit = ComboBoxFrameMarginUnit->currentIndex();
    return true;
}

void TFormKomaDiv::showEvent(QShowEvent* event) {
    // The gutters are filled at the first showing and not in the constructor, so settings changed
    // in between still count. Later showings skip this and keep what was typed.
    if (m_firstShow) {
        m_firstShow = false;
        InitMargin();
    }
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    UpdateView();
    EditRow->setFocus();
    EditRow->selectAll();
}

void TFormKomaDiv::UpdateView() {
    kiln::DrawKomaDivPreview(m_preview, EditRow->value(), EditColumn->value());
    PaintBox->update();
    // OK is judged from the same two counts as the picture, so both have to be refreshed together
    // after each change.
    BitBtnOk->setEnabled(kiln::KomaDivConfirmable(EditRow->value(), EditColumn->value()));
}
