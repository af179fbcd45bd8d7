#pragma once
// A test switch: with the environment variable TOLVEX_CAPTION_DUMP naming a file, the program
// appends one line "Form.Object<TAB>text" (UTF-8, line feeds inside a text written as "\n") for
// every text a caption translator sets, so a test can read what each window was given.
#include <QString>

namespace kiln {

// Opens the file the environment names, if any; called once at start-up.
void OpenCaptionDumpFromEnvironment();
bool CaptionDumpOpen();
void DumpCaption(const QString& target, const QString& text);

} // namespace kiln
