/*
 * Connects three engine-drawn sliders to the colour balance filter. m_sliders holds the values;
 * the paint boxes feed it mouse events, and the edits and bars are refreshed from it by
 * UpdateControl. Only a release that ends a drag, or Reset, goes on to UpdateChild and a preview,
 * for which Run reads the balance from the same sliders. Opening the form through
 * FilterBalanceExecute sets the sliders to 0 first.
 */
#include "app/filterdialogs/filter_balance_dialog.h"

#include "app/document/status_sink.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "core/filters/color_balance.h"
#include "core/image/memory_warning.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The edit only displays a number: it is both read-only and disabled, and UpdateControl is what
// writes its text.
QLineEdit* ValueEdit(QWidget* parent, const char* name) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    edit->setFixedWidth(48);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TFormFilterBalance::TFormFilterBalance(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterBalance"), QStringLiteral("カラーバランス"), parent),
      CLastMadeForm(m_target), PaintBox1(new CImagePaintBox(this, "PaintBox1", m_sliders.Bar(0))),
      PaintBox2(new CImagePaintBox(this, "PaintBox2", m_sliders.Bar(1))),
      PaintBox3(new CImagePaintBox(this, "PaintBox3", m_sliders.Bar(2))),
      LabelCyan(Named(new QLabel(QStringLiteral("シアン"), this), "LabelCyan")),
      LabelRed(Named(new QLabel(QStringLiteral("レッド"), this), "LabelRed")),
      LabelMazenda(Named(new QLabel(QStringLiteral("マゼンタ"), this), "LabelMazenda")),
      LabelGreen(Named(new QLabel(QStringLiteral("グリーン"), this), "LabelGreen")),
      LabelYellow(Named(new QLabel(QStringLiteral("イエロー"), this), "LabelYellow")),
      LabelBlue(Named(new QLabel(QStringLiteral("ブルー"), this), "LabelBlue")),
      Edit1(ValueEdit(this, "Edit1")), Edit2(ValueEdit(this, "Edit2")), Edit3(ValueEdit(this, "Edit3")),
      CheckBox(Named(new QCheckBox(QStringLiteral("複数チャンネル操作"), this), "CheckBox")),
      ButtonReset(Named(new QPushButton(QStringLiteral("リセット"), this), "ButtonReset")),
      m_target(document, status) {
    // Keeps Enter from pressing Reset, as a push button in a dialog is auto-default otherwise.
    ButtonReset->setAutoDefault(false);
    auto* grid = new QGridLayout;
    const struct {
        QLabel* left;
        CImagePaintBox* box;
        QLabel* right;
        QLineEdit* edit;
    } rows[] = {{LabelCyan, PaintBox1, LabelRed, Edit1},
                {LabelMazenda, PaintBox2, LabelGreen, Edit2},
                {LabelYellow, PaintBox3, LabelBlue, Edit3}};
    for (int i = 0; i < kiln::CBalanceSliders::kCount; ++i) {
        const auto& r = rows[i];
        // Mouse positions go to the sliders unscaled, so the box must have exactly the size the
        // sliders are laid out for.
        r.box->setFixedSize(kiln::CBalanceSliders::kWidth, kiln::CBalanceSliders::kHeight);
        grid->addWidget(r.left, i, 0, Qt::AlignRight);
        grid->addWidget(r.box, i, 1);
        grid->addWidget(r.right, i, 2);
        grid->addWidget(r.edit, i, 3);
        // A drag moves the handles and the values; the canvas follows at the release.
        r.box->OnMouseDown = [this, i](int x, int y) {
            // The row index is captured by value, so each box keeps addressing its own slider
            // after the loop has ended.
            m_sliders.Press(i, x, y);
            UpdateControl();
        };
        r.box->OnMouseMove = [this, i](int x, int y) {
            m_sliders.Move(i, x, y);
            UpdateControl();
        };
        r.box->OnMouseUp = [this, i](int x, int y) {
            // Release decides whether a drag took place, and its answer is kept until the controls
            // are refreshed. The edits thus show the final value before the preview starts, and a
            // release without a drag leaves the canvas alone.
            const bool dragged = m_sliders.Release(i, x, y);
            UpdateControl();
            if (dragged) UpdateChild();
        };
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox);
    buttons->addStretch(1);
    buttons->addWidget(ButtonReset);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    AddButtonRow(layout);
    connect(ButtonReset, &QPushButton::clicked, this, &TFormFilterBalance::ButtonResetClick);
    // Uses clicked, which a setChecked call from code does not emit: code that sets the box must
    // also set m_sliders.several.
    connect(CheckBox, &QCheckBox::clicked, this, &TFormFilterBalance::CheckBoxClick);
    InitSliders();
    FixSize();
}

// Leaves the preview to the caller: ButtonResetClick adds one, while the constructor and
// FilterBalanceExecute call this before the form is shown and need none.
void TFormFilterBalance::InitSliders() {
    m_sliders.Reset();
    UpdateControl();
}

void TFormFilterBalance::UpdateChild() {
    kiln::FilterPreview(m_target, *this, true);
}

// Refreshes all three rows even when one slider moved, because the others may change with it while
// several sliders are not allowed. Each bar's image is redrawn before its box is asked to repaint,
// so the box does not show the old handle.
void TFormFilterBalance::UpdateControl() {
    QLineEdit* edits[] = {Edit1, Edit2, Edit3};
    CImagePaintBox* boxes[] = {PaintBox1, PaintBox2, PaintBox3};
    for (int i = 0; i < kiln::CBalanceSliders::kCount; ++i) {
        edits[i]->setText(QString::number(m_sliders.Value(i)));
        m_sliders.Bar(i).UpdateView();
        boxes[i]->update();
    }
}

bool TFormFilterBalance::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The scale is unused, since the balance holds colour amounts and no distances. A false result
// leads to the memory warning with the image's size.
void TFormFilterBalance::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    if (!kiln::FilterBalance(info, image, GetBalance()))
        kiln::ShowMemoryWarning(image.Width(), image.Height());
}

void TFormFilterBalance::ButtonResetClick() {
    InitSliders();
    UpdateChild();
}

// Only stores the choice for later slider moves; nothing is redrawn or previewed here.
void TFormFilterBalance::CheckBoxClick() {
    m_sliders.several = CheckBox->isChecked();
}

namespace kiln {

void FilterBalanceExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterBalance& form = TFormFilterBalance::Form(document, status, owner);
    // The form may be left over from an earlier use with its sliders moved. They must be reset
    // before FilterExecute takes the form over.
    form.InitSliders();
    FilterExecute({document, status}, form);
}

} // namespace kiln
