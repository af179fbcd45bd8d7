#pragma once
// The dialog that asks for one name: a snap ruler's, a brush group's, a pattern folder's. It
// checks nothing; each caller applies its own rule to the text, the empty one included. Made
// once and shown for every use.
#include "app/widgets/dialog_kit.h"

#include <optional>
#include <string>

class QLineEdit;

class TFormName : public CFixedDialog {
    Q_OBJECT
public:
    explicit TFormName(QWidget* parent = nullptr);

    // The preset shown selected, so typing replaces it; the text on OK, nothing on Cancel.
    std::optional<std::wstring> AskName(const std::wstring& preset);

    QLineEdit* EditName;

protected:
    void showEvent(QShowEvent* event) override;
};
