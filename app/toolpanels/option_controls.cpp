/*
 * Thin adapters that let code knowing only numbers, text and indexes read and write Qt widgets.
 * They hold plain pointers and own nothing, so a widget must outlive its adapter.
 */
#include "app/toolpanels/option_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

namespace kiln {

double CCheckOption::Value() const {
    return m_box->isChecked() ? 1 : 0;
}

void CCheckOption::SetValue(double value) {
    m_box->setChecked(value != 0);
}

double CListOption::Value() const {
    return m_list->currentIndex();
}

void CListOption::SetValue(double value) {
    // Rounds to the nearest index, so 1.6 selects entry 2 where a bare cast would select 1.
    m_list->setCurrentIndex(int(std::lround(value)));
}

double CSpinOption::Value() const {
    return m_spin->value();
}

void CSpinOption::SetValue(double value) {
    // The spin box clamps the rounded value to its own range.
    m_spin->setValue(int(std::lround(value)));
}

std::wstring CLineText::Text() const {
    return m_edit->text().toStdWString();
}

void CLineText::SetText(const std::wstring& text) {
    m_edit->setText(QString::fromStdWString(text));
}

int CListChoice::ItemIndex() const {
    return m_list->currentIndex();
}

void CListChoice::SetItemIndex(int index) {
    m_list->setCurrentIndex(index);
}

} // namespace kiln
