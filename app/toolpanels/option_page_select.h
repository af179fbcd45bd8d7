#pragma once
// The selection pages of the tool options window: the shape selections' anti-aliasing, centre,
// fill rule, square and rounded corners; the magic wand's reference, growth, anti-aliasing,
// selection reference, gap closing and tolerance; the selection pen's mode and anti-aliasing.
#include "app/toolpanels/option_page.h"
#include "app/toolpanels/option_round_ratio.h"
#include "app/toolpanels/option_slider.h"

#include <memory>

class QCheckBox;
class QLabel;

class CSelectOptionPages : public CToolOptionPage {
public:
    explicit CSelectOptionPages(TFormControl& form);
    ~CSelectOptionPages() override;

    void EnableDisable() override;
    void UpdateView() override;
    // The tolerance label shows the slider's value from the start, and the selection pen the
    // mode its buttons show.
    void Created() override;

    void ApplyWandTole();
    // The pen adds to the selection (0), the eraser takes from it (1).
    void SetSelectPenMode(int mode);

    COptionRoundRatio& RoundRatio() { return *m_round; }
    COptionSlider& WandTole() { return *m_wandTole; }

private:
    void BuildSelect();
    void BuildWand();
    void BuildSelectPen();

    QCheckBox* m_checkRound = nullptr;
    QLabel* m_wandToleValue = nullptr;
    std::unique_ptr<COptionRoundRatio> m_round;
    std::unique_ptr<COptionSlider> m_wandTole;
};
