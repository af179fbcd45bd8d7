/*
 * Converts blend modes to list rows and back; the conversions must agree that pass-through takes
 * the first row for folders only.
 */
#include "core/panelviews/layer_blend_list.h"

#include "core/base/opacity_percent.h"
#include "core/text/message_catalogue.h"

namespace kiln {

std::vector<std::wstring> BlendListTexts(bool folder) {
    std::vector<std::wstring> texts;
    // Message ids must follow mode order, since each text is found by adding the mode.
    for (int mode = folder ? ModeThrough : ModeNormal; mode <= ModeLuminosity; ++mode)
        texts.push_back(S(TMangaString(MsgModeThrough + mode)));
    return texts;
}

int LayerMode2Index(TLayerType type, TLayerMode mode) {
    return type == LayerFolder ? int(mode) : int(mode) - 1;
}

TLayerMode Index2LayerMode(int index, bool folder) {
    const int mode = folder ? index : index + 1;
    const int first = folder ? ModeThrough : ModeNormal;
    return mode >= first && mode <= ModeLuminosity ? TLayerMode(mode) : ModeNormal;
}

std::string Per(int value) {
    return std::to_string(OpacityPercent(value)) + "%";
}

} // namespace kiln
