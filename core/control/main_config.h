#pragma once
// The program settings object: the two settings files of the settings folder ("config.xml" and
// "label.xml") in memory, and the options that belong to no tool window (document-window
// placement, files and thumbnails, language, pen tablet, layer-name presets, recent fonts,
// palette labels, the windows the Tab key hides). The main window holds one for the whole run.
// LoadConfig also fills the shared view settings from folder "MainWindow", and SaveConfig writes
// both back into the files in memory; nothing reaches the disk until shut-down saves the files.
#include "core/base/config_file.h"

#include <array>
#include <filesystem>
#include <string>

namespace kiln {

class CMangaSystem;

class CMainConfig {
public:
    static constexpr int kPaletteLabelCount = 6;
    static constexpr int kLayerNameCount = 14;
    static constexpr int kRecentFontCount = 10;
    static constexpr int kMinJpegQuality = 5;
    static constexpr int kMaxJpegQuality = 95;

    // Reads folder "MainWindow" of the config file into this object and into system. uiMag is
    // the user-interface scale that the layer thumbnail size is multiplied by.
    void LoadConfig(CMangaSystem* system, double uiMag);
    // Resets the six palette labels, then reads folder "Palette" of the label file.
    void LoadConfigLabel();
    // Writes the 90 keys that LoadConfig reads, from this object and system, into the config
    // file in memory: a key already there keeps its place, a new one is appended.
    void SaveConfig(const CMangaSystem* system);
    void SaveConfigLabel();

    // WinTab is in use for TabletAPI 0 and 1, the system's pen input for 0 and 2.
    bool WintabEnabled() const { return static_cast<unsigned>(TabletAPI) < 2; }
    bool TabletPCEnabled() const { return TabletAPI == 0 || TabletAPI == 2; }

    // New document windows compute their placement from the main window while this holds; only
    // LoadConfig clears it, when the file has "ChildWidth".
    bool placementDefault = true;
    std::filesystem::path configPath;
    CConfigFile config;
    std::filesystem::path labelPath;
    CConfigFile label;

    // Every value below but the four placement values gets its default from LoadConfig.
    int LastOpenIndex = 0;
    std::wstring LastOpenFile;
    std::wstring LastSaveFile;
    // 0 automatic, 1 Japanese, 2 English, 3 Simplified Chinese.
    int LangIndex = 0;
    int JpegQuality = 0;
    // Interpolation of the free and the mesh transform: 0 nearest, 1 bilinear, 2 bicubic.
    int TransformFilter = 0;
    int MeshFilter = 0;
    // The transform keeps its centre fixed (else the diagonal corner).
    bool TransformCenter = false;
    bool ThumbSave = false;
    bool ThumbFolder = false;
    std::wstring ThumbFolderName;
    int ThumbWidth = 0;
    bool TextSave = false;
    bool AutoBackup = false;
    std::wstring AutoBackupFolderName;
    bool NaviHQ = false;
    bool DisplayFullPath = false;
    bool AutoSave = false;
    // On before any load too, as a config without the key has it.
    bool FontCaution = true;
    // Slots "--", "A" to "E" of the palette panel.
    std::array<std::wstring, kPaletteLabelCount> PaletteLabel;
    // Keys "LayerName1" to "LayerName14".
    std::array<std::wstring, kLayerNameCount> LayerName;
    // Whether the Tab key hides each tool window.
    bool TabNavi = false;
    bool TabLayer = false;
    bool TabObject = false;
    bool TabBrush = false;
    bool TabBrushControl = false;
    bool TabColor = false;
    bool TabPalette = false;
    bool TabToolbar = false;
    bool TabControl = false;
    bool TabAlign = false;
    bool TabProject = false;
    bool TabUndo = false;
    // 0 WinTab and the system's pen input, 1 WinTab only, 2 the system's only.
    int TabletAPI = 0;
    // 0 standard mapping, 1 the primary display.
    int TabletMode = 0;
    // The pen's eraser end: 0 erases with the current brush, 1 switches to the eraser tool.
    int TailMode = 0;
    bool TabletHQ = false;
    // Keys "RecentFont1" to "RecentFont10", most recent first.
    std::array<std::wstring, kRecentFontCount> RecentFont;
    // Where new document windows go.
    int ChildLeft = 0;
    int ChildTop = 0;
    int ChildWidth = 550;
    int ChildHeight = 550;
};

// The folder of the config file that both this object and the main window use.
inline constexpr char kMainWindowFolder[] = "MainWindow";

// The JPEG quality the writers take, 5..95: a stored 0 would save pictures at quality 0.
int MendedJpegQuality(int quality);
// Thumbnails fit a square of this side: one below 1 would be empty.
int MendedThumbWidth(int width);
// Every this many pixel-grid lines one is drawn stronger: below 1 there is no interval.
int MendedGridZoom(int interval);

} // namespace kiln
