#pragma once
// The rounded-corner ratio of a tool options page: an editable list of ratios with up-down
// buttons stepping 5 over 0..100 per cent. Choosing an item or pressing the buttons means the
// artist wants round corners (OnChosen); typing only moves the ratio. The position is what the
// copy timer reads, under the up-down's name.
#include <QRect>

#include <functional>

class CArrowStepper;
class QComboBox;
class QWidget;
class TFormControl;

class COptionRoundRatio {
public:
    static constexpr int kStep = 5;
    static constexpr int kHigh = 100;

    COptionRoundRatio(TFormControl& form, QWidget* page, const char* listName, const char* upDownName,
                      const QRect& listPlace);

    // After an item is chosen or the buttons pressed.
    std::function<void()> OnChosen;

    int Position() const { return m_position; }
    // Clamped to 0..100; the list shows it.
    void SetPosition(int position);
    void Step(bool up);
    void Choose();

    QComboBox* List() const { return m_list; }
    CArrowStepper* UpDown() const { return m_upDown; }

private:
    QComboBox* m_list;
    CArrowStepper* m_upDown;
    int m_position = kHigh;
};
