/*
 * Sets up a freshly made document from the new-page request: page, background colour, then an
 * optional comic guide layer at the bottom. The undo history is cleared last, so none of these
 * steps can be undone by the artist.
 */
#include "app/document/new_page.h"

#include "app/i18n/message_tables.h"
#include "core/control/marlet_child.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"

namespace kiln {

namespace {

// The guide layer's name and the guide names of the templates, in the main window's messages.
constexpr int kBackgroundLayerName = 31;
constexpr int kFirstTemplateName = 14;

// The template number picks three things: its name, its sizes by even or odd, and the open form
// from 2 up. Template 3, for example, takes message 17, the doujin sizes and m_open true.
bool AddComicGuide(CMangaEngine& page, int comicTemplate) {
    int index = -1;
    CMangaLayer* layer = page.AddLayerVector(&index, false);
    if (!layer) return false;
    layer->prop.name = MainStr(kBackgroundLayerName);
    CMangaVector* guide = layer->vectors.add();
    if (!guide) return false;
    guide->SetParent(&page);
    guide->SetComic(MainStr(kFirstTemplateName + comicTemplate));
    TComicTemplate& sizes = guide->m_prop.m_comic;
    if (comicTemplate % 2 == 0)
        InitComicTemplatePro(&sizes);
    else
        InitComicTemplateDoujin(&sizes);
    sizes.m_open = comicTemplate >= 2;
    guide->ResizeThumb();
    guide->UpdateThumb();
    // The guide lies under everything drawn; the first layer stays the one drawn on.
    page.layers.insert(0, index);
    page.SetActive(1);
    return true;
}

} // namespace

bool InitializeNewPage(MarletChild& document, const TNewDocument& request) {
    if (!document.Initialize(request.width, request.height, request.layerType, request.dpi)) return false;
    CMangaEngine& page = *document.Page();
    if (request.background) {
        page.checkerBG = false;
        // The top byte is forced to 255, so the background is opaque whatever the request's colour
        // holds there.
        page.bgColor = Bpp32(request.backgroundColor.Word() | 0xFF000000u);
    }
    // A number outside the range, such as -1, gives a page without a guide and is no failure.
    const bool guided = request.comicTemplate >= 0 && request.comicTemplate < kComicTemplateCount;
    if (guided && !AddComicGuide(page, request.comicTemplate)) return false;
    document.Undo()->Clear();
    return true;
}

} // namespace kiln
