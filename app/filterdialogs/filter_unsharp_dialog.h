#pragma once
// The unsharp mask dialog: a radius slider (0.5 to 100 pixels along a bent scale) and an amount
// slider (1 to 300 %, its position unmapped). The canvas preview follows once both sliders have
// rested for more than half a second; OK sharpens the active 32- or 8-bit layer inside the
// selection as one undo step. The form is made once and comes back at the settings last
// previewed.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/filterdialogs/preview_debounce.h"
#include "app/widgets/dialog_kit.h"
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
// Filter > Sharpen > Unsharp Mask on the active document window.
void FilterUnsharpMaskExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterUnsharp : public CFixedDialog,
                           public kiln::CFilterDialog,
                           public CLastMadeForm<TFormFilterUnsharp> {
    Q_OBJECT
public:
    static constexpr int kTrackMax = 200;
    static constexpr uint32_t kQuietMs = 500;

    explicit TFormFilterUnsharp(kiln::CDocument& document, kiln::CStatusSink& status,
                                QWidget* parent = nullptr);

    QLabel* LabelRadius;
    QSlider* TrackBarRadius;
    QLabel* LabelRadiusValue;
    QLabel* LabelApply;
    QSlider* TrackBarApply;
    QLabel* LabelApplyValue;
    QCheckBox* CheckBoxPreview;
    QTimer* TimerUpdate;

    // The radius the slider stands at, and the amount in percent.
    double Radius() const;
    int Apply() const;
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateChild();
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    bool ShowModal() override;
    // The record names this filter: the Gaussian blur's label would name the wrong one in the
    // undo history.
    std::string UndoLabel() const override { return "Filter (Unsharp Mask)"; }
    std::wstring TimingName() const override { return L"UnsharpMask"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;
    // The blurred copy's reach: a pixel is pushed away from a blur of its neighbours.
    int PreviewReach(double scale) const override;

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
    // A sharpening that could not be had leaves the image as it was; once the dialog has closed
    // the artist is told why.
    void Failed(int width, int height) const;

    kiln::CFilterTarget m_target;
    kiln::CLinearMapper m_mapper;
    kiln::CPreviewDebounce m_debounce{kQuietMs};
    std::function<uint32_t()> m_clock;
};
