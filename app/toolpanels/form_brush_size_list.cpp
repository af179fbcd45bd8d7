/*
 * Shows brush sizes as text, one a line, in a fixed dialog and turns the text back into numbers,
 * leaving the formatting and the parsing to the brush size text helpers.
 */
#include "app/toolpanels/form_brush_size_list.h"

#include "app/toolpanels/brush_size_list_text.h"

#include <QStringList>

TFormBrushSizeList::TFormBrushSizeList(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormBrushSizeList"), QStringLiteral("ブラシサイズ候補"), parent),
      Memo(new QPlainTextEdit(this)) {
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(8, 8, 201, 225);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    BitBtnOk->setGeometry(8, 246, 97, 30);
    BitBtnCancel->setGeometry(112, 246, 97, 30);
    setFixedSize(221, 287);
}

// The artist comes to type sizes: the text box takes the keys, its return a new line.
void TFormBrushSizeList::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    Memo->setFocus();
}

void TFormBrushSizeList::SetList(const std::vector<double>& sizes) {
    QStringList lines;
    for (const std::wstring& line : kiln::BrushSizeLines(sizes)) lines << QString::fromStdWString(line);
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Replaces the contents of the target. Blank lines are passed on too: an empty box splits into one
// empty string, so the parser gets one line, not none.
void TFormBrushSizeList::GetList(std::vector<double>* sizes) const {
    std::vector<std::wstring> lines;
    for (const QString& line : Memo->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdWString());
    *sizes = kiln::BrushSizesFromLines(lines);
}
