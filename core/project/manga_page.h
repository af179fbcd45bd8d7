#pragma once
// One page of a project and the project's page-number style. A page names its document file
// in the project folder (an empty name is a slot whose document is not made yet) and keeps
// what the project window shows of it: the thumbnail, the size and resolution read from the
// document, its comic page guide, whether it is a two-page spread, and its own page-number
// settings. Pages are copied by value.
#include "core/base/nrect.h"
#include "core/engine/manga_vector_prop.h"
#include "core/image/image32.h"

#include <string>

namespace kiln {

class CMangaPage {
public:
    static constexpr int kProjectNombrePos = -1;

    bool Exists() const { return !filename.empty(); }
    // Back to a slot; the stored thumbnail and guide stay.
    void Clear();
    void ResetNombreAdjust() {
        nombreAdjustX = 0;
        nombreAdjustY = 0;
    }

    // Relative to the project folder; empty for a slot.
    std::wstring filename;
    // Where the thumbnail was last drawn in the project window; empty when not drawn.
    NRECT rect;
    // thumbSource fitted into the project window's cells.
    CImage32 thumb;
    // The document's stored thumbnail as read.
    CImage32 thumbSource;
    int pageWidth = 1;
    int pageHeight = 1;
    int pageDpi = 600;
    // The document holds both pages of the opening.
    bool spread = false;
    bool nombreDisabled = false;
    // kProjectNombrePos for the project's, 0 centre, 1 outside, 2 inside, 3 hidden.
    int nombrePos = kProjectNombrePos;
    // Millimetres towards the binding and upwards, added to the project's.
    int nombreAdjustX = 0;
    int nombreAdjustY = 0;
    // The document holds exactly one comic page guide, whose sizes comicGuide keeps.
    bool hasComicGuide = false;
    TComicTemplate comicGuide;
};

// The page-number style of a project; the fields carry the names of their file attributes.
struct CMangaNombreInfo {
    void Init() { *this = CMangaNombreInfo(); }

    // 0 centre, 1 outside, 2 inside, 3 hidden.
    int nombrePos = 0;
    // Millimetres towards the binding and upwards.
    int nombreAdjustX = 0;
    int nombreAdjustY = 0;
    // Points.
    double nombreSize = 14.0;
    std::wstring nombreFont;
    // The white edge around the digits, in pixels.
    int nombreEdgePixel = 2;
    bool nombreEdgeEnabled = false;
};

} // namespace kiln
