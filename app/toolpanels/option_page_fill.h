#pragma once
// The fill pages of the tool options window: the shape tools' opacity, anti-aliasing, fill rule,
// square, centre, rounded corners and line width, and the bucket's reference, growth,
// anti-aliasing, line-art protection, gap closing and tolerance.
#include "app/toolpanels/option_page.h"
#include "app/toolpanels/option_slider.h"

#include <memory>

class CArrowStepper;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kiln {
class CLineText;
class CListChoice;
} // namespace kiln

class CFillOptionPages : public CToolOptionPage {
public:
    explicit CFillOptionPages(TFormControl& form);
    ~CFillOptionPages() override;

    void EnableDisable() override;
    void UpdateView() override;
    void Created() override { ApplyBucketTole(); }

    // The opacity slider released, its up-down pressed, its box typed in.
    void FillAlphaReleased();
    void UpDownFillAlphaClick(bool up);
    void EditFillAlphaKeyUp();
    // A ratio item chosen, or the ratio up-down pressed: rounded corners go on.
    void ComboBoxFillRoundSelect();
    void UpDownFillRoundClick(bool up);
    void EditFillWidthKeyUp();
    void ComboBoxFillWidthSelect();
    void UpDownFillWidthClick(bool up);
    void ApplyBucketTole();

    COptionSlider& FillAlpha() { return *m_fillAlpha; }
    COptionSlider& BucketTole() { return *m_bucketTole; }

private:
    void BuildFill();
    void BuildBucket();
    void SetFillAlphaPosition(int position);
    void SetRoundPosition(int position);

    QLineEdit* m_editFillAlpha = nullptr;
    QComboBox* m_comboFillRound = nullptr;
    QCheckBox* m_checkFillRound = nullptr;
    QLineEdit* m_editFillWidth = nullptr;
    QComboBox* m_comboFillWidth = nullptr;
    CArrowStepper* m_upDownFillWidth = nullptr;
    QLabel* m_bucketToleValue = nullptr;
    std::unique_ptr<COptionSlider> m_fillAlpha;
    std::unique_ptr<COptionSlider> m_bucketTole;
    std::unique_ptr<kiln::CLineText> m_widthText;
    std::unique_ptr<kiln::CListChoice> m_widthUnit;
    int m_fillAlphaPosition = 100;
    int m_roundPosition = 100;
};
