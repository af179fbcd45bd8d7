#pragma once
// How the page-number style dialog's controls reach the project's style, live while it is open
// and once more on OK: the size is read first, and a size that is no number keeps both the old
// size and the old edge width; an edge width that is no number keeps only the old width.
#include <string>

namespace kiln {

struct CMangaNombreInfo;

struct TNombreStyleControls {
    std::wstring face;
    int position = 0;
    bool edge = false;
    std::wstring sizeText;
    std::wstring edgeText;
    int inside = 0;
    int upper = 0;
};

void ApplyNombreStyle(const TNombreStyleControls& controls, CMangaNombreInfo& style);

// The preview's edge width: the text as a whole number, 0 when it is none.
int PreviewEdgeWidth(const std::wstring& edgeText);

} // namespace kiln
