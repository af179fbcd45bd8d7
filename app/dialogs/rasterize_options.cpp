/*
 * Keeps the state of the rasterize option controls and the last valid fit size. The size is edited
 * as text and read back by ReadSize, both when it is saved and when the choice is made, and the
 * stored numbers stand in when the text cannot be read.
 */
#include "app/dialogs/rasterize_options.h"

#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/base/text_convert.h"

namespace kiln {

namespace {

constexpr char kRasterizeOptionFolder[] = "RasterizeOption";

} // namespace

void CRasterizeOptions::LoadConfig(CConfigFile& config) {
    ConfigGetNum(config, kRasterizeOptionFolder, "Width", m_storedWidth);
    ConfigGetNum(config, kRasterizeOptionFolder, "Height", m_storedHeight);
    widthText = std::to_wstring(m_storedWidth);
    heightText = std::to_wstring(m_storedHeight);
}

bool CRasterizeOptions::ReadSize(int* width, int* height) const {
    // The height is not parsed once the width has failed, so after a false result the outputs may
    // be half filled and must not be used.
    return ParseInt(unicode_to_utf8(widthText), *width) && ParseInt(unicode_to_utf8(heightText), *height);
}

void CRasterizeOptions::SaveConfig(CConfigFile& config) {
    int width = 0, height = 0;
    if (!ReadSize(&width, &height)) return;
    // The stored pair changes only after both texts have been read, so it never mixes a new width
    // with an old height.
    m_storedWidth = width;
    m_storedHeight = height;
    ConfigSetNum(config, kRasterizeOptionFolder, "Width", width);
    ConfigSetNum(config, kRasterizeOptionFolder, "Height", height);
}

void CRasterizeOptions::PrepareForPage(const TPageColorUse& page) {
    depthEnabled = true;
    if (const int index = DepthIndexFor(page.usedColor); index >= 0) depthIndex = index;
    halftone.enabled = page.halftone;
    color.enabled = page.coloredLayer;
}

void CRasterizeOptions::PrepareForPrint() {
    depthEnabled = false;
    depthIndex = 1;
    halftone.enabled = true;
}

TRasterizeChoice CRasterizeOptions::Choice() const {
    TRasterizeChoice choice;
    choice.depth = depthIndex == 1 ? 8 : 32;
    choice.forceBlackWhite = color.checked;
    choice.ignoreHalftone = halftone.checked;
    choice.resize = resize.checked;
    // Both numbers are replaced, since the width may already have been read: "800" and "abc" with
    // 512 x 512 stored give 512 x 512.
    if (!ReadSize(&choice.width, &choice.height)) {
        choice.width = m_storedWidth;
        choice.height = m_storedHeight;
    }
    return choice;
}

} // namespace kiln
