/*
 * Builds the name and detail strings of a layer row from the layer's current settings.
 * LayerRowName appends its parts in a fixed order: name or debug ids, mask tag, material count,
 * then the bracket or suffix of the chosen view. LayerRowDetail puts the mode or mask text before
 * the memory size. The helpers keep no state, and the optional parts come back as empty strings
 * when they do not apply, so callers append them without testing.
 */
#include "core/panelviews/layer_row_text.h"

#include "core/base/number_text.h"
#include "core/base/opacity_percent.h"
#include "core/control/ui_values.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/text/message_catalogue.h"

namespace kiln {

namespace {

std::wstring Num(int64_t value) {
    return std::to_wstring(value);
}

// "[index] id:.. pid:.. fi:.. cbi:..", led by "* " for an edited layer and "H" for one whose
// histograms wait for an update.
std::wstring DebugName(const CMangaEngine& page, int index) {
    // The layer is dereferenced unchecked: LayerRowName calls this after its own null test.
    const CMangaLayer& layer = *page.LayerAt(index);
    bool found = false;
    std::wstring text = L"[" + Num(index) + L"] id:" + Num(layer.id) + L" pid:" + Num(layer.parentId) +
                        L" fi:" + Num(page.FolderIndex(index)) + L" cbi:" +
                        Num(page.ClipBaseIndex(index, &found));
    if (layer.IsEdited()) text = L"* " + text;
    if (layer.NeedHistUpdate()) text = L"H" + text;
    return text;
}

bool IsStencil(const CMangaLayer& layer) {
    return layer.prop.maskingType == 1;
}

bool Toned8(const CMangaLayer& layer) {
    return layer.type == Layer8bpp && layer.prop.halftoneType != HalftoneNone;
}

// A mask or stencil is named as such instead of by its depth, so the masking test comes before the
// type.
std::wstring TypeSuffix(const CMangaLayer& layer) {
    if (layer.prop.masking) return IsStencil(layer) ? L" (Stencil)" : L" (Mask)";
    switch (layer.type) {
    case Layer32bpp:
        return L" (32bpp)";
    case Layer8bpp:
        return Toned8(layer) ? L" (8bpp/" + Num(layer.prop.halftoneLine) + L"L)" : L" (8bpp)";
    case Layer1bpp:
        return L" (1bpp)";
    case LayerVector:
        return L" (Vector)";
    default:
        return L"";
    }
}

// At 50% with a 60-line tone this gives " [50% 60L]", with the tone alone " [60L]", and at 100%
// without a tone nothing.
std::wstring DetailBracket(const CMangaLayer& layer) {
    const int percent = OpacityPercent(layer.prop.alpha);
    std::wstring opacity = percent == 100 ? L"" : Num(percent) + L"%";
    std::wstring tone = Toned8(layer) ? Num(layer.prop.halftoneLine) + L"L" : L"";
    if (!opacity.empty() && !tone.empty()) tone = L" " + tone;
    return opacity.empty() && tone.empty() ? L"" : L" [" + opacity + tone + L"]";
}

std::wstring MaskDepthTag(TLayerType type) {
    switch (type) {
    case Layer32bpp:
    case LayerText:
        return L"32:";
    case Layer8bpp:
        return L"8:";
    case Layer1bpp:
        return L"1:";
    case LayerVector:
        return L"V:";
    default:
        return L"";
    }
}

} // namespace

std::wstring LayerRowName(const CMangaEngine& page, int index, bool detailView) {
    const CMangaLayer* layer = page.LayerAt(index);
    if (!layer) return L"";
    std::wstring text = DebugLayerID() ? DebugName(page, index) : layer->prop.name;
    if (layer->prop.masking) text += L" [" + S(IsStencil(*layer) ? MsgStencil : MsgMask) + L"]";
    if (layer->materials.Exists()) text += L" @" + Num(layer->materials.materials.count());
    text += detailView ? DetailBracket(*layer) : TypeSuffix(*layer);
    return text;
}

// 9999 gives " 9999 kB", while 12345 is divided by 1000 and gives " 12.3 MB".
std::wstring LayerSizeText(int64_t kib) {
    if (kib <= 9999) return L" " + Num(kib) + L" kB";
    return L" " + DoubleToStringN(double(kib) / 1000.0, 1) + L" MB";
}

std::wstring LayerRowDetail(const CMangaLayer& layer) {
    std::wstring text;
    // The message id is MsgModeThrough plus the mode's number, so the mode messages must keep the
    // order of the blend modes; a mode outside the range adds no text.
    if (layer.prop.masking)
        text = S(IsStencil(layer) ? MsgModeStencil : MsgModeMask) + MaskDepthTag(layer.type);
    else if (layer.prop.mode >= ModeThrough && layer.prop.mode <= ModeLuminosity)
        text = S(TMangaString(int(MsgModeThrough) + int(layer.prop.mode)));
    if (layer.TypeBitmap()) text += LayerSizeText(layer.SizeView());
    return text;
}

} // namespace kiln
