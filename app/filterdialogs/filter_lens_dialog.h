#pragma once
// The lens blur dialog: a radius slider (1 to 300 pixels along a bent scale) and a brightness
// slider (the power p, 2.0 to 4.0). The canvas preview restarts once the sliders have rested
// for 301 ms and then grows by one slice of about 100 ms per timer tick, so a large radius
// never freezes the window. OK blurs the active 32-bit layer inside the selection as one undo
// step. The form is made once and comes back at the settings last previewed.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/filterdialogs/preview_debounce.h"
#include "app/widgets/dialog_kit.h"
#include "core/filters/lens_blur.h"
#include "core/geometry/linear_mapper.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QSlider;
class QTimer;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Blur > Lens Blur on the active document window.
void FilterLensExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterLens : public CFixedDialog,
                        public kiln::CFilterDialog,
                        public CLastMadeForm<TFormFilterLens> {
    Q_OBJECT
public:
    static constexpr int kTrackMax = 200;
    static constexpr int kAdjustMax = 100;
    // The preview restarts once the sliders have rested more than this many milliseconds.
    static constexpr uint32_t kQuietMs = 300;
    // Milliseconds of blur per preview slice and per step of OK's loop.
    static constexpr uint32_t kSliceMs = 100;

    explicit TFormFilterLens(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent = nullptr);

    QLabel* LabelRadius;
    QSlider* TrackBarRadius;
    QLabel* LabelRadiusValue;
    QLabel* LabelBright;
    QSlider* TrackBarAdjust;
    QLabel* LabelBrightValue;
    QCheckBox* CheckBoxPreview;
    QTimer* TimerUpdate;

    // The radius the slider stands at, and the power of the brightness slider.
    double Value() const;
    double Bright() const;
    // The disc's radius in pixels at a preview scale: OK blurs with the radius's integer part, a
    // preview at a smaller level with that scaled, halves rounding up (0 at a strong zoom-out).
    int DiscRadius(double scale) const;
    void Filter() { kiln::FilterApply(m_target, *this); }
    // Starts the preview afresh on the view's work image at the current settings.
    void InitProgressPreview();
    // One slice more of the preview (or the unfiltered layer when the box is unticked).
    void UpdateChild();
    bool PreviewInProgress() const { return m_inProgress; }
    // The rows of the preview computed so far.
    int PreviewRows() const;
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Lens Blur)"; }
    std::wstring TimingName() const override { return L"Lens Blur"; }
    bool Supports(kiln::TLayerType type) const override { return type == kiln::Layer32bpp; }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo&, kiln::CImageTile8&, double) override {}

public slots:
    void TrackBarChange();
    void CheckBoxPreviewClick();
    void TimerUpdateTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Both sliders as one number, for the debounce.
    int Settings() const;
    void SetLabels();

    kiln::CFilterTarget m_target;
    kiln::CLinearMapper m_mapper;
    kiln::CPreviewDebounce m_debounce{kQuietMs};
    kiln::CLensBlur m_preview;
    bool m_inProgress = false;
    std::function<uint32_t()> m_clock;
};
