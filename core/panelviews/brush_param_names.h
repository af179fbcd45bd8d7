#pragma once
// The names of the built-in brush kinds' parameters in English and Simplified Chinese. Brushes
// carry their parameter names in Japanese; the brush control window shows them in the user's
// language by writing these names into the brush.
#include "core/brush/brush_info.h"

namespace kiln {

// Overwrites the names of the brush's parameters with those of its kind in the language
// (kLanguageEnglish or kLanguageChinese); other languages, kinds without a table and
// parameters past the table or the brush's count keep their names.
void TranslateBrushParamNames(CBrushInfo& brush, int language);

} // namespace kiln
