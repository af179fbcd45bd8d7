#pragma once
// The homogenise dialog: asks for the one opacity value that every visible pixel of the active
// 8-bit layer takes. It changes nothing itself; after OK the caller reads Value() and does the
// work. Made once, shown again for every use.
#include "app/layerpanels/homo_form.h"
#include "app/widgets/dialog_kit.h"

class QLabel;
class QLineEdit;
class QSlider;

class TFormHomo : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormHomo(QWidget* parent = nullptr);

    // Before showing: the value starts at the foreground colour's ink density.
    void Init(kiln::TBpp32 foreground);
    // Modal; true for OK.
    bool Exec() { return exec() == QDialog::Accepted; }
    // 0..255, read after OK.
    int Value() const { return m_form.Value(); }
    const kiln::CHomoForm& Form() const { return m_form; }

    QLabel* LabelOpacity;
    QLineEdit* EditValue;
    QSlider* TrackBar;
    QLabel* LabelValue;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The widgets show the form.
    void Show();

    kiln::CHomoForm m_form;
};
