#pragma once
// The small dialog that names and colours one palette swatch: a name and the red, green and blue
// as decimal texts. Its users fill the edits, show it and read them back after OK; how the texts
// become a colour is theirs (ChannelsFromTexts).
#include "core/image/pixel_types.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QPushButton;

class TFormPaletteProp : public QDialog {
    Q_OBJECT
public:
    explicit TFormPaletteProp(QWidget* parent);

    void Fill(const std::wstring& name, kiln::TBpp32 colour);
    std::wstring Name() const;
    // Red, green and blue as typed.
    std::array<std::wstring, 3> ChannelTexts() const;

    QLineEdit* EditName = nullptr;
    QLineEdit* EditR = nullptr;
    QLineEdit* EditG = nullptr;
    QLineEdit* EditB = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
