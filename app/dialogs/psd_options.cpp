/*
 * Keeps the state of the PSD option controls and turns it into the choice the writer gets. One of
 * the two Prepare methods has to run before a showing: for a page it stores the page's colour use,
 * which UpdateControl then follows; for a project it clears it, which turns UpdateControl off.
 */
#include "app/dialogs/psd_options.h"

#include "core/base/config_file.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr char kPsdOptionFolder[] = "PSDOptionWindow";
constexpr char kCombineKey[] = "LayerCombine";

} // namespace

void CPSDOptions::LoadConfig(CConfigFile& config) {
    ConfigGetBool(config, kPsdOptionFolder, kCombineKey, combine.checked);
}

void CPSDOptions::SaveConfig(CConfigFile& config) const {
    ConfigSetBool(config, kPsdOptionFolder, kCombineKey, combine.checked);
}

void CPSDOptions::UpdateControl() {
    if (!m_page) return;
    depthEnabled = combine.checked;
    ignoreText.enabled = combine.checked;
    if (combine.checked) {
        const int index = DepthIndexFor(m_page->usedColor);
        // An index of -1, for a depth other than 8 or 32, leaves the earlier choice in place.
        if (index >= 0) depthIndex = index;
    }
    halftone.enabled = m_page->halftone;
}

void CPSDOptions::SetCombine(bool on) {
    combine.checked = on;
    UpdateControl();
}

void CPSDOptions::EnableRange(bool on) {
    rangeEnabled = on;
}

void CPSDOptions::PrepareForPage(const TPageColorUse& page) {
    m_page = page;
    EnableRange(false);
    color.enabled = page.coloredLayer;
    combine.enabled = page.layerCount != 1;
    UpdateControl();
}

void CPSDOptions::PrepareForProject(int first, int last) {
    // With no page stored, a later SetCombine changes only the tick and leaves the fixed 8-bit
    // depth alone.
    m_page.reset();
    EnableRange(true);
    rangeMin = first;
    // Keeps the range valid for the clamps in Choice, which need a minimum no greater than the
    // maximum: 5 and 3 give 5 to 5.
    rangeMax = std::max(first, last);
    begin = rangeMin;
    end = rangeMax;
    depthEnabled = true;
    depthIndex = 1;
    combine = {true, false};
    color = {true, true};
    halftone.enabled = true;
}

TPSDOptionChoice CPSDOptions::Choice() const {
    TPSDOptionChoice choice;
    choice.compress = compress.checked;
    choice.forceBlackWhite = color.checked;
    choice.ignoreHalftone = halftone.checked;
    choice.combine = combine.checked;
    choice.ignoreText = ignoreText.checked;
    choice.depth = depthIndex == 1 ? 8 : 32;
    choice.begin = std::clamp(begin, rangeMin, rangeMax);
    choice.end = std::clamp(end, rangeMin, rangeMax);
    return choice;
}

} // namespace kiln
