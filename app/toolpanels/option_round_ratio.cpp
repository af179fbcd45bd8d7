/*
 * Keeps one ratio in m_position and lets the list, its edit line, the step buttons and the form's
 * named option all change it. Item choices and button steps also call OnChosen, while typing and
 * values set through the option change the number alone.
 */
#include "app/toolpanels/option_round_ratio.h"

#include "app/toolpanels/form_control.h"
#include "app/toolpanels/option_controls.h"
#include "app/toolpanels/option_page_rules.h"
#include "app/toolpanels/option_widgets.h"
#include "app/widgets/arrow_stepper.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

COptionRoundRatio::COptionRoundRatio(TFormControl& form, QWidget* page, const char* listName,
                                     const char* upDownName, const QRect& listPlace)
    : m_list(OptionList(page, listName, {"100", "80", "60", "40", "20"}, listPlace)),
      m_upDown(new CArrowStepper(page, upDownName)) {
    m_list->setEditable(true);
    m_list->setEditText(QString::number(m_position));
    QObject::connect(m_list, &QComboBox::activated, [this] { Choose(); });
    // textEdited fires only for the user's typing, so setEditText does not come back here. The
    // text is left as typed: 250 stores 100 while the line still shows 250, and unreadable text
    // keeps the last ratio.
    QObject::connect(m_list->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        int position = 0;
        if (kiln::TypedPosition(text.toStdWString(), 0, kHigh, &position)) m_position = position;
    });
    m_upDown->setGeometry(listPlace.right() + 1, listPlace.top(), 14, listPlace.height());
    m_upDown->OnStep = [this](bool up) { Step(up); };
    // The option's functions hold this pointer, so the object has to outlive their use by the
    // form. A value such as 62.6 is rounded to 63 before the clamp.
    form.AddOption(upDownName, std::make_unique<kiln::CFunctionOption>(
                                   [this] { return double(m_position); },
                                   [this](double value) { SetPosition(int(std::lround(value))); }));
}

void COptionRoundRatio::SetPosition(int position) {
    m_position = std::clamp(position, 0, kHigh);
    m_list->setEditText(QString::number(m_position));
}

void COptionRoundRatio::Step(bool up) {
    // The clamp in SetPosition stops the step at the ends: 98 stepped up gives 103 and becomes
    // 100.
    SetPosition(m_position + (up ? kStep : -kStep));
    if (OnChosen) OnChosen();
}

void COptionRoundRatio::Choose() {
    int position = 0;
    if (kiln::TypedPosition(m_list->currentText().toStdWString(), 0, kHigh, &position)) m_position = position;
    if (OnChosen) OnChosen();
}
