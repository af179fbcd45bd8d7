#pragma once
// The binarisation settings: how grey values become 1-bit pixels program-wide (screen tone with
// a line count, a 50 % threshold or one of three ordered 4 x 4 patterns). The object panel opens
// it; the rule itself lives in the display settings' CDither, which DitherUpdate keeps in step
// with the active page's resolution.
#include "app/i18n/message_owner.h"
#include "app/widgets/dialog_kit.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include <optional>
#include <string>

namespace kiln {

class CDither;
class CMangaSystem;

// The rule set to the chosen style, its screen tone cells built for the page's resolution.
// Unforced, a screen tone already built at that resolution is left as it is. True when set.
bool DitherUpdate(CDither& dither, int style, int pageDpi, bool force);
// The program-wide 1-bit output rule; null before the raster services are installed.
CDither* OutputRule(const CMangaSystem& system);
// The program-wide rule rebuilt, in its own style, for a page of this resolution when it was
// built for another (a document window becoming active, a page's resolution changed).
void DitherFollowPage(const CMangaSystem& system, int pageDpi);

} // namespace kiln

struct TDitherAnswer {
    int style = 0;
    // The line count as typed; the caller keeps it only when it is a whole number.
    std::wstring lines;
};

class TFormDither : public CFixedDialog, public kiln::MessageTableOwner<kiln::DitherStr> {
    Q_OBJECT
public:
    explicit TFormDither(QWidget* parent = nullptr);

    // Modal over the current style and line count.
    std::optional<TDitherAnswer> Ask(int style, int lines);

    QComboBox* ComboBoxStyle;
    QLabel* LabelLine;
    QComboBox* ComboBoxHalftoneLine;
    QStatusBar* StatusBar;

private:
    // The line count applies to the screen tone only.
    void ComboBoxStyleChange(int style);
};
