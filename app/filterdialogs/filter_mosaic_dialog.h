#pragma once
// The mosaic dialog: cell width and height (2 to 255, linkable), the selection rule, shown only
// with a selection, and a canvas preview that follows the sizes once they have rested for half
// a second. OK pixelates the active 32- or 8-bit layer as one undo step. The form is made once
// and keeps its settings between showings.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/filter_mosaic_settings.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTimer;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Pixel > Mosaic on the active document window.
void FilterMosaicExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterMosaic : public CFixedDialog,
                          public kiln::CFilterDialog,
                          public CLastMadeForm<TFormFilterMosaic>,
                          public kiln::MessageTableOwner<kiln::FilterMosaicStr> {
    Q_OBJECT
public:
    explicit TFormFilterMosaic(kiln::CDocument& document, kiln::CStatusSink& status,
                               QWidget* parent = nullptr);

    QLabel* LabelWidth;
    QSpinBox* UpDownX;
    QLabel* LabelHeight;
    QSpinBox* UpDownY;
    QCheckBox* CheckBoxSync;
    QLabel* LabelShape;
    QComboBox* ComboBoxType;
    QCheckBox* CheckBoxPreview;
    QTimer* TimerUpdate;

    const kiln::CMosaicSettings& Settings() const { return m_settings; }
    // The selection rule matters only with a selection.
    void EnableShape(bool enabled);
    void Filter();
    void UpdateChild();
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Mosaic)"; }
    std::wstring TimingName() const override { return L"Mosaic"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;
    // A pixel takes the mean of its whole cell, which lies on the layer's grid of cells.
    int PreviewReach(double scale) const override;

public slots:
    void UpDownXClick();
    void UpDownYClick();
    void CheckBoxPreviewClick();
    void TimerUpdateTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    template <class Tile> void RunOn(const kiln::CFilterInfo& info, Tile& image, double scale);
    // The spin boxes shown at the settings' sizes, without counting as input.
    void ShowSizes();

    kiln::CFilterTarget m_target;
    kiln::CMosaicSettings m_settings;
    std::function<uint32_t()> m_clock;
};
