#pragma once
// The save dialog of the CMYK export: Qt's own file dialog (the same on every desktop) listing
// PSD files, opening in the folder of the document's file when it has one; a name typed without
// extension takes ".psd", and replacing a file is asked first.
#include <string>

namespace kiln {

// The path chosen, or empty when the dialog was dismissed.
std::wstring AskPsdPath(const std::wstring& documentPath);

} // namespace kiln
