/*
 * Holds the web export's choices while the dialog edits them. The sizes are kept as text, so a
 * half-typed entry survives, and are read as numbers for coupling, saving and export. Prepare
 * resets depth, format and page range from the project but leaves the sizes and the aspect switch
 * alone.
 */
#include "app/projects/project_web_model.h"

#include "app/widgets/number_field.h"
#include "core/base/config_file.h"
#include "core/project/manga_project_view.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr char kWebConfigFolder[] = "ProjectWebWindow";

bool Side(const std::wstring& text, int* side) {
    if (!ReadInteger(text, side)) return false;
    *side = std::clamp(*side, 1, CProjectWebModel::kMaxSide);
    return true;
}

} // namespace

void CProjectWebModel::ReadConfig(CConfigFile& config) {
    int value = 0;
    if (ConfigGetNum(config, kWebConfigFolder, "ExportWidth", value)) widthText = std::to_wstring(value);
    if (ConfigGetNum(config, kWebConfigFolder, "ExportHeight", value)) heightText = std::to_wstring(value);
    ConfigGetBool(config, kWebConfigFolder, "ExportSquare", aspect);
}

void CProjectWebModel::SaveConfig(CConfigFile& config) const {
    int width = 0, height = 0;
    if (ReadInteger(widthText, &width) && ReadInteger(heightText, &height)) {
        ConfigSetNum(config, kWebConfigFolder, "ExportWidth", width);
        ConfigSetNum(config, kWebConfigFolder, "ExportHeight", height);
    }
    ConfigSetBool(config, kWebConfigFolder, "ExportSquare", aspect);
}

// Unreadable text leaves both sides as they are. Above the limit the edited text is itself
// rewritten, so 6000 with keep on puts 5000 in both.
void CProjectWebModel::Follow(std::wstring& changed, std::wstring& other, bool keep) {
    int value = 0;
    if (!ReadInteger(changed, &value)) return;
    if (value > kMaxSide) changed = std::to_wstring(kMaxSide);
    if (keep) other = changed;
}

void CProjectWebModel::WidthChanged(const std::wstring& text) {
    widthText = text;
    Follow(widthText, heightText, aspect);
}

void CProjectWebModel::HeightChanged(const std::wstring& text) {
    heightText = text;
    Follow(heightText, widthText, aspect);
}

void CProjectWebModel::AspectChanged(bool on) {
    aspect = on;
    int value = 0;
    if (on && ReadInteger(widthText, &value)) heightText = std::to_wstring(value);
}

void CProjectWebModel::FormatSelected(int index) {
    formatIndex = index;
    // A JPEG is always in colour.
    bppEnabled = index != FormatJPEG;
    if (!bppEnabled) bppIndex = 0;
}

void CProjectWebModel::Prepare(const CMangaProjectView& project) {
    nombreEnabled = project.nombre;
    // Set before FormatSelected, which forces the depth to 0 only for JPEG and so keeps this grey.
    bppIndex = 1;
    FormatSelected(FormatPNG);
    rangeMin = rangeBegin = project.begin;
    // An empty project counts as one page, so the range never ends before it begins: begin 3 gives
    // 3..3 with no pages and 3..6 with four.
    rangeMax = rangeEnd = project.begin + std::max(project.Count(), 1) - 1;
}

bool CProjectWebModel::ExportSize(int* width, int* height) const {
    return Side(widthText, width) && Side(heightText, height);
}

} // namespace kiln
