#pragma once
// The dialog that saves the active layer's settings as a custom layer preset: the slot to save
// into, the preset's name (OK only with a name) and a summary of the layer in the status bar.
#include "app/widgets/dialog_kit.h"

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;

class TFormCustomLayer : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormCustomLayer(QWidget* parent = nullptr);

    struct TChoice {
        int slot = 0;
        std::wstring name;
    };
    // Offers the slots' labels with one selected, the name shown selected and the summary; the
    // chosen slot and name on OK, nothing otherwise.
    std::optional<TChoice> Ask(const std::vector<std::wstring>& labels, int selected,
                               const std::wstring& name, const std::wstring& summary);

    QLabel* LabelUpdate;
    QComboBox* ComboBox;
    QLabel* LabelName;
    QLineEdit* EditName;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EditNameChange();
};
