/*
 * Keeps the JPEG quality and transparency choice in m_options and shows it through a slider and a
 * check box. One save goes in a fixed order: the options are prepared, the controls filled from
 * them, the status line written, the dialog run and the result handed back. User edits go into
 * m_options as they happen, so accepting reads nothing from the controls.
 */
#include "app/dialogs/form_export.h"

#include <QBoxLayout>
#include <QSignalBlocker>

TFormExport::TFormExport(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormExport"), QStringLiteral("エクスポート設定"), parent),
      LabelJpeg(new QLabel(QStringLiteral("JPEG品質"), this)),
      TrackBarJpeg(new QSlider(Qt::Horizontal, this)), LabelJpegValue(new QLabel(this)),
      CheckBoxAlpha(new QCheckBox(QStringLiteral("透明度を保存 (PNG/TGA)"), this)),
      StatusBar(new QStatusBar(this)) {
    LabelJpeg->setObjectName(QStringLiteral("LabelJpeg"));
    TrackBarJpeg->setObjectName(QStringLiteral("TrackBarJpeg"));
    TrackBarJpeg->setRange(kiln::CExportOptions::kMinQuality, kiln::CExportOptions::kMaxQuality);
    TrackBarJpeg->setTickInterval(10);
    TrackBarJpeg->setTickPosition(QSlider::TicksBelow);
    LabelJpegValue->setObjectName(QStringLiteral("LabelJpegValue"));
    LabelJpegValue->setMinimumWidth(40);
    CheckBoxAlpha->setObjectName(QStringLiteral("CheckBoxAlpha"));
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelJpeg);
    auto* quality = new QHBoxLayout;
    quality->addWidget(TrackBarJpeg, 1);
    quality->addWidget(LabelJpegValue);
    layout->addLayout(quality);
    layout->addWidget(CheckBoxAlpha);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    setMinimumWidth(300);
    FixSize();

    // Connected after setRange, which may move the slider's value and would otherwise call the
    // slot during set-up.
    connect(TrackBarJpeg, &QSlider::valueChanged, this, &TFormExport::TrackBarJpegChange);
    connect(CheckBoxAlpha, &QCheckBox::toggled, this, [this](bool on) { m_options.alphaChecked = on; });
    ShowOptions();
}

bool TFormExport::ExportDialog(int pageWidth, int pageHeight, bool alphaAllowed, bool* alpha, int* quality) {
    // Both pointers are read here, so neither may be null. When nothing is asked they keep the
    // caller's values, and the same holds after Cancel.
    if (!Prepare(alphaAllowed, *alpha, *quality)) return true;
    UpdateCaption(pageWidth, pageHeight);
    if (exec() != QDialog::Accepted) return false;
    Accept(alpha, quality);
    return true;
}

bool TFormExport::Prepare(bool alphaAllowed, bool alpha, int quality) {
    const bool ask = m_options.Prepare(alphaAllowed, alpha, quality);
    ShowOptions();
    return ask;
}

void TFormExport::UpdateCaption(int pageWidth, int pageHeight) {
    StatusBar->showMessage(QString::fromStdWString(kiln::CExportOptions::StatusText(pageWidth, pageHeight)));
}

void TFormExport::TrackBarJpegChange(int position) {
    m_options.SetQuality(position);
    LabelJpegValue->setText(QString::fromStdWString(m_options.QualityText()));
    QPalette palette = LabelJpegValue->palette();
    // The normal colour comes from the dialog, because the label's own palette may still hold the
    // red of an earlier position.
    palette.setColor(QPalette::WindowText, m_options.QualityWarning()
                                               ? QColor(Qt::red)
                                               : this->palette().color(QPalette::WindowText));
    LabelJpegValue->setPalette(palette);
}

void TFormExport::ShowOptions() {
    // Without the blocker, setChecked would run the toggled handler and write to m_options while
    // it is being shown.
    const QSignalBlocker blockAlpha(CheckBoxAlpha);
    CheckBoxAlpha->setChecked(m_options.alphaChecked);
    CheckBoxAlpha->setEnabled(m_options.alphaEnabled);
    LabelJpeg->setEnabled(m_options.qualityEnabled);
    LabelJpegValue->setEnabled(m_options.qualityEnabled);
    TrackBarJpeg->setEnabled(m_options.qualityEnabled);
    {
        const QSignalBlocker blockSlider(TrackBarJpeg);
        TrackBarJpeg->setValue(m_options.quality);
    }
    // Called directly because the slider is blocked above, and because setValue emits nothing when
    // the value is unchanged; the number and its colour must be refreshed either way.
    TrackBarJpegChange(m_options.quality);
}
