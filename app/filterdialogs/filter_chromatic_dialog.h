#pragma once
// The chromatic aberration dialog: horizontal and vertical shifts of -64 to 64 pixels, a canvas
// preview that follows the sliders once they have rested half a second, and OK, which splits
// red and blue of the active 32-bit layer inside the selection as one undo step (nothing, and
// no step, when both shifts are 0). The form is made once; it reopens at the shifts last
// previewed.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/filterdialogs/preview_debounce.h"
#include "app/widgets/dialog_kit.h"

#include <cstdint>
#include <functional>

class QLabel;
class QSlider;
class QTimer;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Colour > Chromatic aberration on the active document window.
void FilterChromaticAbeExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterChromaticAbe : public CFixedDialog,
                                public kiln::CFilterDialog,
                                public CLastMadeForm<TFormFilterChromaticAbe> {
    Q_OBJECT
public:
    static constexpr int kShiftMax = 64;
    // Milliseconds the sliders must rest before the preview follows them.
    static constexpr uint32_t kQuietMs = 500;

    explicit TFormFilterChromaticAbe(kiln::CDocument& document, kiln::CStatusSink& status,
                                     QWidget* parent = nullptr);

    QLabel* LabelX;
    QSlider* TrackBarValueX;
    QLabel* LabelPixelX;
    QLabel* LabelY;
    QSlider* TrackBarValueY;
    QLabel* LabelPixelY;
    QTimer* TimerUpdate;

    int ValueX() const;
    int ValueY() const;
    // A shift in layer pixels at a preview's scale (a power of one half): truncated, so a shift
    // of 3 previews as 0 at a quarter.
    static int ScaledShift(int shift, double scale) { return int(shift * scale); }
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateChild();
    void UpdateCaption();
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Chromatic)"; }
    std::wstring TimingName() const override { return L"ChromaticAberration"; }
    // Both shifts at 0 change nothing: no preview, and OK records no step.
    bool Supports(kiln::TLayerType type) const override;
    // Reads the layer as it was before the filter (the page's copy, or at a preview the
    // layer's mipmap level of the scale), so every tile sees unchanged neighbours.
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo&, kiln::CImageTile8&, double) override {}

public slots:
    void TrackBarValueChange();
    void TimerUpdateTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Both shifts as one debounce position.
    int Position() const;

    kiln::CFilterTarget m_target;
    kiln::CPreviewDebounce m_debounce{kQuietMs};
    std::function<uint32_t()> m_clock;
};
