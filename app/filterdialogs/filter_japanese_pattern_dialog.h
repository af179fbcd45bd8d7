#pragma once
// The Japanese pattern dialog: a list of sixteen patterns, the size (and, for polka dots, the
// density) on sliders, the dialog's two colours swapped or drawn at random, a transparent
// background, and the pattern shown live on the canvas. OK fills the active layer inside the
// selection with it. The form is made once and keeps its pattern, size and density between
// showings; its colours start from the program's current ones at every showing.
#include "app/filterdialogs/filter_japanese_pattern_dialog_model.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;

namespace kiln {
class CDocument;
class CStatusSink;
class CMangaControl;
// Filter > Draw > Japanese Pattern on the active document window, in control's two colours.
void FilterWagaraExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                         const CMangaControl& control);
} // namespace kiln

class TFormFilterWagara : public CFixedDialog, public CLastMadeForm<TFormFilterWagara> {
    Q_OBJECT
public:
    TFormFilterWagara(kiln::CDocument& document, kiln::CStatusSink& status,
                      const kiln::CMangaControl& control, QWidget* parent = nullptr);

    QLabel* LabelName;
    QComboBox* ComboBoxType;
    QLabel* LabelSize;
    QSlider* TrackBarSize;
    QLabel* LabelSizeValue;
    QLabel* LabelDens;
    QSlider* TrackBarDens;
    QLabel* LabelDensValue;
    QCheckBox* CheckBoxBG;
    QPushButton* ButtonSwap;
    QPushButton* ButtonRandom;
    QTimer* TimerUpdate;

    const kiln::CWagaraDialogModel& Model() const { return m_model; }
    void Filter();
    void UpdateChild();
    // The clock of the quiet time and of the colours' seed; tests step their own.
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

public slots:
    void ComboBoxTypeSelect();
    void TrackBarSizeChange();
    void TrackBarDensChange();
    void CheckBoxBGClick();
    void ButtonSwapClick();
    void ButtonRandomClick();
    void TimerUpdateTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowValues();

    kiln::CFilterTarget m_target;
    const kiln::CMangaControl& m_control;
    kiln::CWagaraDialogModel m_model;
    std::function<uint32_t()> m_clock;
};
