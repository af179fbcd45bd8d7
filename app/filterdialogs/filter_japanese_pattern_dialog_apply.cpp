#include "app/filterdialogs/filter_japanese_pattern_dialog_apply.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog_model.h"
#include "app/filterdialogs/filter_target.h"
#include "core/commands/filter_bracket.h"
#include "core/commands/texture_fill_command.h"
#include "core/control/manga_system.h"
#include "core/control/manga_view_base.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/filter_texture.h"
#include "core/image/mipmap_tile.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"

#include <optional>

namespace kiln {

namespace {

// The wrap-around mipmap of a tile: every level still tiles, so a reduced preview keeps the
// pattern's repeat.
class CTileMipmap {
public:
    explicit CTileMipmap(CImageTile32& tile) {
        m_mipmap.SetLevel0(&tile);
        for (int i = 1; i <= kMipmapLevels; ++i) m_mipmap.m_level[i] = new CImageTile32;
        m_mipmap.Resize();
        for (int i = 0; i < kMipmapLevels; ++i)
            m_mipmap.CreateMipmap(m_mipmap.m_level[i + 1], m_mipmap.m_level[i]);
    }
    ~CTileMipmap() { m_mipmap.FreeMipmap(); }
    CTileMipmap(const CTileMipmap&) = delete;
    CTileMipmap& operator=(const CTileMipmap&) = delete;

    const CImageTile32& Level(int level) const { return *m_mipmap.m_level[level]; }

private:
    CMipmapTileLoop<CImageTile32, kMipmapLevels> m_mipmap;
};

} // namespace

void WagaraFilter(const CFilterTarget& target, const CWagaraDialogModel& model) {
    CDocument& document = target.Document();
    // The pattern is laid aside and the two steps recorded only once it is whole: Cancel leaves
    // everything as it was.
    BeforeProgress(true);
    CImageTile32 tile;
    if (model.Generate(tile)) {
        // Every field neutral: one texel a pixel from the layer's origin, repeating, composited
        // over the layer; the command sets the mask origin to the layer's offset. The filter's own
        // step goes first, and without it the fill does not happen: the history keeps its pairs.
        CFilterTextureInfo settings;
        settings.callback = MangaCallback();
        const auto filterStep = [&] { return document.Run(EventFilterBefore, "Filter (Japanese Pattern)"); };
        if (document.Run(EventFillTexture, &tile, nullptr, nullptr, &settings, filterStep))
            document.Run(EventFilterAfter);
    }
    AfterProgress();
}

void WagaraPreview(const CFilterTarget& target, const CWagaraDialogModel& model) {
    CDocument& document = target.Document();
    CMangaViewFilter& view = document.ViewFilter();
    view.WorkUpdate(32);
    const NRECT rect = view.ShownClientFilter();
    CMangaEngine& page = document.Page();
    const CMangaLayer* layer = page.ActiveLayer();
    const CMangaSelect* select = page.ActiveSelect();
    int level = 0;
    double scale = 1.0;
    CImageTile32 tile;
    if (layer && (layer->type == Layer32bpp || layer->type == Layer8bpp) &&
        WagaraPreviewLevel(document.View().Zoom(), &level, &scale) && model.Generate(tile)) {
        std::optional<CTileMipmap> mipmap;
        if (level > 0) mipmap.emplace(tile);
        const CImageTile32& texture = mipmap ? mipmap->Level(level) : tile;
        CFilterTextureInfo settings;
        view.MaskOfs(&settings.maskX, &settings.maskY);
        const CImageTile8* mask = select && SelectLimits(select->m_image) ? view.PreviewMask() : nullptr;
        FilterTexture32(layer->type == Layer32bpp ? &view.work32 : nullptr,
                        layer->type == Layer8bpp ? &view.work8 : nullptr, nullptr, rect, mask, texture,
                        tile.Width() * scale, tile.Height() * scale, settings,
                        document.Settings() ? document.Settings()->dither.get() : nullptr);
    }
    document.UpdateViewDirty();
}

} // namespace kiln
