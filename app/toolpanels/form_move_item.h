#pragma once
// The dialog that chooses the group a pattern moves to: OK only for another group than the
// pattern's own.
#include "app/widgets/dialog_kit.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;

class TFormMoveItem : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormMoveItem(QWidget* parent);

    // The groups in list order, item 0 chosen, and the pattern's own group.
    void Prepare(const std::vector<std::wstring>& groups, int source);
    void UpdateControl();
    int Chosen() const;

    QLabel* LabelDest = nullptr;
    QComboBox* ComboBox = nullptr;

private:
    int m_source = 0;
};
