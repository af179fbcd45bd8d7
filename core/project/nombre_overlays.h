#pragma once
// Page numbers on the pages of a project. A number is not part of the page: it is rendered by a
// text object in the project's style and laid over the document as an overlay, so the document
// window, export and printing show it while the saved document never holds it. It is placed by
// the page's one comic page guide, at the bottom line of the finished frame (or hidden at the
// binding), moved by the project's and the page's offsets; a spread page carries the numbers of
// both pages of its opening.
#include <string>

namespace kiln {

class CFontList;
class CImage32;
class CMangaEngine;
class CMangaPage;
class CMangaProjectView;

// Where a number of w x h pixels goes for page index with the settings of page, at dpi: the
// top-left corner relative to the centre of one page. False, (0, 0), when the page has no single
// guide or its number is off.
bool NombrePosition(const CMangaProjectView& project, const CMangaPage& page, int index, int dpi, int w,
                    int h, int* x, int* y);

// The face a number is set in: the style's when installed, else the list's first.
std::wstring NombreFace(const CMangaProjectView& project, const CFontList& fonts);

// Renders the number of page index in the project's style at dpi and places it as above; false
// when nothing is to be drawn or the text cannot be rendered.
bool GetNombreImage(const CMangaProjectView& project, const CMangaPage& page, const CFontList& fonts, int dpi,
                    int index, CImage32* out, int* x, int* y);

// Replaces the document's overlays by the number(s) of page index. A full overlay list skips the
// rest.
void SetNombre(const CMangaProjectView& project, const CMangaPage& page, const CFontList& fonts, int index,
               CMangaEngine& document);

// Removes every overlay of the document.
void ClearNombre(CMangaEngine& document);

} // namespace kiln
