// CMainConfig::LoadConfig: folder "MainWindow" of the config file into the settings object and
// the shared view settings. Each default is in place before its key is read; a key replaces it
// only when present with the expected kind.
#include "core/control/main_config.h"
#include "core/control/main_config_keys.h"

#include "core/control/manga_system.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

namespace {

// Binds the file and the folder once, so the loader names only keys. Each getter's bool tells
// whether the key was taken; on false the caller's variable keeps what it held, which is what
// makes presetting a default work.
class CMainWindowReader {
public:
    explicit CMainWindowReader(CConfigFile& file) : m_file(file) {}
    bool Num(const char* key, int& value) { return ConfigGetNum(m_file, kMainWindowFolder, key, value); }
    bool Bool(const char* key, bool& value) { return ConfigGetBool(m_file, kMainWindowFolder, key, value); }
    bool Real(const char* key, double& value) { return ConfigGetReal(m_file, kMainWindowFolder, key, value); }
    bool Str(const std::string& key, std::wstring& value) {
        return ConfigGetStrW(m_file, kMainWindowFolder, key, value);
    }
    bool Path(const char* key, std::wstring& value) {
        return ConfigGetPath(m_file, kMainWindowFolder, key, value);
    }
    // A num key with its default.
    int NumOr(const char* key, int defaultValue) {
        // The by-value parameter doubles as the output variable: a present key overwrites it, an
        // absent one leaves the default to be returned. The bool result is dropped, so callers
        // that must know whether the key was there use Num instead.
        Num(key, defaultValue);
        return defaultValue;
    }
    bool BoolOr(const char* key, bool defaultValue) {
        Bool(key, defaultValue);
        return defaultValue;
    }

private:
    CConfigFile& m_file;
};

// An ARGB word as read, made opaque.
TBpp32 OpaqueColor(int word) {
    // The file holds the word as a signed number. The OR forces the top byte to 255 and keeps the
    // rest: 0x00204060 becomes 0xFF204060.
    return Bpp32(static_cast<uint32_t>(word) | 0xFF000000u);
}

// Each axis has its own key but the setters take both, so each call passes the other axis as the
// grid holds it now. With only GridPixelY present, pixelX stays unchanged. GridUnit must stay the
// last read, after all four spacings.
void LoadGrid(CMainWindowReader& in, CMangaGrid& grid) {
    int pixelX = grid.pixelX;
    if (in.Num("GridPixelX", pixelX)) grid.SetPixelStep(pixelX, grid.pixelY);
    int pixelY = grid.pixelY;
    if (in.Num("GridPixelY", pixelY)) grid.SetPixelStep(grid.pixelX, pixelY);
    double cmX = grid.cmX;
    if (in.Real("GridCmX", cmX)) grid.SetCmStep(cmX, grid.cmY);
    double cmY = grid.cmY;
    if (in.Real("GridCmY", cmY)) grid.SetCmStep(grid.cmX, cmY);
    // The unit the file names wins over the one the spacings left.
    in.Num("GridUnit", grid.unit);
}

// Packs two flags into one mode: bit 1 for the ants, bit 2 for the colour, so both on gives 3.
// Absent keys count as on, so a file without either key sets 3 whatever the mode was before.
void LoadSelectionDisplay(CMainWindowReader& in, CMangaSystem& system) {
    const bool ants = in.BoolOr("SelectAnts", true);
    const bool color = in.BoolOr("SelectColor", true);
    // Both off is never written by the program; the mode then stays as it was.
    if (ants || color) system.selectDisplay = (ants ? 1 : 0) | (color ? 2 : 0);
    system.selectColorAlpha = static_cast<uint8_t>(in.NumOr("SelectColorAlpha", system.selectColorAlpha));
    system.selectColor =
        OpaqueColor(in.NumOr("SelectColorValue", static_cast<int>(system.selectColor.Word())));
    system.quickMaskAlpha = static_cast<uint8_t>(in.NumOr("QuickMaskAlpha", system.quickMaskAlpha));
    system.quickMaskColor =
        OpaqueColor(in.NumOr("QuickMaskColor", static_cast<int>(system.quickMaskColor.Word())));
}

// Nearest neighbour is not kept across a restart.
int BicubicForNearest(int filter) {
    return filter == 0 ? 2 : filter;
}

} // namespace

// The config member must already hold the file's content, and system must not be null, since it is
// used unchecked. Keys are looked up by name, so the order of reads matters only where one step
// builds on another.
void CMainConfig::LoadConfig(CMangaSystem* system, double uiMag) {
    CMainWindowReader in(config);

    ChildLeft = in.NumOr("ChildLeft", 0);
    ChildTop = in.NumOr("ChildTop", 0);
    ChildWidth = 550;
    // Read through Num because its presence matters: a stored width is the sign that a window
    // placement was saved, and placementDefault is then turned off. Nothing here turns it on.
    if (in.Num("ChildWidth", ChildWidth)) placementDefault = false;
    ChildHeight = in.NumOr("ChildHeight", 550);

    // Reads without a preset, like this one, keep the value the system already has when the key is
    // absent.
    in.Bool("RulerShow", system->rulerShow);
    in.Bool("BrushsizeShow", system->brushSizeShow);
    in.Bool("SkipGrid", system->skipGrid);
    in.Bool("LayerPreview", system->layerPreview);
    // Scales the size held now, not one from the file, and drops the fraction: 33 at a uiMag of
    // 1.5 asks for 49. A second load would start from the size the first one set.
    system->SetLayerThumb(static_cast<int>(system->LayerThumb() * uiMag));
    system->fitZoom = in.BoolOr("FitZoom", true);
    system->gridZoom = MendedGridZoom(in.NumOr("GridZoom", system->gridZoom));
    in.Bool("GridZoomEnabled", system->gridZoomEnabled);
    system->grid.shown = in.BoolOr("GridShow", false);
    LoadGrid(in, system->grid);
    LoadSelectionDisplay(in, *system);

    LastOpenIndex = in.NumOr("LastOpenIndex", 0);
    // Cleared first so that an absent key gives an empty path, not the one from before the load.
    LastOpenFile.clear();
    in.Path("LastOpenFile", LastOpenFile);
    LastSaveFile.clear();
    in.Path("LastSaveFile", LastSaveFile);
    LangIndex = in.NumOr("LangIndex", 0);
    JpegQuality = MendedJpegQuality(in.NumOr("JpegQuality", 80));
    TransformFilter = in.NumOr("TransformFilter", 2);
    MeshFilter = in.NumOr("MeshFilter", 2);
    TransformCenter = in.BoolOr("TransformCenter", true);
    // Must follow the reads: a stored 0 becomes 2, while other numbers pass unchanged.
    TransformFilter = BicubicForNearest(TransformFilter);
    MeshFilter = BicubicForNearest(MeshFilter);
    ThumbSave = in.BoolOr("ThumbSave", false);
    ThumbFolder = in.BoolOr("ThumbFolder", true);
    ThumbFolderName = L"_thumb_";
    in.Str("ThumbFolderName", ThumbFolderName);
    ThumbWidth = MendedThumbWidth(in.NumOr("ThumbWidth", 256));
    TextSave = in.BoolOr("TextSave", false);
    AutoBackup = in.BoolOr("AutoBackup", false);
    AutoBackupFolderName = L"_backup_";
    in.Str("AutoBackupFolderName", AutoBackupFolderName);
    for (int i = 0; i < kLayerNameCount; ++i) {
        LayerName[i] = L"Undefined " + std::to_wstring(i + 1);
        in.Str(NumberedKey("LayerName", i), LayerName[i]);
    }
    // No default: an absent entry stays as it is.
    for (int i = 0; i < kRecentFontCount; ++i) in.Str(NumberedKey("RecentFont", i), RecentFont[i]);
    // Out-of-range numbers go to the nearest end: 7 loads as 2, and -1 as 0.
    TabletAPI = std::clamp(in.NumOr("TabletAPI", 0), 0, 2);
    TabletMode = std::clamp(in.NumOr("TabletMode", 0), 0, 1);
    TailMode = in.NumOr("TailMode", 0);
    TabletHQ = in.BoolOr("TabletHQ", true);
    in.Num("FrameMarginX", system->frameMarginX);
    in.Num("FrameMarginY", system->frameMarginY);
    in.Num("FrameMarginUnit", system->frameMarginUnit);
    NaviHQ = in.BoolOr("NaviHQ", true);
    DisplayFullPath = in.BoolOr("DisplayFullPath", false);
    AutoSave = in.BoolOr("AutoSave", true);
    FontCaution = in.BoolOr("FontCaution", true);
    in.Num("ViewRotDeg", system->viewRotDeg);
    in.Bool("ZoomCenter", system->zoomCenter);
    const int dragZoomType = in.NumOr("DragZoomType", 1);
    // An unknown type falls back to 1, an unknown direction to 0; a stored 5 in both gives type 1
    // and direction 0.
    system->dragZoomType = dragZoomType == 0 || dragZoomType == 1 ? dragZoomType : 1;
    system->dragZoomDir = in.NumOr("DragZoomDir", 0) == 1 ? 1 : 0;
    system->rightSpoit = in.BoolOr("RightSpoit", false);
    // Each row pairs a key with a pointer to a member, so a flag added to the table is both loaded
    // and saved.
    for (const TTabKey& tab : kTabKeys) this->*tab.flag = in.BoolOr(tab.key, true);
}

} // namespace kiln
