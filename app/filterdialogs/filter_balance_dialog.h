#pragma once
// The colour balance dialog: three engine-drawn sliders (cyan-red, magenta-green, yellow-blue)
// with their values beside them, a box that lets several sliders stand away from 0 at once, a
// canvas preview at each release (never while dragging), Reset, and OK, which tints the active
// 32-bit layer inside the selection as one undo step, even with every slider at 0. The sliders
// start at 0 at every opening.
#include "app/filterdialogs/balance_sliders.h"
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

class CImagePaintBox;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Colour > Colour balance on the active document window.
void FilterBalanceExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterBalance : public CFixedDialog,
                           public kiln::CFilterDialog,
                           public CLastMadeForm<TFormFilterBalance>,
                           public kiln::MessageTableOwner<kiln::FilterBalanceStr> {
    Q_OBJECT
public:
    explicit TFormFilterBalance(kiln::CDocument& document, kiln::CStatusSink& status,
                                QWidget* parent = nullptr);

    CImagePaintBox* PaintBox1;
    CImagePaintBox* PaintBox2;
    CImagePaintBox* PaintBox3;
    QLabel* LabelCyan;
    QLabel* LabelRed;
    QLabel* LabelMazenda;
    QLabel* LabelGreen;
    QLabel* LabelYellow;
    QLabel* LabelBlue;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QCheckBox* CheckBox;
    QPushButton* ButtonReset;

    kiln::CBalanceSliders& Sliders() { return m_sliders; }
    kiln::TColorBalance GetBalance() const { return m_sliders.GetBalance(); }
    // Every slider at 0, the edits following, without a preview.
    void InitSliders();
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateChild();
    // The three values into the edits, and the sliders redrawn.
    void UpdateControl();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Balance)"; }
    std::wstring TimingName() const override { return L"Balance"; }
    bool Supports(kiln::TLayerType type) const override { return type == kiln::Layer32bpp; }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo&, kiln::CImageTile8&, double) override {}

public slots:
    void ButtonResetClick();
    void CheckBoxClick();

private:
    kiln::CFilterTarget m_target;
    kiln::CBalanceSliders m_sliders;
};
