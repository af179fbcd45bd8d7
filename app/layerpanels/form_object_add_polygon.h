#pragma once
// The dialog that adds a gear-shaped polygon: its diameter in pixels, centimetres or inches at
// the page's resolution, the roundness of its teeth and the number of its vertices, with a
// preview of the gear in the drawing colour.
#include "app/widgets/dialog_kit.h"
#include "core/base/unit_size_manager.h"
#include "platform/edit_field_adapters.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace kiln {
class CMangaControl;
}

class TFormObjectAddPolygon : public CFixedDialog {
    Q_OBJECT
public:
    TFormObjectAddPolygon(const kiln::CMangaControl& control, QWidget* parent);

    // The page's resolution for the units.
    void Initialize(int dpi);
    // The outer radius in pixels, the inner radius as a part of it, and the vertex count.
    bool GetGear(double* radius, double* ratio, int* count) const;

    QLineEdit* EditR;
    QComboBox* ComboBoxUnitR;
    QSlider* TrackBarRound;
    QLabel* LabelRoundValue;
    QSpinBox* EditNum;
    QWidget* PaintBoxPreview;

private:
    int m_dpi = 600;
    kiln::CLineEditField m_r;
    kiln::CComboBoxField m_unitR;
    kiln::CUnitSizeManager m_diameter;
};
