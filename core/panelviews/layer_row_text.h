#pragma once
// The two text lines of a layer list row. The name line is the layer's name (or, with the
// developer switch, its index and ids) with its mask tag and material count, then in the simple
// view a type suffix such as " (8bpp/60L)", in the detail view an opacity and screen-tone
// bracket such as " [50% 60L]". The detail line names the blend mode (or the mask kind with the
// layer's depth) and the memory the layer takes, " 9999 kB" or " 10 MB".

#include <cstdint>
#include <string>

namespace kiln {

class CMangaEngine;
class CMangaLayer;

// The name line of the layer at the stack index; empty for an index outside the page.
std::wstring LayerRowName(const CMangaEngine& page, int index, bool detailView);
// The detail line of a layer.
std::wstring LayerRowDetail(const CMangaLayer& layer);
// The memory text of the detail line: " " + KiB + " kB" up to 9999 KiB, else MB with at most one
// decimal.
std::wstring LayerSizeText(int64_t kib);

} // namespace kiln
