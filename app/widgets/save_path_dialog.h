#pragma once
// The save dialog of the exports that write one file of one kind: Qt's own file dialog (the same
// on every desktop) listing that kind, opening in the folder given (the current one when empty); a
// name typed without extension takes the suffix, and replacing a file is asked first.
#include <QString>

#include <string>

namespace kiln {

// The path chosen, or empty when the dialog was dismissed. nameFilter as "PSD (*.psd)", suffix
// without its dot.
std::wstring AskSavePath(const QString& nameFilter, const QString& suffix, const std::wstring& folder);

} // namespace kiln
