#pragma once
// What the main window's menus read when one of them opens, taken in one snapshot: the settings,
// the shell's lists and windows, the program-wide drawing, ruler and tool state, and the active
// document window with its page, view and selection. The menu state (menu_state.h) is computed
// from it alone, so tests hand it snapshots without a window.
#include "app/document/doc_menu_facts.h"
#include "core/control/manga_tool.h"
#include "core/engine/layer_types.h"

#include <string>
#include <string_view>
#include <vector>

class TMainForm;

namespace kiln {

class CDocument;

// The page of the active document window, as the menus read it.
struct TPageMenuFacts {
    std::wstring title;
    // A free (or rotate-and-zoom) or mesh transform is open in the view; which one in doc.
    bool transform = false;
    TDocMenuFacts doc;
    int layerCount = 0;
    // Layers with their selected flag set.
    int selectedLayers = 0;
    // The active layer; the rest of its facts are false without one.
    bool hasLayer = false;
    TLayerType layerType = Layer32bpp;
    bool layerLocked = false;
    int vectorCount = 0;
    // The current selection: some cell holds a tile or a value other than 0; some cell holds a
    // tile; its kind (TSelectType); its outline has segments.
    bool selection = false;
    bool selectionTile = false;
    int selectionKind = 0;
    bool selectionOutline = false;
    bool canTransformLayer = false;
    bool canLayerToSelect = false;
    bool canFillLayer = false;
    bool canClearLayer = false;
    bool checker = false;
    bool onion = false;
    bool cmsCanTransformDisp = false;
    bool cmsEnabled = false;
    bool cmsCanTransformCMYK = false;
    bool cmsSoftProof = false;
};

struct TMenuFacts {
    // Settings.
    int tabletApi = 0;
    int tabletMode = 0;
    bool tabletHQ = false;
    int langIndex = 0;

    // The shell.
    bool projectWindowShown = false;
    bool progressShown = false;
    int recentFolders = 0;
    // The filter the Filter menu repeats, 1..23; 0 none.
    int lastFilter = 0;
    int devViewMode = 0;
    bool debugLogShown = false;
    bool debugLayerId = false;
    bool multiThread = false;
    // Read only for the menus that show them: the clipboard holds a picture, text that parses
    // as XML, the object panel's vector objects.
    bool clipboardImage = false;
    bool clipboardXML = false;
    bool clipboardVector = false;

    // The program-wide drawing, ruler and tool state.
    CMangaTool tool;
    bool selectPenActive = false;
    int selectDisplay = 1;
    bool fitOnOpen = false;
    bool rulerShown = false;
    bool gridShown = false;
    bool pixelGridShown = false;
    bool brushSizeShown = false;
    bool layerPreview = false;
    bool transparentColor = false;
    int brushSnap = 0;
    int shapeSnap = 0;
    bool rulerSetting = false;
    int curvePoints = 0;
    bool curveClosed = false;

    // Panels.
    int pickerType = 0;
    bool paletteLocked = false;
    bool brushPattern = false;

    // The names the document windows show (their captions'), in the Window menu's order, and the
    // active one's index (-1 none).
    std::vector<std::wstring> windowTitles;
    int activeWindow = -1;
    // The active window is neither minimised nor maximised and lies where new ones are placed.
    bool windowNormal = false;
    bool windowAtStoredBounds = false;

    // The active document window; page is read only with one.
    bool document = false;
    TPageMenuFacts page;
};

// The page of a document window as the menus read it.
TPageMenuFacts PageMenuFacts(CDocument& document);
// Only the transform, the layer counts, the active layer and the selection outline: what the
// filter rule reads, without walking the layer's pixels.
TPageMenuFacts LayerMenuFacts(CDocument& document);
// The progress window of a long operation shows.
bool ProgressShown();

// The snapshot for the top menu named menu (its object name, "FileItem"), from the main window.
TMenuFacts GatherMenuFacts(TMainForm& form, std::string_view menu);

} // namespace kiln
