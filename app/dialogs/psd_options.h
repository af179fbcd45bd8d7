#pragma once
// How a page is written as PSD: merged or layered, the depth of a merged file, PackBits
// compression, layer colours, screen tones and text objects, and for projects the range of
// pages. The document window prepares it from the page it saves, the project export from the
// project's page numbers. "Merge All Layers" is remembered in the settings ("PSDOptionWindow",
// "LayerCombine").
#include "app/dialogs/option_check.h"
#include "app/dialogs/page_color_use.h"
#include "app/document/save_option_dialogs.h"

#include <optional>

namespace kiln {

class CConfigFile;

class CPSDOptions {
public:
    // A missing key keeps the box ticked.
    void LoadConfig(CConfigFile& config);
    void SaveConfig(CConfigFile& config) const;

    // With no page, nothing. Ticked "Merge All Layers" enables the depth list and "Ignore Text
    // Object" and preselects the depth the page needs; unticked greys them out. "Ignore
    // Halftone" is enabled only for a page with screen tones.
    void UpdateControl();
    // The merge box ticked or unticked by the user.
    void SetCombine(bool on);
    // Enables or greys out the page range.
    void EnableRange(bool on);

    // For one page saved as PSD: no range; the layer-colour box only for coloured layers; the
    // merge box greyed out (its tick kept) for a page of exactly one layer; UpdateControl.
    void PrepareForPage(const TPageColorUse& page);
    // For a project's export: the range first..last, 8 bits, merged, layer colours forced.
    void PrepareForProject(int first, int last);

    TPSDOptionChoice Choice() const;

    TOptionCheck compress{true, true};
    TOptionCheck combine{true, true};
    TOptionCheck color;
    TOptionCheck halftone;
    TOptionCheck ignoreText;
    bool depthEnabled = true;
    int depthIndex = 0;
    bool rangeEnabled = true;
    int rangeMin = 1;
    int rangeMax = 1;
    int begin = 1;
    int end = 1;

private:
    std::optional<TPageColorUse> m_page;
};

} // namespace kiln
