#pragma once
// A test switch: with the environment variable TOLVEX_CAPTION_DUMP naming a file, the program
// appends one line "Form.Object<TAB>text" (UTF-8, line feeds inside a text written as "\n") for
// every text a caption translator sets, and, each time a window shows, one line
// "shown.Window.Object<TAB>text" for its title and every text it then displays (labels, buttons,
// group boxes, tabs, list and menu entries), so a test can read what each window was given and
// what the artist saw.
#include <QString>

class QWidget;

namespace kiln {

// Opens the file the environment names, if any; called once at start-up, after the application
// object exists.
void OpenCaptionDumpFromEnvironment();
bool CaptionDumpOpen();
void DumpCaption(const QString& target, const QString& text);
// The "shown." lines of one window as it stands.
void DumpShownWindow(const QWidget& window);

} // namespace kiln
