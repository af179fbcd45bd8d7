#pragma once
// The window's controls as the tool options table sees them (values only).
#include "core/panelviews/tool_option_binding.h"
#include "core/base/edit_fields.h"

#include <functional>

class QAbstractButton;
class QLineEdit;
class QComboBox;
class QSpinBox;

namespace kiln {

class CCheckOption : public CToolOptionControl {
public:
    explicit CCheckOption(QAbstractButton* box) : m_box(box) {}
    double Value() const override;
    void SetValue(double value) override;

private:
    QAbstractButton* m_box;
};

class CListOption : public CToolOptionControl {
public:
    explicit CListOption(QComboBox* list) : m_list(list) {}
    double Value() const override;
    void SetValue(double value) override;

private:
    QComboBox* m_list;
};

class CSpinOption : public CToolOptionControl {
public:
    explicit CSpinOption(QSpinBox* spin) : m_spin(spin) {}
    double Value() const override;
    void SetValue(double value) override;

private:
    QSpinBox* m_spin;
};

// A value the page keeps itself (the fill width in pixels), read and set through the page.
class CFunctionOption : public CToolOptionControl {
public:
    CFunctionOption(std::function<double()> get, std::function<void(double)> set)
        : m_get(std::move(get)), m_set(std::move(set)) {}
    double Value() const override { return m_get(); }
    void SetValue(double value) override { m_set(value); }

private:
    std::function<double()> m_get;
    std::function<void(double)> m_set;
};

// A line edit and a list as the unit converter reads and writes them.
class CLineText : public CTextField {
public:
    explicit CLineText(QLineEdit* edit) : m_edit(edit) {}
    std::wstring Text() const override;
    void SetText(const std::wstring& text) override;

private:
    QLineEdit* m_edit;
};

class CListChoice : public CChoiceField {
public:
    explicit CListChoice(QComboBox* list) : m_list(list) {}
    int ItemIndex() const override;
    void SetItemIndex(int index) override;

private:
    QComboBox* m_list;
};

} // namespace kiln
