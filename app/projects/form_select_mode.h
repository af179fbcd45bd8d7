#pragma once
// The selection colour settings: the colour and opacity the unselected part of the page is
// tinted with, and those of the quick mask (the selection pen). Each colour is picked from the
// system chooser by a click on its swatch, each opacity on an engine-drawn slider of 0..255.
#include "app/widgets/dialog_kit.h"
#include "core/image/pixel_types.h"
#include "core/panelviews/multi_track_bar.h"
#include "platform/image_view.h"

#include <QLabel>

#include <functional>
#include <optional>

class CBitmapBox;

// A place on a dialog that shows one engine-drawn slider, hands it the pointer and says when it
// moved.
class CTrackBarBox : public QWidget {
public:
    CTrackBarBox(const char* objectName, kiln::CMultiTrackBar* bar, QWidget* parent);
    std::function<void()> onChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    kiln::CMultiTrackBar* m_bar;
};

struct TSelectModeColors {
    kiln::TBpp32 selectColor{};
    int selectAlpha = 255;
    kiln::TBpp32 quickMaskColor{};
    int quickMaskAlpha = 255;
};

class TFormSelectMode : public CFixedDialog {
    Q_OBJECT
public:
    static constexpr int kSliderWidth = 145, kSliderHeight = 21, kSwatchSide = 17;

    explicit TFormSelectMode(QWidget* parent = nullptr);

    // Modal over the colours and opacities shown; the sliders' values on OK, truncated to whole
    // numbers and not otherwise bounded (the caller keeps them to what it stores).
    std::optional<TSelectModeColors> Ask(const TSelectModeColors& shown);

    CBitmapBox* PaintBox;
    CTrackBarBox* PaintBoxAlpha;
    QLabel* LabelAlpha;
    CBitmapBox* PaintBox2;
    CTrackBarBox* PaintBoxAlpha2;
    QLabel* LabelAlpha2;
    kiln::CMultiTrackBar& Slider(int i) { return i == 0 ? m_alpha : m_alpha2; }

private:
    void PickColor(kiln::TBpp32& colour);
    void UpdateView();

    kiln::CMultiTrackBar m_alpha, m_alpha2;
    kiln::CImageViewWin32 m_swatch, m_swatch2;
    TSelectModeColors m_colors;
};
