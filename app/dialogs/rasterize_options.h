#pragma once
// How a page is composited into one raster image: the depth, layer colours, screen tones and a
// size to fit the result into. The rasterize commands prepare it from the page, the project
// print from nothing but its fixed grey depth. The fit size is remembered in the settings
// ("RasterizeOption", "Width" and "Height") every time the dialog closes, Cancel included.
#include "app/dialogs/option_check.h"
#include "app/dialogs/page_color_use.h"

#include <string>

namespace kiln {

class CConfigFile;

struct TRasterizeChoice {
    // 32 or 8.
    int depth = 32;
    bool forceBlackWhite = false;
    bool ignoreHalftone = false;
    bool resize = false;
    int width = 512;
    int height = 512;
};

class CRasterizeOptions {
public:
    // A missing key keeps 512.
    void LoadConfig(CConfigFile& config);
    // Writes both sizes, or neither when either text is not an integer; the dialog calls it
    // whenever it closes.
    void SaveConfig(CConfigFile& config);

    // The size group follows "Resize after Rasterizing".
    bool SizeEnabled() const { return resize.checked; }

    // For the rasterize commands: the depth preselected from the page, the halftone and colour
    // boxes enabled only for pages that have such layers.
    void PrepareForPage(const TPageColorUse& page);
    // For printing a project: grey only, screen tones may be ignored.
    void PrepareForPrint();

    // The choice after OK; a size that is not an integer keeps the last stored one.
    TRasterizeChoice Choice() const;

    int depthIndex = 0;
    bool depthEnabled = true;
    TOptionCheck color;
    TOptionCheck halftone;
    TOptionCheck resize;
    std::wstring widthText = L"512";
    std::wstring heightText = L"512";

private:
    bool ReadSize(int* width, int* height) const;

    int m_storedWidth = 512;
    int m_storedHeight = 512;
};

} // namespace kiln
