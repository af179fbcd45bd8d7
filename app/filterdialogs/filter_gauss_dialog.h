#pragma once
// The Gaussian blur dialog: one radius slider (0.5 to 300 pixels along a bent scale), a live
// preview on the canvas that recomputes once the slider has rested for half a second, and OK,
// which blurs the active 32- or 8-bit layer inside the selection as one undo step. The form is
// made once and shown again for every use; it comes back at the radius last previewed.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/filterdialogs/preview_debounce.h"
#include "app/widgets/dialog_kit.h"
#include "core/filters/gauss_blur.h"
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
// Filter > Blur > Gaussian Blur on the active document window.
void FilterGaussExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterGauss : public CFixedDialog,
                         public kiln::CFilterDialog,
                         public CLastMadeForm<TFormFilterGauss> {
    Q_OBJECT
public:
    static constexpr int kTrackMax = 200;
    // Milliseconds the slider must rest before the preview follows it.
    static constexpr uint32_t kQuietMs = 500;

    // The form the Filter menu shows is the last one made; the main window makes it at start-up.
    explicit TFormFilterGauss(kiln::CDocument& document, kiln::CStatusSink& status,
                              QWidget* parent = nullptr);

    QLabel* LabelRadius;
    QSlider* TrackBarRadius;
    QLabel* LabelPixel;
    QCheckBox* CheckBoxPreview;
    QTimer* TimerUpdate;

    // The radius the slider stands at.
    double Value() const;
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateChild();
    // The clock of the quiet time; tests step their own.
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Gauss)"; }
    std::wstring TimingName() const override { return L"Gauss"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;
    int PreviewReach(double scale) const override;
    // OK blurs aside with progress and can be stopped; a stopped blur leaves the layer as it was.
    kiln::TFilterWrite Prepare(const kiln::CFilterInfo& info, kiln::CImageTile32& image) override;
    kiln::TFilterWrite Prepare(const kiln::CFilterInfo& info, kiln::CImageTile8& image) override;
    bool Stoppable() const override { return true; }

public slots:
    void TrackBarRadiusChange();
    void CheckBoxPreviewClick();
    void TimerUpdateTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    kiln::CFilterTarget m_target;
    kiln::CLinearMapper m_mapper;
    kiln::CPreviewDebounce m_debounce{kQuietMs};
    std::function<uint32_t()> m_clock;
    // The preview's blur keeps its work images while the dialog is up: a slider step then spends
    // nothing on making them.
    kiln::TGaussBlurWork<kiln::CImageTile32> m_work32;
    kiln::TGaussBlurWork<kiln::CImageTile8> m_work8;
};
