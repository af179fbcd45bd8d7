#pragma once
// The engine's message catalogue: each TMangaString id in Japanese, English and Simplified
// Chinese. The core names new layers, folders, copies and objects from it, and the input and
// panel code shows its captions and hints.
#include "core/text/manga_string.h"

#include <string>

namespace kiln {

// The text in the current language with the parameters filled in; any language index but
// English and Chinese gives Japanese, and an id outside the catalogue the empty text.
std::wstring S(TMangaString id);

// The raw entries of one language, markers kept; empty outside the catalogue.
std::wstring S_JPN(TMangaString id);
std::wstring S_EN(TMangaString id);
std::wstring S_CH(TMangaString id);

} // namespace kiln
