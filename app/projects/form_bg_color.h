#pragma once
// The page's background colour, picked on the engine-drawn colour picker and shown on the page
// at every release of the mouse; Cancel puts back the colour the page had when the dialog came
// up. The caller says how a colour reaches the page.
#include "app/widgets/dialog_kit.h"
#include "core/image/pixel_types.h"
#include "core/panelviews/color_palette.h"
#include "platform/image_view.h"

#include <QLabel>

#include <functional>

class CBitmapBox;

// The picker's place on the dialog: shows its surface and hands it the pointer.
class CPaletteBox : public QWidget {
public:
    CPaletteBox(kiln::CColorPalette* palette, int width, int height, QWidget* parent);
    // After a press or a drag step, and with released true when the button comes up.
    std::function<void(bool released)> onPick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    kiln::CColorPalette* m_palette;
};

class TFormBgColor : public CFixedDialog {
    Q_OBJECT
public:
    static constexpr int kPickerWidth = 145, kPickerHeight = 128, kSwatchSide = 32;

    explicit TFormBgColor(QWidget* parent = nullptr);

    // How a chosen colour reaches the page (and is shown there).
    void SetShowColor(std::function<void(kiln::TBpp32)> show) { m_showColor = std::move(show); }
    // The colour to start from and to revert to; the picker's cursors move to it.
    void InitColor(kiln::TBpp32 colour);
    // Modal; true for OK. The page has the last colour picked either way.
    bool Execute() { return exec() == QDialog::Accepted; }
    // The page gets back the colour InitColor was given.
    void RevertColor();
    kiln::TBpp32 Color() const { return m_colour; }

    CPaletteBox* PaintBoxGrad;
    CBitmapBox* PaintBox;
    QLabel* LabelR;
    QLabel* LabelG;
    QLabel* LabelB;

private:
    void UpdateColor();

    kiln::CColorPalette m_palette;
    kiln::CImageViewWin32 m_swatch;
    kiln::TBpp32 m_revert{255, 255, 255, 255};
    kiln::TBpp32 m_colour{255, 255, 255, 255};
    std::function<void(kiln::TBpp32)> m_showColor;
};
