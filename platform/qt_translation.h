#pragma once
// Qt's own words in the interface's language: the buttons of the program's questions (Yes, No,
// Cancel), the file and colour choosers, the context menus of text fields. The program's own
// texts come from its message and caption tables; Qt's come from the translations Debian ships
// with it.

namespace kiln {

// Loads Qt's translation for the language (an interface language index) in place of the one
// loaded before; English needs none.
void UseToolkitLanguage(int language);

} // namespace kiln
