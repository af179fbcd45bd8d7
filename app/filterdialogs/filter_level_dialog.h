#pragma once
// The levels dialog: the active layer's histogram over an input slider (black, middle and white
// handles) and an output slider whose handles may cross to invert; every press, drag step and
// release previews on the canvas, and OK adjusts the active 32- or 8-bit layer inside the
// selection as one undo step. Each opening starts from the neutral handles.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/filter_level_model.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

class CImagePaintBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Color > Levels on the active document window; mode picks the chart (0 combined, 1
// red, green and blue), -1 keeps the one last shown.
void FilterLevelExecute(CDocument& document, CStatusSink& status, QWidget* owner, int mode = -1);
} // namespace kiln

class TFormFilterLevel : public CFixedDialog,
                         public kiln::CFilterDialog,
                         public CLastMadeForm<TFormFilterLevel>,
                         public kiln::MessageTableOwner<kiln::FilterLevelStr> {
    Q_OBJECT
    // Made before the boxes that show its surfaces.
    kiln::CFilterLevelModel m_model;

public:
    explicit TFormFilterLevel(kiln::CDocument& document, kiln::CStatusSink& status,
                              QWidget* parent = nullptr);

    QLabel* LabelHistogram;
    QComboBox* ComboBoxHist;
    CImagePaintBox* PaintBox3;
    QLabel* LabelInput;
    CImagePaintBox* PaintBox1;
    QLineEdit* EditLow;
    QLineEdit* EditMid;
    QLineEdit* EditHigh;
    QLabel* LabelOutput;
    CImagePaintBox* PaintBox2;
    QLineEdit* EditLow2;
    QLineEdit* EditHigh2;
    QLabel* LabelGamma;

    kiln::CFilterLevelModel& Model() { return m_model; }
    // The histograms recounted from the active layer, the handles neutral, the chart mode set
    // unless mode is -1.
    void Open(int mode);
    void UpdateControl();
    void UpdateView();
    void UpdateChild();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Level)"; }
    std::wstring TimingName() const override { return L"Level"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;

private:
    // After a press or release, and a drag step of a handle: values, pictures and the preview.
    void Follow();

    kiln::CFilterTarget m_target;
};
