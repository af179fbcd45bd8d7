#pragma once
// The image object dialog: name, opacity, resolution, magnification and repeats of a picture
// placed on a vector layer, with its thumbnail and a line saying its size and depth. The opacity
// is written into the object at each release of its slider, through the apply callback.
#include "app/layerpanels/object_image_form.h"
#include "app/widgets/dialog_kit.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace kiln {
class CMangaVector;
}

class TFormObjectImg : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormObjectImg(QWidget* parent);

    // The controls, the thumbnail and the status line from the object.
    void GetStyle(kiln::CMangaVector& object);
    // The controls into the properties; the name is the caller's.
    void SetStyle(kiln::TMangaVectorProp& prop);
    void SetApply(std::function<void()> apply) { m_apply = std::move(apply); }

    QLabel* PaintBoxPreview;
    QLineEdit* EditName;
    QSlider* TrackBarAlpha;
    QLabel* LabelAlpha;
    QComboBox* ComboBoxDpi;
    QSpinBox* UpDownZoom;
    QSpinBox* UpDownRepeatX;
    QSpinBox* UpDownRepeatY;
    QLabel* StatusBar;

private:
    kiln::CObjectImageForm m_form;
    std::function<void()> m_apply;
};
