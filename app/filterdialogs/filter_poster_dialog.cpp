/*
 * Offers a step count and a preview switch, and hands the count to the posterise filter. Showing
 * the form, changing the count and clicking the switch all lead to UpdateChild, which asks for a
 * canvas preview with the switch's state. Both Run overloads read the count at the moment they
 * run, so preview and final result use the same control.
 */
#include "app/filterdialogs/filter_poster_dialog.h"

#include "app/document/status_sink.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"
#include "core/filters/table_filters.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TFormFilterPoster::TFormFilterPoster(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterPoster"), QStringLiteral("ポスタリゼーション"), parent),
      CLastMadeForm(m_target), LabelStep(Named(new QLabel(QStringLiteral("階調数"), this), "LabelStep")),
      EditStep(Named(new TClampingSpinBox(this), "EditStep")),
      CheckBoxPreview(Named(new QCheckBox(QStringLiteral("プレビュー"), this), "CheckBoxPreview")),
      m_target(document, status) {
    // Range and value are set before the connections below, so building the form triggers no
    // preview.
    EditStep->setRange(2, 256);
    EditStep->setValue(2);
    // Digits only: no input method in the way.
    EditStep->setAttribute(Qt::WA_InputMethodEnabled, false);
    CheckBoxPreview->setChecked(true);

    auto* step = new QHBoxLayout;
    step->addWidget(LabelStep);
    step->addWidget(EditStep, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(step);
    layout->addWidget(CheckBoxPreview);
    AddButtonRow(layout);
    FixSize();

    // The up-down's arrows and every typed digit change the value; each change previews.
    connect(EditStep, &QSpinBox::valueChanged, this, &TFormFilterPoster::UpdateChild);
    // The clicked signal comes from the user's action and not from setChecked, unlike toggled.
    connect(CheckBoxPreview, &QCheckBox::clicked, this, &TFormFilterPoster::UpdateChild);
}

void TFormFilterPoster::UpdateChild() {
    // A change made while the form is hidden must not touch the canvas. With the switch off the
    // call is still made, passing false.
    if (isVisible()) kiln::FilterPreview(m_target, *this, CheckBoxPreview->isChecked());
}

bool TFormFilterPoster::ShowModal() {
    return exec() == QDialog::Accepted;
}

void TFormFilterPoster::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    kiln::FilterPoster(&info, &image, EditStep->value());
}

void TFormFilterPoster::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double) {
    kiln::FilterPoster(&info, &image, EditStep->value());
}

void TFormFilterPoster::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // The step count takes the keys, its text selected so that a digit replaces it; Enter is OK.
    EditStep->setFocus();
    EditStep->selectAll();
    // Qt already counts the form as visible inside its show event, so the check in UpdateChild
    // lets this first preview through.
    UpdateChild();
}

namespace kiln {

void FilterPosterExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    FilterExecute({document, status}, TFormFilterPoster::Form(document, status, owner));
}

} // namespace kiln
