#pragma once
// The noise dialog: a strength slider (1 to 512), colour or grey noise for colour layers, and a
// preview of its own, a 150 x 150 window onto the layer that the pointer drags. A new seed is
// drawn each time the dialog opens and kept for every preview of the showing and for OK, which
// adds the noise to the active 32-, 8- or 1-bit layer as one undo step.
#include "app/filterdialogs/filter_frame.h"
#include "app/filterdialogs/filter_noise_preview.h"
#include "app/filterdialogs/last_made_form.h"
#include "app/widgets/dialog_kit.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;

namespace kiln {
class CDocument;
class CStatusSink;
// Filter > Noise on the active document window.
void FilterNoiseExecute(CDocument& document, CStatusSink& status, QWidget* owner);
} // namespace kiln

// The preview's place in the dialog: paints the preview picture and hands the pointer on.
class TNoisePaintBox : public QWidget {
    Q_OBJECT
public:
    TNoisePaintBox(const kiln::CNoisePreview& preview, QWidget* parent);

signals:
    void MouseMove(int x, int y, bool leftHeld);
    void MouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const kiln::CNoisePreview& m_preview;
};

class TFormFilterNoise : public CFixedDialog,
                         public kiln::CFilterDialog,
                         public CLastMadeForm<TFormFilterNoise> {
    Q_OBJECT
public:
    explicit TFormFilterNoise(kiln::CDocument& document, kiln::CStatusSink& status,
                              QWidget* parent = nullptr);

    TNoisePaintBox* PaintBox;
    QLabel* LabelStrength;
    QSlider* TrackBar;
    QLabel* LabelValue;
    QComboBox* ComboBox;

    // A new seed for this showing, the mode list for colour layers only, the preview centred.
    void Initialize();
    void Filter() { kiln::FilterApply(m_target, *this); }
    // The preview drawn again, with or without the noise.
    void UpdateView(bool withNoise);
    double Amount() const;
    const kiln::CNoisePreview& Preview() const { return m_preview; }

    bool ShowModal() override;
    std::string UndoLabel() const override { return "Filter (Noise)"; }
    std::wstring TimingName() const override { return L"Noise"; }
    bool Supports(kiln::TLayerType type) const override {
        return type == kiln::Layer32bpp || type == kiln::Layer8bpp || type == kiln::Layer1bpp;
    }
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) override;
    void Run(const kiln::CFilterInfo& info, kiln::CImageTile1& image, double scale) override;

public slots:
    void TrackBarChange();
    void PaintBoxMouseMove(int x, int y, bool leftHeld);

protected:
    void showEvent(QShowEvent* event) override;

private:
    kiln::CFilterTarget m_target;
    kiln::CNoisePreview m_preview;
};
