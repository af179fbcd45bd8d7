#pragma once
// The dialog that places a new rectangle, ellipse or panel by number: its position (used only
// when "Designation" is chosen) and its size, each in pixels, centimetres or inches at the
// page's resolution, and where the box goes.
#include "app/widgets/dialog_kit.h"
#include "core/base/unit_size_manager.h"
#include "platform/edit_field_adapters.h"

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class TFormObjectAdd : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormObjectAdd(QWidget* parent);

    // The shape's name on the tab, and the page's resolution for the units.
    void SetShapeCaption(const std::wstring& caption);
    void Initialize(int dpi);

    // After OK: the position (for "Designation") and size in pixels, and the placement: 0 the
    // position given, 1 the view centre, 2 the page centre.
    double X() const { return m_position.Width(); }
    double Y() const { return m_position.Height(); }
    double W() const { return m_size.Width(); }
    double H() const { return m_size.Height(); }
    int Mode() const;

    QTabWidget* PageControl;
    QLineEdit* EditX;
    QLineEdit* EditY;
    QComboBox* ComboBoxUnitX;
    QComboBox* ComboBoxUnitY;
    QComboBox* ComboBoxPos;
    QLineEdit* EditW;
    QLineEdit* EditH;
    QComboBox* ComboBoxUnitW;
    QComboBox* ComboBoxUnitH;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The position fields take input only for "Designation".
    void ComboBoxPosChange();

    int m_dpi = 600;
    kiln::CLineEditField m_x, m_y, m_w, m_h;
    kiln::CComboBoxField m_unitX, m_unitY, m_unitW, m_unitH;
    kiln::CUnitSizeManager m_position;
    kiln::CUnitSizeManager m_size;
};
