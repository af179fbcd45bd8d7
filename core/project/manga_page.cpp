/*
 * Turns a page back into an empty slot with default settings; `rect`, `thumbSource` and
 * `comicGuide` keep their old values.
 */
#include "core/project/manga_page.h"

namespace kiln {

void CMangaPage::Clear() {
    filename.clear();
    thumb.Resize(1, 1);
    thumb.Fill(TBpp32{});
    spread = false;
    nombreDisabled = false;
    hasComicGuide = false;
    pageWidth = pageHeight = 1;
    pageDpi = 600;
    nombrePos = kProjectNombrePos;
    ResetNombreAdjust();
}

} // namespace kiln
