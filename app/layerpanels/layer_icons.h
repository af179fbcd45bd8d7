#pragma once
// The pictures the layer list draws in its rows, read once from the program's resources: the
// seven layer kinds, the two link pins, the draft, lock and clipping marks (pure blue where they
// are transparent, as the list expects), the two folders and the property gear (alpha
// pictures; the gear grey). Handed to the list view, which keeps pointers to some of them.
#include "core/image/image32.h"
#include "core/panelviews/manga_view_layer.h"

#include <array>

namespace kiln {

class TFormResource;

struct TLayerIcons {
    std::array<CImage32, CMangaViewLayer::kLayerIcons> kinds;
    std::array<CImage32, CMangaViewLayer::kPinIcons> pins;
    CImage32 draft, lock, clip;
    std::array<CImage32, CMangaViewLayer::kFolderIcons> folders;
    CImage32 gear;

    // Draws them; the gear comes from the tool windows' picture store.
    explicit TLayerIcons(const TFormResource& pictures);
    void HandTo(CMangaViewLayer& view) const;
};

} // namespace kiln
