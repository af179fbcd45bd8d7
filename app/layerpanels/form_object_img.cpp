/*
 * Shows the properties of a picture object with a thumbnail and a status line, and hands back the
 * edited opacity, resolution, zoom and repeats. GetStyle loads an object into the form and from
 * there into the controls; SetStyle gathers the control values into the form, which then fills the
 * properties. The opacity slider is the one live control: it updates the form and its label as it
 * moves and calls m_apply, if set, on release.
 */
#include "app/layerpanels/form_object_img.h"

#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/engine/manga_vector.h"
#include "platform/image_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>

#include <utility>

namespace {

QSpinBox* SpinBox(QWidget* parent, const char* name, int low, int high, int step) {
    auto* box = Named(new TClampingSpinBox(parent), name);
    // The box holds later values to this range, so a zoom of 0 from an object would show as 1.
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

// The picture's size by its depth; 1 x 1 for an object without one.
std::pair<int, int> PictureSize(const kiln::CMangaVector& object) {
    // Only the image that matches the depth is measured; the other two are not looked at.
    switch (object.m_bpp) {
    case 32:
        return {object.m_image32.Width(), object.m_image32.Height()};
    case 8:
        return {object.m_image8.Width(), object.m_image8.Height()};
    case 1:
        return {object.m_image1.Width(), object.m_image1.Height()};
    default:
        return {1, 1};
    }
}

} // namespace

TFormObjectImg::TFormObjectImg(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectImg"), QStringLiteral("画像オブジェクトのプロパティ"), parent),
      PaintBoxPreview(Named(new QLabel(this), "PaintBoxPreview")),
      EditName(Named(new QLineEdit(this), "EditName")),
      TrackBarAlpha(Named(new QSlider(Qt::Horizontal, this), "TrackBarAlpha")),
      LabelAlpha(Named(new QLabel(this), "LabelAlpha")),
      ComboBoxDpi(Named(new QComboBox(this), "ComboBoxDpi")),
      UpDownZoom(SpinBox(this, "UpDownZoom", 1, 10000, 10)),
      UpDownRepeatX(SpinBox(this, "UpDownRepeatX", 1, 1024, 1)),
      UpDownRepeatY(SpinBox(this, "UpDownRepeatY", 1, 1024, 1)),
      StatusBar(Named(new QLabel(this), "StatusBar")) {
    PaintBoxPreview->setFixedSize(120, 120);
    PaintBoxPreview->setAlignment(Qt::AlignCenter);
    TrackBarAlpha->setRange(0, 255);
    // Editable, so the four entries are suggestions and SetStyle may get other typed text.
    ComboBoxDpi->setEditable(true);
    ComboBoxDpi->addItems(
        {QStringLiteral("75"), QStringLiteral("150"), QStringLiteral("300"), QStringLiteral("600")});
    UpDownZoom->setSuffix(QStringLiteral(" %"));
    auto* form = new QFormLayout;
    const auto label = [this](const char* name, const QString& text) {
        return Named(new QLabel(text, this), name);
    };
    form->addRow(label("LabelName", QStringLiteral("名前")), EditName);
    auto* alpha = new QHBoxLayout;
    alpha->addWidget(TrackBarAlpha);
    alpha->addWidget(LabelAlpha);
    form->addRow(label("LabelOpacity", QStringLiteral("不透明度")), alpha);
    auto* dpi = new QHBoxLayout;
    dpi->addWidget(ComboBoxDpi);
    dpi->addWidget(new QLabel(QStringLiteral("dpi"), this));
    form->addRow(label("LabelReso", QStringLiteral("解像度")), dpi);
    form->addRow(label("LabelMul", QStringLiteral("拡大率")), UpDownZoom);
    auto* repeat = new QHBoxLayout;
    repeat->addWidget(UpDownRepeatX);
    repeat->addWidget(UpDownRepeatY);
    form->addRow(label("LabelRepeat", QStringLiteral("繰り返し")), repeat);
    auto* row = new QHBoxLayout;
    row->addWidget(PaintBoxPreview);
    row->addLayout(form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    connect(TrackBarAlpha, &QSlider::valueChanged, this, [this](int value) {
        // The form must have the new value before AlphaLabel is asked, as the label is made from
        // what the form holds.
        m_form.controls.alpha = value;
        const QString label = QString::fromStdWString(m_form.AlphaLabel());
        if (LabelAlpha->text() != label) LabelAlpha->setText(label);
    });
    // Applying waits for the release, so a drag across many values calls m_apply once; until then
    // only the form and the label follow.
    connect(TrackBarAlpha, &QSlider::sliderReleased, this, [this] {
        if (m_apply) m_apply();
    });
}

void TFormObjectImg::GetStyle(kiln::CMangaVector& object) {
    m_form.GetStyle(object);
    const kiln::TObjectImageControls& c = m_form.controls;
    EditName->setText(QString::fromStdWString(c.name));
    TrackBarAlpha->setValue(c.alpha);
    // Set here as well, because the slider sends valueChanged only when its value changes: a new
    // slider stands at 0, so a first object with alpha 0 would leave the label empty.
    LabelAlpha->setText(QString::fromStdWString(m_form.AlphaLabel()));
    ComboBoxDpi->setCurrentText(QString::fromStdWString(c.dpi));
    UpDownZoom->setValue(c.zoom);
    UpDownRepeatX->setValue(c.repeatX);
    UpDownRepeatY->setValue(c.repeatY);
    // The thumbnail is brought up to date before it is read below, which is why the object is not
    // const.
    object.UpdateThumb();
    PaintBoxPreview->setPixmap(QPixmap::fromImage(kiln::OpaqueImage(object.m_thumb32)));
    const auto [width, height] = PictureSize(object);
    StatusBar->setText(
        QString::fromStdWString(kiln::CObjectImageForm::StatusText(width, height, object.m_bpp)));
}

void TFormObjectImg::SetStyle(kiln::TMangaVectorProp& prop) {
    kiln::TObjectImageControls& c = m_form.controls;
    c.alpha = TrackBarAlpha->value();
    // The text is taken and not the index, since a typed resolution need not have a list entry.
    c.dpi = ComboBoxDpi->currentText().toStdWString();
    c.zoom = UpDownZoom->value();
    c.repeatX = UpDownRepeatX->value();
    c.repeatY = UpDownRepeatY->value();
    m_form.SetStyle(prop);
}
