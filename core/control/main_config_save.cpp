// CMainConfig::SaveConfig: the 90 keys of folder "MainWindow" back into the config file in
// memory, in the order a new file lists them. Values are written as they are held, except the
// three whose unusable values the loader mends: they are mended here too, so the file never
// holds what the loader would refuse.
#include "core/control/main_config.h"
#include "core/control/main_config_keys.h"

#include "core/control/manga_system.h"

namespace kiln {

namespace {

// Counterpart of the loader's reader, bound to the same folder. Each kind of value has to be
// written with the method that matches the loader's getter, since a key of another kind is passed
// over on load and its default stays.
class CMainWindowWriter {
public:
    explicit CMainWindowWriter(CConfigFile& file) : m_file(file) {}
    void Num(const char* key, int value) { ConfigSetNum(m_file, kMainWindowFolder, key, value); }
    void Bool(const char* key, bool value) { ConfigSetBool(m_file, kMainWindowFolder, key, value); }
    void Real(const char* key, double value) { ConfigSetReal(m_file, kMainWindowFolder, key, value); }
    // Takes the key as std::string because the numbered lists build theirs at run time; literal
    // keys convert.
    void Str(const std::string& key, const std::wstring& value) {
        ConfigSetStrW(m_file, kMainWindowFolder, key, value);
    }
    void Path(const char* key, const std::wstring& value) {
        ConfigSetPath(m_file, kMainWindowFolder, key, value);
    }

private:
    CConfigFile& m_file;
};

} // namespace

// Changes neither the system nor the members: the mended values go only to the file's keys, so an
// unusable JpegQuality stays in the object until the next load. system must not be null.
void CMainConfig::SaveConfig(const CMangaSystem* system) {
    CMainWindowWriter out(config);
    out.Num("ChildLeft", ChildLeft);
    out.Num("ChildTop", ChildTop);
    // Written on every save, so the next load finds the key and turns placementDefault off.
    out.Num("ChildWidth", ChildWidth);
    out.Num("ChildHeight", ChildHeight);
    const CMangaGrid& grid = system->grid;
    out.Bool("GridShow", grid.shown);
    out.Num("GridZoom", MendedGridZoom(system->gridZoom));
    out.Bool("GridZoomEnabled", system->gridZoomEnabled);
    // Its place before the spacings has no effect on loading, because the loader asks for the unit
    // by name after them.
    out.Num("GridUnit", grid.unit);
    out.Num("GridPixelX", grid.pixelX);
    out.Num("GridPixelY", grid.pixelY);
    out.Real("GridCmX", grid.cmX);
    out.Real("GridCmY", grid.cmY);
    out.Bool("RulerShow", system->rulerShow);
    out.Bool("BrushsizeShow", system->brushSizeShow);
    out.Bool("SkipGrid", system->skipGrid);
    out.Bool("FitZoom", system->fitZoom);
    out.Bool("LayerPreview", system->layerPreview);
    // Splits the mode into its two bits: 3 writes true for both keys, 2 writes false here and true
    // for SelectColor. The loader joins them again.
    out.Bool("SelectAnts", (system->selectDisplay & 1) != 0);
    out.Bool("SelectColor", (system->selectDisplay & 2) != 0);
    out.Num("SelectColorAlpha", system->selectColorAlpha);
    // The colour word goes out as a signed number, so 0xFFFF0000 is stored as -65536. The loader
    // casts it back to the same bits and sets the alpha byte to 255.
    out.Num("SelectColorValue", static_cast<int>(system->selectColor.Word()));
    out.Num("QuickMaskAlpha", system->quickMaskAlpha);
    out.Num("QuickMaskColor", static_cast<int>(system->quickMaskColor.Word()));
    out.Num("LastOpenIndex", LastOpenIndex);
    out.Num("TabletAPI", TabletAPI);
    out.Num("TabletMode", TabletMode);
    out.Num("TailMode", TailMode);
    out.Bool("TabletHQ", TabletHQ);
    out.Num("FrameMarginX", system->frameMarginX);
    out.Num("FrameMarginY", system->frameMarginY);
    out.Num("FrameMarginUnit", system->frameMarginUnit);
    out.Num("LangIndex", LangIndex);
    out.Num("JpegQuality", MendedJpegQuality(JpegQuality));
    // A filter of 0 is written as it is; the change to 2 happens only on load, so the running
    // session keeps its choice.
    out.Num("TransformFilter", TransformFilter);
    out.Num("MeshFilter", MeshFilter);
    out.Bool("TransformCenter", TransformCenter);
    out.Bool("ThumbSave", ThumbSave);
    out.Bool("ThumbFolder", ThumbFolder);
    out.Str("ThumbFolderName", ThumbFolderName);
    out.Num("ThumbWidth", MendedThumbWidth(ThumbWidth));
    out.Bool("TextSave", TextSave);
    out.Bool("AutoBackup", AutoBackup);
    out.Str("AutoBackupFolderName", AutoBackupFolderName);
    out.Bool("NaviHQ", NaviHQ);
    out.Bool("DisplayFullPath", DisplayFullPath);
    out.Bool("AutoSave", AutoSave);
    out.Bool("FontCaution", FontCaution);
    out.Num("ViewRotDeg", system->viewRotDeg);
    out.Bool("ZoomCenter", system->zoomCenter);
    out.Num("DragZoomType", system->dragZoomType);
    out.Num("DragZoomDir", system->dragZoomDir);
    out.Bool("RightSpoit", system->rightSpoit);
    // Paths go through the path setter, not Str, to pair with the loader's Path.
    out.Path("LastOpenFile", LastOpenFile);
    out.Path("LastSaveFile", LastSaveFile);
    for (const TTabKey& tab : kTabKeys) out.Bool(tab.key, this->*tab.flag);
    // Every slot is written, empty ones too, so a name cleared in the session replaces the older
    // one in the file. Index 0 becomes "LayerName1".
    for (int i = 0; i < kLayerNameCount; ++i) out.Str(NumberedKey("LayerName", i), LayerName[i]);
    for (int i = 0; i < kRecentFontCount; ++i) out.Str(NumberedKey("RecentFont", i), RecentFont[i]);
}

} // namespace kiln
