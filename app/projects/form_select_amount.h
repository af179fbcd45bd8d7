#pragma once
// The two pixel-amount dialogs of the selection: TFormSelectExtend asks how far to grow, shrink
// or blur the selection (or the layer's image area), TFormSelectBorder how wide a line to draw
// along the selection's outline and on which side. Each is made once; the round-corner tick and
// the border's side stay between uses, and so does the last amount.
#include "app/i18n/message_owner.h"
#include "app/projects/pixel_amount.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <optional>
#include <string>

struct TPixelAmountAnswer {
    int pixels = 1;
    bool round = false;
    // The border's side: 0 inside, 1 outside, 2 across the outline.
    int side = 2;
};

// The box, its spinner and the millimetre label both dialogs share.
class CPixelAmountRow : public QWidget {
    Q_OBJECT
public:
    CPixelAmountRow(int position, bool capTyping, QWidget* parent);

    // The page's resolution the millimetres are shown at; 0 without a document (the label stays).
    void SetDpi(int dpi);
    int Pixels() const { return m_amount.Position(); }
    void FocusEdit();

    QLineEdit* Edit;
    QSpinBox* UpDownPixel;
    QLabel* LabelMm;

private:
    void EditKeyUp(const QString& text);
    void UpDownPixelClick(int position);
    void UpdateCaption();

    kiln::CPixelAmount m_amount;
    int m_dpi = 0;
};

class TFormSelectExtend : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormSelectExtend(QWidget* parent = nullptr);

    // Modal under the caption; the round-corner box greyed when roundEnabled is false.
    std::optional<TPixelAmountAnswer> Ask(const std::wstring& caption, bool roundEnabled, int dpi);

    CPixelAmountRow* Amount;
    QCheckBox* CheckBoxRound;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFormSelectBorder : public CFixedDialog, public kiln::MessageTableOwner<kiln::SelectBorderStr> {
    Q_OBJECT
public:
    explicit TFormSelectBorder(QWidget* parent = nullptr);

    std::optional<TPixelAmountAnswer> Ask(const std::wstring& caption, int dpi);

    CPixelAmountRow* Amount;
    QComboBox* ComboBox;
    QCheckBox* CheckBoxRound;

protected:
    void showEvent(QShowEvent* event) override;
};
