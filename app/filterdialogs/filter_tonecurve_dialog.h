#pragma once
// The tone-curve dialog: a 256 x 256 curve editor with a master curve and one curve per colour
// channel. Editing the master rewrites all three channels, editing one channel leaves the rest;
// the canvas previews at every release of the mouse, and OK applies the red, green and blue
// curves to the active 32-bit layer (the master alone to an 8-bit density) inside the selection
// as one undo step. Each opening starts from straight curves on "RGB".
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/filter_tonecurve_model.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

class QComboBox;
class QLabel;
class QStatusBar;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Color > Tonecurve on the active document window.
void FilterTonecurveExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterTonecurve : public CFixedDialog,
                             public kiln::CFilterDialog,
                             public CLastMadeForm<TFormFilterTonecurve> {
    Q_OBJECT
    // Made before the boxes that show its surfaces.
    kiln::CFilterToneCurveModel m_model;

public:
    explicit TFormFilterTonecurve(kiln::CDocument& document, kiln::CStatusSink& status,
                                  QWidget* parent = nullptr);

    QLabel* LabelEdit;
    QComboBox* ComboBoxCh;
    QWidget* PaintBoxView;
    QStatusBar* StatusBar;

    kiln::CFilterToneCurveModel& Model() { return m_model; }
    // Straight curves on "RGB"; the channel choice only for a colour layer.
    void Open(bool colourLayer);
    void UpdateChild();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Tonecurve)"; }
    std::wstring TimingName() const override { return L"Tonecurve"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;

private:
    void ShowCursorAt(int x, int y);

    kiln::CFilterTarget m_target;
};
