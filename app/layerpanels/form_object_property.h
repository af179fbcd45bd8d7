#pragma once
// The property dialog of rectangle, polygon, ellipse, frame, line and stroke objects: name,
// opacity, fill colour, anti-alias, line width and rounding. Every change is written at once
// into the object the caller names, through the apply callback, so that the canvas shows it;
// the caller keeps the properties from before to record or restore them.
#include "app/layerpanels/object_property_form.h"
#include "app/widgets/dialog_kit.h"
#include "core/base/unit_size_manager.h"
#include "platform/edit_field_adapters.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

class TFormObjectProperty : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormObjectProperty(QWidget* parent);

    // The controls from the object, at its page's resolution; nothing is applied meanwhile.
    void GetStyle(const kiln::CMangaVector& object, int dpi);
    // The controls into the properties; the name is the caller's.
    void SetStyle(kiln::TMangaVectorProp& prop) const;
    // Runs after every change of a control (live application).
    void SetApply(std::function<void()> apply) { m_apply = std::move(apply); }
    // The line width's arrows, one step up or down (they act only while the unit is pixels).
    void StepLineWidth(bool up);
    kiln::CObjectPropertyForm& Form() { return m_form; }

    QLineEdit* EditName;
    QSlider* TrackBarAlpha;
    QLabel* LabelAlpha;
    QToolButton* PaintBox;
    QCheckBox* CheckBoxAA;
    QLabel* LabelLineWidth;
    QLineEdit* EditLineWidth;
    QComboBox* ComboBoxUnit;
    QToolButton* UpDownLineWidthUp;
    QToolButton* UpDownLineWidthDown;
    QCheckBox* CheckBoxRound;
    QLabel* LabelFillRoundRate;
    QComboBox* ComboBoxFillRound;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls show the form.
    void Show();
    void Apply();
    void PaintBoxClick();

    kiln::CObjectPropertyForm m_form;
    kiln::CLineEditField m_lineWidthEdit;
    kiln::CComboBoxField m_lineWidthUnit;
    kiln::CUnitSizeManager m_lineWidth;
    int m_dpi = 600;
    // While the controls are being filled, their signals apply nothing.
    bool m_loading = false;
    std::function<void()> m_apply;
};
