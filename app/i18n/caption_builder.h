#pragma once
// The one caption builder: puts a caption table's texts in an interface language on a form's
// controls, found by object name. A text equal to what the control shows already is not set again,
// so a second run changes nothing. Each text set is also written to the caption dump when one is
// open (caption_dump.h).
#include "app/i18n/caption_table.h"

#include <span>
#include <string>
#include <vector>

class QWidget;

namespace kiln {

// Applies the table to form in language (0 ja, 1 en, 2 zh; any other value sets nothing). Answers
// the rows whose object the form lacks or whose kind does not take the property, as
// "Form.Object", in table order.
std::vector<std::string> ApplyCaptions(QWidget& form, const TCaptionTable& table, int language);

// The top-level widget whose object name is the table's form; null when there is none.
QWidget* FindForm(const TCaptionTable& table);

// Applies the table in the current interface language to its form among the top-level widgets.
// A missing form or object is logged and skipped: the rest of the texts still go on.
void Translate(const TCaptionTable& table);
// The same for many tables, their forms found in one pass over the top-level widgets.
void Translate(std::span<const TCaptionTable* const> tables);
void Translate(QWidget& form, const TCaptionTable& table);

} // namespace kiln
