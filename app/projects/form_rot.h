#pragma once
// The rotation dialog of the layer's free rotation: an angle typed in degrees or dragged round a
// live preview of the layer, its direction and whether the turn is smoothed. Made once; the two
// ticks stay between uses, the angle starts at 0 each time.
#include "app/projects/rotate_preview_model.h"
#include "app/widgets/dialog_kit.h"
#include "platform/image_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

// The preview's place on the form: shows the surface and reports the pointer with its left
// button's state.
class CRotatePaintBox : public QWidget {
public:
    CRotatePaintBox(kiln::CImageViewWin32* surface, QWidget* parent);
    std::function<void(int x, int y, bool held)> onMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    kiln::CImageViewWin32* m_surface;
};

struct TRotateAnswer {
    // Radians, counter-clockwise positive.
    double angle = 0;
    bool smooth = true;
};

class TFormRot : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormRot(QWidget* parent = nullptr);

    // picture: the layer fitted into the preview's size, shown turned as the angle changes.
    std::optional<TRotateAnswer> Ask(const kiln::CImage32& picture);
    const kiln::CImage32& Surface() const { return m_surface; }

    QLabel* LabelRot;
    QLineEdit* EditDeg;
    QLabel* LabelDeg;
    QCheckBox* CheckBoxClock;
    QCheckBox* CheckBoxAA;
    CRotatePaintBox* PaintBox;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateView();

    kiln::CRotatePreviewModel m_model;
    kiln::CImageViewWin32 m_surface;
};
