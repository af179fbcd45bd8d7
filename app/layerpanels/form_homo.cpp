/*
 * Lets the artist set one value by text field or slider, with m_form holding the state for both.
 * Either input goes to m_form first, then Show() writes the form's value back to all the widgets,
 * so they cannot drift apart. Init() does the same for the starting value.
 */
#include "app/layerpanels/form_homo.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

TFormHomo::TFormHomo(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormHomo"), QStringLiteral("領域の均一化 (0以外)"), parent),
      LabelOpacity(
          Placed(new QLabel(QStringLiteral("不透明度"), this), "LabelOpacity", QRect(8, 12, 60, 17))),
      EditValue(Placed(new QLineEdit(QStringLiteral("255"), this), "EditValue", QRect(72, 9, 50, 21))),
      TrackBar(Placed(new QSlider(Qt::Horizontal, this), "TrackBar", QRect(8, 36, 209, 29))),
      LabelValue(Placed(new QLabel(QStringLiteral("100%"), this), "LabelValue", QRect(222, 42, 34, 17))) {
    setFixedSize(258, 102);
    BitBtnOk->setGeometry(88, 72, 80, 25);
    BitBtnCancel->setGeometry(172, 72, 80, 25);
    TrackBar->setRange(kiln::CHomoForm::kBarMin, kiln::CHomoForm::kBarMax);
    TrackBar->setTickInterval(64);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setValue(255);
    // Every change the artist makes to the text counts, typed or pasted.
    connect(EditValue, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.EditValueKeyUp(text.toStdWString());
        Show();
    });
    connect(TrackBar, &QSlider::valueChanged, this, [this](int position) {
        m_form.SetBar(position);
        Show();
    });
}

void TFormHomo::Init(kiln::TBpp32 foreground) {
    m_form.Init(foreground);
    Show();
}

void TFormHomo::Show() {
    // Without the blocker, setting the slider would emit valueChanged and feed the position back
    // into m_form while it is being displayed.
    const QSignalBlocker quiet(TrackBar);
    TrackBar->setValue(m_form.Bar());
    const QString text = QString::fromStdWString(m_form.Text());
    // setText() moves the text cursor to the end, so a field that already matches is left alone
    // and typing mid-text is not disturbed.
    if (EditValue->text() != text) EditValue->setText(text);
    LabelValue->setText(QString::fromStdWString(m_form.Caption()));
}

void TFormHomo::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditValue->setFocus();
    EditValue->selectAll();
}
