#pragma once
// The channel amplification dialog: red, green and blue each multiplied by 0 to 300 percent,
// with a button per channel back to 100, a canvas preview that follows every change, and OK,
// which multiplies the active 32-bit layer's channels inside the selection as one undo step.
// The sliders start at 100 at every opening.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

class QLabel;
class QSlider;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Colour > Channel amplification on the active document window.
void FilterChannelExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterChannel : public CFixedDialog,
                           public kiln::CFilterDialog,
                           public CLastMadeForm<TFormFilterChannel> {
    Q_OBJECT
public:
    static constexpr int kPercentMax = 300;

    explicit TFormFilterChannel(kiln::CDocument& document, kiln::CStatusSink& status,
                                QWidget* parent = nullptr);

    QLabel* LabelRed;
    QSlider* TrackBarR;
    QLabel* LabelR;
    QPushButton* ButtonR;
    QLabel* LabelGreen;
    QSlider* TrackBarG;
    QLabel* LabelG;
    QPushButton* ButtonG;
    QLabel* LabelBlue;
    QSlider* TrackBarB;
    QLabel* LabelB;
    QPushButton* ButtonB;

    // Every slider at 100 without a preview.
    void InitSliders();
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateView();
    void UpdateCaption();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Channel)"; }
    std::wstring TimingName() const override { return L"Channel"; }
    bool Supports(kiln::TLayerType type) const override { return type == kiln::Layer32bpp; }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo&, kiln::CImageTile8&, double) override {}

public slots:
    void TrackBarChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    kiln::CFilterTarget m_target;
    // Set while the sliders are placed for an opening: their changes preview nothing.
    bool m_guard = false;
};
