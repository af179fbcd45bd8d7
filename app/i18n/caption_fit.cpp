/*
 * Measures each caption in its control's current font and steps the font down until the text fits,
 * so texts and widths must be set beforehand.
 */
#include "app/i18n/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

namespace kiln {
namespace {

// The room the caption has: the control's width, less a button's box and gap.
int Room(const QWidget& control, const QString& text) {
    // The size hint less the text's width is what box and gap take: at width 100, hint 90 and text
    // 70, that is 20, leaving 80.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->width() - (button->sizeHint().width() - button->fontMetrics().horizontalAdvance(text));
    return control.width();
}

void Fit(QWidget& control, const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('\n'))) return;
    const int room = Room(control, text);
    QFont font = control.font();
    // A font sized in pixels reports -1 points and is left alone.
    if (QFontMetrics(font).horizontalAdvance(text) <= room || font.pointSizeF() <= 0) return;
    // From 9 points it tries 8.5, 8 and so on to 6.5, where a long text may still overrun.
    while (font.pointSizeF() > kSmallestCaptionPoints && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control.setFont(font);
    if (control.toolTip().isEmpty()) control.setToolTip(text);
}

} // namespace

void FitCaptions(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->wordWrap() && label->textFormat() != Qt::RichText) Fit(*label, label->text());
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) Fit(*box, box->text());
    for (QRadioButton* button : window.findChildren<QRadioButton*>()) Fit(*button, button->text());
}

} // namespace kiln
