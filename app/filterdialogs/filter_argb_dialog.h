#pragma once
// The ARGB channel operation dialog: for each of alpha, red, green and blue a choice of twelve
// sources (a channel, its inverse, 0, 255, the grey mean or its inverse), a canvas preview at
// every choice, Reset back to the identity (enabled exactly when the choice differs from it),
// and OK, which rebuilds every pixel of the active 32-bit layer's tiles as one undo step. The
// form is made once; it reopens with the choice of its last use.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

class QComboBox;
class QLabel;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Colour > ARGB channel operation on the active document window.
void FilterARGBExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

class TFormFilterARGB : public CFixedDialog,
                        public kiln::CFilterDialog,
                        public CLastMadeForm<TFormFilterARGB> {
    Q_OBJECT
public:
    explicit TFormFilterARGB(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent = nullptr);

    QLabel* LabelA;
    QComboBox* ComboBoxA;
    QLabel* LabelR;
    QComboBox* ComboBoxR;
    QLabel* LabelG;
    QComboBox* ComboBoxG;
    QLabel* LabelB;
    QComboBox* ComboBoxB;
    QPushButton* ButtonReset;

    // The choice is alpha from A, red from R, green from G and blue from B.
    bool IsIdentity() const;
    void Filter() { kiln::FilterApply(m_target, *this); }
    void UpdateView();

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (ARGB)"; }
    std::wstring TimingName() const override { return L"ChannelOp"; }
    bool Supports(kiln::TLayerType type) const override { return type == kiln::Layer32bpp; }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo&, kiln::CImageTile8&, double) override {}

public slots:
    void ComboBoxChange();
    void ButtonResetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The identity chosen without a preview.
    void InitParam();

    kiln::CFilterTarget m_target;
    bool m_guard = false;
};
