/*
 * Copies the style controls into a project's page-number style and reads the edge width for the
 * preview. The controls that need no parsing are written first, so they arrive even when a text
 * can't be read.
 */
#include "app/projects/page_number_style_rules.h"

#include "app/widgets/number_field.h"
#include "core/base/numeric.h"
#include "core/project/manga_page.h"

namespace kiln {

void ApplyNombreStyle(const TNombreStyleControls& controls, CMangaNombreInfo& style) {
    style.nombreFont = controls.face;
    style.nombreAdjustX = controls.inside;
    style.nombreAdjustY = controls.upper;
    style.nombrePos = controls.position;
    style.nombreEdgeEnabled = controls.edge;
    double size = 0.0;
    if (!ReadNumber(controls.sizeText, L'.', &size)) return;
    style.nombreSize = size;
    // Fractions are cut off, not rounded: "2.7" is stored as 2.
    double edge = 0.0;
    if (ReadNumber(controls.edgeText, L'.', &edge)) style.nombreEdgePixel = TruncToInt(edge);
}

int PreviewEdgeWidth(const std::wstring& edgeText) {
    int width = 0;
    return ReadInteger(edgeText, &width) ? width : 0;
}

} // namespace kiln
