/*
 * Lets the user choose how grey becomes 1-bit, and keeps the shared CDither rule matched to a
 * page's resolution. The two halves meet only through their callers: the dialog returns a style
 * and a line count as text, while DitherUpdate changes the rule itself. DitherFollowPage reuses
 * DitherUpdate with the rule's present style.
 */
#include "app/projects/form_dither.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/control/manga_system.h"
#include "core/control/wait_cursor.h"
#include "core/filters/dither.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kiln {

// Skips the work only when the rule is already a halftone at this resolution: one built for 600
// and asked for again at 600 returns false, but at 350 it is rebuilt. Other styles are set on
// every call. The line count is not compared, so a new count at an unchanged resolution needs
// force.
bool DitherUpdate(CDither& dither, int style, int pageDpi, bool force) {
    if (!force && style == DitherHalftone && dither.Type() == DitherHalftone && dither.Dpi() == pageDpi)
        return false;
    CWaitCursor wait;
    dither.SetHalftoneInfo(dither.Lines(), pageDpi);
    dither.SetType(TDither(style));
    return true;
}

// Gives null both when no rule is installed and when the installed one is not a CDither, so
// callers must test the result.
CDither* OutputRule(const CMangaSystem& system) {
    return dynamic_cast<CDither*>(system.dither.get());
}

void DitherFollowPage(const CMangaSystem& system, int pageDpi) {
    if (CDither* rule = OutputRule(system)) DitherUpdate(*rule, int(rule->Type()), pageDpi, false);
}

} // namespace kiln

TFormDither::TFormDither(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormDither"), QStringLiteral("二値化設定"), parent),
      ComboBoxStyle(Named(new QComboBox(this), "ComboBoxStyle")),
      LabelLine(Named(new QLabel(QStringLiteral("線数"), this), "LabelLine")),
      ComboBoxHalftoneLine(Named(new QComboBox(this), "ComboBoxHalftoneLine")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    // Items go in by style number, so the list index is the style that Ask takes and returns.
    for (int style = 0; style < 5; ++style) ComboBoxStyle->addItem(NStr(style));
    ComboBoxHalftoneLine->setEditable(true);
    ComboBoxHalftoneLine->setInsertPolicy(QComboBox::NoInsert);
    for (const char* lines : {"80", "70", "60", "50", "40", "30", "20", "10"})
        ComboBoxHalftoneLine->addItem(QLatin1String(lines));
    ComboBoxHalftoneLine->setEditText(QStringLiteral("60"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->showMessage(QStringLiteral("グラデーション、パターンに適用"));
    auto* fields = new QGridLayout;
    fields->addWidget(Named(new QLabel(QStringLiteral("スタイル"), this), "LabelStyle"), 0, 0);
    fields->addWidget(ComboBoxStyle, 0, 1);
    fields->addWidget(LabelLine, 1, 0);
    fields->addWidget(ComboBoxHalftoneLine, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();
    connect(ComboBoxStyle, &QComboBox::currentIndexChanged, this, &TFormDither::ComboBoxStyleChange);
}

std::optional<TDitherAnswer> TFormDither::Ask(int style, int lines) {
    ComboBoxStyle->setCurrentIndex(style);
    // Called directly because setCurrentIndex emits nothing when the index is unchanged, for
    // instance when the dialog reopens on the style it last showed.
    ComboBoxStyleChange(style);
    ComboBoxHalftoneLine->setEditText(QString::number(lines));
    if (exec() != QDialog::Accepted) return std::nullopt;
    return TDitherAnswer{ComboBoxStyle->currentIndex(), ComboBoxHalftoneLine->currentText().toStdWString()};
}

void TFormDither::ComboBoxStyleChange(int style) {
    const bool halftone = style == 0;
    ComboBoxHalftoneLine->setEnabled(halftone);
    LabelLine->setEnabled(halftone);
}
