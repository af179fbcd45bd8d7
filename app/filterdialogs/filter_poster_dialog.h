#pragma once
// The posterise dialog: a step count from 2 to 256 and a preview switch, both kept for the
// run; the canvas previews when the dialog shows and at every change, and OK reduces each
// channel of the active 32-bit layer (or the density of an 8-bit one) to that many evenly
// spaced levels inside the selection as one undo step.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Color > Posterization on the active document window.
void FilterPosterExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterPoster : public CFixedDialog,
                          public kiln::CFilterDialog,
                          public CLastMadeForm<TFormFilterPoster> {
    Q_OBJECT
public:
    explicit TFormFilterPoster(kiln::CDocument& document, kiln::CStatusSink& status,
                               QWidget* parent = nullptr);

    QLabel* LabelStep;
    // The edit box and its up-down in one.
    QSpinBox* EditStep;
    QCheckBox* CheckBoxPreview;

    void UpdateChild();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Poster)"; }
    std::wstring TimingName() const override { return L"Poster"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    kiln::CFilterTarget m_target;
};
