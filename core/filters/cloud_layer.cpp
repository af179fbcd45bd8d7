/*
 * Fills a layer with two-coloured noise, keeping the slow work apart from the change itself.
 * CloudActiveLayer picks the pixel store and the matching colour pair by layer type; CloudInto
 * then finds the range, builds the noise, and places it between the two halves of the undo
 * bracket. That order lets a failed build return with neither layer nor history touched.
 */
#include "core/filters/cloud_layer.h"

#include "core/commands/command_frame.h"
#include "core/commands/filter_bracket.h"
#include "core/control/manga_control.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/value_noise.h"

namespace kiln {

namespace {

// The layer's whole store, or the selection's cells moved into the layer.
template <class Tile> CFilterInfo Range(const Tile& image, const CMangaLayer& layer, CMangaSelect* select) {
    CFilterInfo info;
    info.ofsX = layer.OfsX();
    info.ofsY = layer.OfsY();
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    // With no selected cells the mask stays unset and the range is the layer's full size.
    if (!select || select->m_image.AllocatedRect().IsNull()) return info;
    // The info borrows the selection's image, so the selection must outlive it.
    info.mask = &select->m_image;
    info.rect = select->m_image.AllocatedRect();
    // Selection cells lie in page coordinates: one starting at x = 300 on a layer offset by 100
    // starts at 200 in the layer.
    info.rect.x -= info.ofsX;
    info.rect.y -= info.ofsY;
    return info;
}

template <class Tile, class Pixel>
bool CloudInto(CMangaEvent* event, const TCommandTarget& t, Tile& image, Pixel fore, Pixel back,
               const CValueNoiseInfo& settings, TProgressCallback progress) {
    CFilterInfo info = Range(image, *t.layer, t.select);
    info.callback = progress;
    CValueNoise noise;
    if (!noise.Build(info, settings)) return false;
    // Stopping is possible only during Build; past this point a stop could leave the noise half
    // laid.
    DisableCancelProgress();
    // Without its undo record the noise is not laid: the history would not know the change.
    if (!EventFilterBefore(event, "Filter (Cloud)")) return false;
    noise.Place(info, image, fore, back);
    EventFilterAfter(event);
    return true;
}

} // namespace

bool CloudActiveLayer(CMangaEvent* event, const CMangaControl& control, const CValueNoiseInfo& settings,
                      TProgressCallback progress) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return false;
    if (t.layer->type == Layer32bpp)
        return CloudInto(event, t, t.layer->img32, control.Color(), control.ColorBG(), settings, progress);
    if (t.layer->type == Layer8bpp)
        return CloudInto(event, t, t.layer->img8, control.Color8(), control.ColorBG8(), settings, progress);
    return false;
}

} // namespace kiln
