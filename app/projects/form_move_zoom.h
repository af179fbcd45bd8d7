#pragma once
// The object panel's two amount dialogs: TFormMove asks how far to move the active layer's
// objects (pixels, centimetres or inches per axis, at the page's resolution), TFormZoom by which
// percentages to scale them, the proportions kept on request. Made once; each use starts at no
// move and at 100 %, the aspect tick stays.
#include "app/projects/move_amount_model.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <string>

struct TMoveAnswer {
    double x = 0, y = 0; // pixels
};

class TFormMove : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormMove(QWidget* parent = nullptr);

    // Modal with both offsets at 0 pixels; the offsets in pixels on OK.
    std::optional<TMoveAnswer> Ask(int pageDpi);

    QLineEdit* EditX;
    QComboBox* ComboBoxX;
    QLineEdit* EditY;
    QComboBox* ComboBoxY;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowModel();

    kiln::CMoveAmountModel m_model;
};

struct TZoomAnswer {
    // The percentages as typed; the caller reads them as numbers.
    std::wstring x, y;
};

class TFormZoom : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormZoom(QWidget* parent = nullptr);

    // Modal under the caller's caption with both boxes at "100".
    std::optional<TZoomAnswer> Ask(const std::wstring& caption);

    QLineEdit* EditX;
    QLineEdit* EditY;
    QCheckBox* CheckBoxAspect;

protected:
    void showEvent(QShowEvent* event) override;
};
