#pragma once
// A line edit shown a text the dialog's rules hold: rewritten only when it differs, so the text
// the artist is typing, and its cursor, stay as they are.
#include <QLineEdit>
#include <QString>

#include <string>

inline void ShowText(QLineEdit* edit, const std::wstring& text) {
    const QString shown = QString::fromStdWString(text);
    if (edit->text() != shown) edit->setText(shown);
}
