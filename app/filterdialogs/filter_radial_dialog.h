#pragma once
// The radial blur dialog: a thumbnail of the layer, blurred at the strength scaled to it, on
// which a click or a drag places the centre (beside the thumbnail puts it outside the layer),
// and a strength slider (1 to 256). It has no canvas preview: the canvas keeps showing the layer
// as it is. OK blurs the active 32- or 8-bit layer inside the selection as one undo step. The
// form is made once; the strength stays from one use to the next, the centre is set anew.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/filter_radial_model.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"
#include "platform/image_view.h"

class CPointerBitmapBox;
class QLabel;
class QSlider;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Blur > Radial Blur on the active document window.
void FilterRadialExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterRadial : public CFixedDialog,
                          public kiln::CFilterDialog,
                          public CLastMadeForm<TFormFilterRadial> {
    Q_OBJECT
public:
    explicit TFormFilterRadial(kiln::CDocument& document, kiln::CStatusSink& status,
                               QWidget* parent = nullptr);

    CPointerBitmapBox* PaintBox;
    QLabel* LabelStrength;
    QSlider* TrackBarStrength;
    QLabel* LabelStrengthValue;

    const kiln::CRadialBlurModel& Model() const { return m_model; }
    const kiln::CImage32& Picture() const { return m_picture; }

    // The centre and the thumbnails for this opening.
    void Initialize();
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateView();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (RadialBlur)"; }
    std::wstring TimingName() const override { return L"RadialBlur"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;

public slots:
    void TrackBarStrengthChange();
    void PaintBoxMouseDown(int x, int y);
    void PaintBoxMouseMove(int x, int y, bool held);

private:
    template <class Tile> void RunOn(const kiln::CFilterInfo& info, Tile& image);

    kiln::CFilterTarget m_target;
    kiln::CRadialBlurModel m_model;
    kiln::CImageViewWin32 m_picture{kiln::CRadialBlurModel::kPictureSide,
                                    kiln::CRadialBlurModel::kPictureSide};
};
