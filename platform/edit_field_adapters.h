#pragma once
// Qt's line edit and combo box as the core's text field and choice list (not owned; the dialog
// keeps the widgets and the adapters alive together).
#include "core/base/edit_fields.h"

#include <QComboBox>
#include <QLineEdit>

namespace kiln {

class CLineEditField : public CTextField {
public:
    explicit CLineEditField(QLineEdit* edit) : m_edit(edit) {}
    std::wstring Text() const override { return m_edit->text().toStdWString(); }
    void SetText(const std::wstring& text) override { m_edit->setText(QString::fromStdWString(text)); }

private:
    QLineEdit* m_edit;
};

class CComboBoxField : public CChoiceField {
public:
    explicit CComboBoxField(QComboBox* box) : m_box(box) {}
    int ItemIndex() const override { return m_box->currentIndex(); }
    void SetItemIndex(int index) override { m_box->setCurrentIndex(index); }

private:
    QComboBox* m_box;
};

} // namespace kiln
