#pragma once
// The tool windows' part in the main window's close: each writes its settings folder into the
// in-memory settings file before the settings files reach the disk, and is hidden after. A tool
// window implements it when it is built and registers in TToolWindowConfigs; until then its
// entry stays null and the close skips it.
namespace kiln {

class CToolWindowConfig {
public:
    virtual ~CToolWindowConfig() = default;
    virtual void SaveConfig() = 0;
    virtual void HideWindow() = 0;
};

// The brush window also writes its brush list ("brush.xml") and its brush sizes
// ("brush_size.xml"), after its settings.
class CBrushWindowConfig : public CToolWindowConfig {
public:
    virtual void SaveBrushFile() = 0;
    virtual void SaveBrushSizeFile() = 0;
};

// In the order in which the close writes their settings.
struct TToolWindowConfigs {
    CToolWindowConfig* FormUndo = nullptr;
    CToolWindowConfig* FormNavi = nullptr;
    CToolWindowConfig* FormLayer = nullptr;
    CToolWindowConfig* FormProject = nullptr;
    CToolWindowConfig* FormObject = nullptr;
    CToolWindowConfig* FormObjectText = nullptr;
    CBrushWindowConfig* FormBrush = nullptr;
    CToolWindowConfig* FormBrushControl = nullptr;
    CToolWindowConfig* FormAlign = nullptr;
    CToolWindowConfig* FormControl = nullptr;
    CToolWindowConfig* FormColor = nullptr;
    CToolWindowConfig* FormPalette = nullptr;
    CToolWindowConfig* FormToolbar = nullptr;
    CToolWindowConfig* FormNew = nullptr;
    CToolWindowConfig* FormPSDOption = nullptr;
    CToolWindowConfig* FormProjectWeb = nullptr;
};

} // namespace kiln
