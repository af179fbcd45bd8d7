// CNewDocumentModel: the last choices kept in the settings folder "NewWindow" and the recent
// sizes kept in "style.xml".
#include "app/dialogs/new_document_model.h"

#include "core/base/config_file.h"
#include "core/base/numeric.h"
#include "core/base/path_text.h"
#include "core/engine/manga_core.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr char kNewDocumentFolder[] = "NewWindow";

// Replaces a bad value instead of clamping it to the nearest end: a stored layer index of 7, where
// the last is 3, becomes the fallback 2 and not 3.
int InRange(int value, int last, int fallback) {
    return value >= 0 && value <= last ? value : fallback;
}

} // namespace

// Each local starts at its default before the reads, so a missing key leaves that default
// standing. Units, size and colour pass through locals because they are checked or converted
// before they reach the members.
void CNewDocumentModel::FormCreate(CConfigFile& config, const std::filesystem::path& stylePath) {
    int storedUnitX = 0, storedUnitY = 0, width = 2000, height = 2000, dpi = CMangaCore::kDefaultDpi;
    int red = 255, green = 255, blue = 255;
    std::wstring rgb, cmyk;
    ConfigGetNum(config, kNewDocumentFolder, "UnitX", storedUnitX);
    ConfigGetNum(config, kNewDocumentFolder, "UnitY", storedUnitY);
    ConfigGetNum(config, kNewDocumentFolder, "Width", width);
    ConfigGetNum(config, kNewDocumentFolder, "Height", height);
    if (ConfigGetNum(config, kNewDocumentFolder, "Dpi", dpi)) dpiText = std::to_wstring(dpi);
    ConfigGetNum(config, kNewDocumentFolder, "Layer", layerIndex);
    ConfigGetNum(config, kNewDocumentFolder, "Alpha", alphaIndex);
    ConfigGetNum(config, kNewDocumentFolder, "ColorR", red);
    ConfigGetNum(config, kNewDocumentFolder, "ColorG", green);
    ConfigGetNum(config, kNewDocumentFolder, "ColorB", blue);
    ConfigGetPath(config, kNewDocumentFolder, "RGBProfile", rgb);
    ConfigGetPath(config, kNewDocumentFolder, "CMYKProfile", cmyk);
    // Values the lists cannot show fall back to their defaults.
    layerIndex = InRange(layerIndex, kLayerItems - 1, 2);
    alphaIndex = InRange(alphaIndex, kAlphaColor, 0);
    // A damaged file's 300 is full, not 44.
    const auto part = [](int value) { return uint8_t(std::clamp(value, 0, 255)); };
    // The channels are given blue first, as TBpp32 lays them out. Opacity is fixed at 255 because
    // only the three colours are kept in the settings.
    background = TBpp32{part(blue), part(green), part(red), 255};
    rgbProfile = WidePath(rgb);
    cmykProfile = WidePath(cmyk);

    // m_size takes its units and lengths together with a resolution, so without a readable one all
    // four calls are skipped and it stays as it was.
    if (Dpi(&dpi)) {
        m_size.SetUnitX(InRange(storedUnitX, CUnitSizeManager::UnitInch, 0), dpi);
        m_size.SetUnitY(InRange(storedUnitY, CUnitSizeManager::UnitInch, 0), dpi);
        m_size.SetX(double(width), dpi);
        m_size.SetY(double(height), dpi);
    }
    std::error_code ec;
    // The error code keeps a failed check from throwing; it then counts as no file, and
    // UpdateStyle runs with whatever m_styles already holds.
    if (std::filesystem::exists(stylePath, ec)) m_styles.Open(stylePath);
    UpdateStyle();
}

// The result tells only whether the presets were written. Width and height are stored as whole
// numbers, so a fraction is lost: 2480.6 is kept as 2480.
bool CNewDocumentModel::SaveConfig(CConfigFile& config, const std::filesystem::path& stylePath) const {
    ConfigSetNum(config, kNewDocumentFolder, "UnitX", m_size.UnitX());
    ConfigSetNum(config, kNewDocumentFolder, "UnitY", m_size.UnitY());
    ConfigSetNum(config, kNewDocumentFolder, "Width", TruncToInt(m_size.Width()));
    ConfigSetNum(config, kNewDocumentFolder, "Height", TruncToInt(m_size.Height()));
    // A resolution that is no number is not remembered; the others still are.
    if (int dpi = 0; Dpi(&dpi)) ConfigSetNum(config, kNewDocumentFolder, "Dpi", dpi);
    ConfigSetNum(config, kNewDocumentFolder, "Layer", layerIndex);
    ConfigSetNum(config, kNewDocumentFolder, "Alpha", alphaIndex);
    ConfigSetNum(config, kNewDocumentFolder, "ColorR", background.r);
    ConfigSetNum(config, kNewDocumentFolder, "ColorG", background.g);
    ConfigSetNum(config, kNewDocumentFolder, "ColorB", background.b);
    ConfigSetPath(config, kNewDocumentFolder, "RGBProfile", PathText(rgbProfile));
    ConfigSetPath(config, kNewDocumentFolder, "CMYKProfile", PathText(cmykProfile));
    return m_styles.Save(stylePath);
}

} // namespace kiln
