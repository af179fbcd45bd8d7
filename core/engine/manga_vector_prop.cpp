/*
 * Overwrites a comic template with one of two fixed single-page layouts, leaving no earlier field
 * behind.
 */
#include "core/engine/manga_vector_prop.h"

namespace kiln {

void InitComicTemplatePro(TComicTemplate* t) {
    *t = TComicTemplate{18.0, 27.0, 22.0, 31.0, 0.3, false, 0.0};
}

void InitComicTemplateDoujin(TComicTemplate* t) {
    *t = TComicTemplate{15.0, 22.0, 18.2, 25.7, 0.3, false, 0.0};
}

} // namespace kiln
