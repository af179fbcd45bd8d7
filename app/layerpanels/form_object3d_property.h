#pragma once
// The 3D object property dialog: the name, colour and position of one object of the 3D editor.
// A picked colour shows on the object in the editor at once; the exchange with the object is
// CObject3DProperty's.
#include "app/layerpanels/object3d_property.h"
#include "app/widgets/dialog_kit.h"
#include "core/panelviews/color_palette.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace kiln {
class CMangaSystem;
}

class TFormObject3DProperty : public CFixedDialog {
    Q_OBJECT
public:
    TFormObject3DProperty(const kiln::CMangaSystem& system, QWidget* parent);

    // Opens the dialog on the object; on OK it takes name and retyped position, and newColor takes
    // the chosen colour; otherwise colour and position come back. redraw shows a picked colour.
    void Exchange(kiln::CObject3D& object, kiln::TBpp32& newColor, std::function<void()> redraw);

    QLineEdit* EditName;
    QLineEdit* EditBoxX;
    QLineEdit* EditBoxY;
    QLineEdit* EditBoxZ;
    QLabel* LabelColor;
    QLabel* LabelR;
    QLabel* LabelG;
    QLabel* LabelB;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TakeColour();
    void ShowChannels();

    const kiln::CMangaSystem& m_system;
    kiln::CObject3DProperty m_form;
    kiln::CColorPalette m_picker;
    kiln::CObject3D* m_object = nullptr;
    std::function<void()> m_redraw;
};
