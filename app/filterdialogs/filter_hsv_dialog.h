#pragma once
// The hue, saturation and value dialog: a hue slider whose centre turns nothing and whose ends
// turn half way round, saturation and value sliders in percent (1 to 200), a canvas preview
// that follows every change, and OK, which recolours the active 32-bit layer inside the
// selection as one undo step. The sliders start at no change at every opening.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

class QLabel;
class QSlider;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Colour > Hue/Saturation/Value on the active document window.
void FilterHSVExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterHSV : public CFixedDialog, public kiln::CFilterDialog, public CLastMadeForm<TFormFilterHSV> {
    Q_OBJECT
public:
    explicit TFormFilterHSV(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent = nullptr);

    QLabel* LabelHue;
    QSlider* TrackBarH;
    QLabel* Label1;
    QLabel* LabelSaturation;
    QSlider* TrackBarS;
    QLabel* Label2;
    QLabel* LabelValue;
    QSlider* TrackBarV;
    QLabel* Label3;

    // The hue turn in degrees of a slider position: 180 turns nothing, 0 and 360 half way.
    static int GetHue(int position) { return position >= 180 ? position - 180 : position + 180; }
    double Saturation() const;
    double Value() const;
    // The sliders back at no change, without a preview.
    void InitSliders();
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateChild();
    void UpdateCaption();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (HSV)"; }
    std::wstring TimingName() const override { return L"Hue"; }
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
