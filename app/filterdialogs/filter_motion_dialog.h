#pragma once
// The motion blur dialog: a picture of the layer that the pointer pans, a pad whose direction
// the pointer picks, a strength slider (1 to 128 pixels) and a canvas preview, off at first,
// that follows the inputs half a second after the last one. OK smears the active 32- or 8-bit
// layer inside the selection as one undo step. The form is made once; direction and strength
// stay from one use to the next, and the picture centres anew at every opening.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/filter_motion_model.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"
#include "platform/image_view.h"

#include <cstdint>
#include <functional>

class CPointerBitmapBox;
class QCheckBox;
class QLabel;
class QSlider;
class QTimer;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Blur > Motion Blur on the active document window.
void FilterMotionExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterMotion : public CFixedDialog,
                          public kiln::CFilterDialog,
                          public CLastMadeForm<TFormFilterMotion> {
    Q_OBJECT
public:
    explicit TFormFilterMotion(kiln::CDocument& document, kiln::CStatusSink& status,
                               QWidget* parent = nullptr);
    // The form the Filter menu shows, made now (owned by the host's window when it is one) if

    CPointerBitmapBox* PaintBox;
    QLabel* LabelDir;
    CPointerBitmapBox* PaintBoxDir;
    QLabel* LabelStrength;
    QSlider* TrackBarStrength;
    QLabel* LabelStrengthValue;
    QCheckBox* CheckBoxPreview;
    QTimer* Timer;

    double Angle() const { return m_model.Angle(); }
    double Strength() const;
    const kiln::CMotionBlurModel& Model() const { return m_model; }
    // The picture as last drawn.
    const kiln::CImage32& Picture() const { return m_picture; }
    const kiln::CImage32& Pad() const { return m_pad; }

    // Centres the picture for this opening.
    void Initialize();
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateChild();
    // Draws both pictures, the layer blurred when blurred is set.
    void UpdateView(bool blurred);
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (MotionBlur)"; }
    std::wstring TimingName() const override { return L"MotionBlur"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;
    // The smear's farthest sample along the direction, in either sense.
    int PreviewReach(double scale) const override;

public slots:
    void TimerTimer();
    void TrackBarStrengthChange();
    void CheckBoxPreviewClick();
    void PaintBoxMouseMove(int x, int y, bool held);
    void PaintBoxMouseUp();
    void PaintBoxDirMouseDown(int x, int y);
    void PaintBoxDirMouseMove(int x, int y, bool held);
    void PaintBoxDirMouseUp();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    template <class Tile> void RunOn(const kiln::CFilterInfo& info, Tile& image, double scale);

    kiln::CFilterTarget m_target;
    kiln::CMotionBlurModel m_model;
    kiln::CImageViewWin32 m_picture{kiln::CMotionBlurModel::kPictureSide,
                                    kiln::CMotionBlurModel::kPictureSide};
    kiln::CImageViewWin32 m_pad{kiln::CMotionBlurModel::kPadSide, kiln::CMotionBlurModel::kPadSide};
    std::function<uint32_t()> m_clock;
};
