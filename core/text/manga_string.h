#pragma once
// Ids of the engine's message catalogue: default names of new layers, folders, copies and
// objects, status captions and tool hints, snap and blend-mode names, a few dialog titles and
// questions. Callers name a text by its enumerator; the blend-mode names follow TLayerMode
// (MsgModeThrough + mode).
namespace kiln {

enum TMangaString : int {
#define MANGA_STRING(id, name, ja, en, zh) name = id,
#define MANGA_STRING_SHARED(id, name, other) name = id,
#define MANGA_STRING_OWN_CHINESE(id, name, other, zh) name = id,
#include "core/text/manga_strings.def"
#undef MANGA_STRING
#undef MANGA_STRING_SHARED
#undef MANGA_STRING_OWN_CHINESE
};

constexpr int kMangaStringCount = 124;

} // namespace kiln
