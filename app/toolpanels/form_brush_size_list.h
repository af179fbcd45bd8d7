#pragma once
// The brush-size list editor: the artist's sizes one a line in a text box. The brush panel fills
// it, shows it modally and reads it back only on OK.
#include "app/widgets/dialog_kit.h"

#include <QPlainTextEdit>

#include <vector>

class TFormBrushSizeList : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormBrushSizeList(QWidget* parent = nullptr);

    void SetList(const std::vector<double>& sizes);
    // The lines that are numbers, brought into the size range; empty when none is.
    void GetList(std::vector<double>* sizes) const;

    QPlainTextEdit* Memo;

protected:
    void showEvent(QShowEvent* event) override;
};
