/*
 * Works out, for one top menu at a time, which entries are enabled, checked, shown and captioned,
 * reading the page and program only through the facts it is handed. MenuState finds the menu's row
 * in kMenus and runs its rule function, which writes into a map keyed by object name. Many rules
 * first write one value for a whole group and then overwrite single entries, so the order of
 * writes inside a rule matters. Naming an entry creates it in the map, and a field that no rule
 * writes stays unset. Captions come from the message table and the menu table in the interface
 * language.
 */
#include "app/mainwindow/menus/menu_state.h"

#include "app/document/doc_paths.h"
#include "app/document/doc_save.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/menus/filter_codes.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "core/text/language_index.h"

#include <array>
#include <span>

namespace kiln {

namespace {

// Main-window messages of the Select menu's transform entries.
constexpr int kMessageTransform = 26;
// Takes the place of an entry's usual caption while a transform of its kind is open in the view.
constexpr int kMessageApplyTransform = 27;
constexpr int kMessageMeshTransform = 48;

// Gives a whole group one value. The last write to a field wins, so a later call for a single
// entry overrides this one.
void Enable(TMenuState& state, std::span<const char* const> names, bool on) {
    for (const char* name : names) state[name].enabled = on;
}

void Enable(TMenuState& state, const char* name, bool on) {
    state[name].enabled = on;
}

void Check(TMenuState& state, const char* name, bool on) {
    state[name].checked = on;
}

// One entry per value of a setting, checked for its own.
void CheckOne(TMenuState& state, std::span<const char* const> names, int value) {
    // Every entry of the group gets an explicit true or false: value 1 checks the second and
    // unchecks the rest, and a value outside the table, such as -1, unchecks them all.
    for (size_t i = 0; i < names.size(); ++i) Check(state, names[i], value == int(i));
}

// The entry's caption of the menu table in the interface language.
std::wstring TableCaption(std::string_view name) {
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        if (!entry.name || IsSeparator(entry) || name != entry.name) continue;
        // A table row without a caption in the current language falls back to its ja caption.
        const wchar_t* caption = CaptionIn(entry, SLocale());
        return caption ? caption : entry.caption.ja;
    }
    // A name the table does not hold reads as an empty caption.
    return {};
}

// No command may touch the page: no document window, a long operation under way, or a
// transform open in the view.
bool Blocked(const TMenuFacts& facts) {
    return !facts.document || facts.progressShown || facts.page.transform;
}

// Tests hasLayer first because layerType holds Layer32bpp by default, so a page without an active
// layer would otherwise pass for a 32bpp one.
bool LayerIs(const TPageMenuFacts& page, TLayerType type) {
    return page.hasLayer && page.layerType == type;
}

bool BitmapLayer(const TPageMenuFacts& page) {
    return LayerIs(page, Layer1bpp) || LayerIs(page, Layer8bpp) || LayerIs(page, Layer32bpp);
}

// Also false without an active layer, so a false answer does not by itself mean that a layer is
// locked.
bool Unlocked(const TPageMenuFacts& page) {
    return page.hasLayer && !page.layerLocked;
}

// File ------------------------------------------------------------------------------------------

constexpr const char* kFileDocumentItems[] = {
    "FileSaveItem",       "FileSaveAsItem",     "FileSaveAsFolderItem", "FileCloseItem", "FileRasterNewItem",
    "FileRasterClipItem", "FileRasterCMYKItem", "FileSerialItem",       "FilePrintItem",
};
// The position in the table is the value of the setting: CheckOne compares the index with
// tabletApi, so reordering the names would move the check.
constexpr const char* kTabletApis[] = {"FileTabletApiBoth", "FileTabletApiWintab", "FileTabletApiWin32"};
constexpr const char* kTabletModes[] = {"FileTabletMode0Item", "FileTabletMode1Item"};

// A page still titled kUntitled passes as it is; any other title is judged by its extension.
bool Savable(const std::wstring& title) {
    return title == kUntitled || IsSavableExt(LowerExt(title));
}

void FileState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, "FileNewProjectItem", !facts.projectWindowShown);
    // Switched off up front, so that the early return below leaves them disabled without a
    // document or during a long operation.
    Enable(state, kFileDocumentItems, false);
    Enable(state, "FileTabletItem", true);
    Enable(state, "FileRasterItem", true);
    Enable(state, "FileNewClipItem", facts.clipboardImage);
    CheckOne(state, kTabletApis, facts.tabletApi);
    CheckOne(state, kTabletModes, facts.tabletMode);
    // Under any other mode nothing is written for the high quality entry, which then keeps the
    // state it has.
    if (facts.tabletMode == 0 || facts.tabletMode == 1) {
        Enable(state, "FileTabletHighItem", facts.tabletMode == 0);
        // tabletHQ shows only in mode 0; in mode 1 the entry is unchecked and disabled even when
        // the setting is on.
        Check(state, "FileTabletHighItem", facts.tabletMode == 0 && facts.tabletHQ);
    }
    if (!facts.document || facts.progressShown) return;
    const TPageMenuFacts& page = facts.page;
    // Has to come before the three lines below, which add a condition of their own for Save,
    // Serial and Save As Folder. Run after them, it would enable those entries whenever no
    // transform is open.
    Enable(state, kFileDocumentItems, !page.transform);
    Enable(state, "FileSaveItem", !page.transform && Savable(page.title));
    Enable(state, "FileSerialItem", !page.transform && page.onion);
    Enable(state, "FileSaveAsFolderItem", !page.transform && facts.recentFolders > 0);
}

// Edit ------------------------------------------------------------------------------------------

constexpr const char* kEditItems[] = {
    "EditUndoItem",        "EditRedoItem",  "EditCopyItem",       "EditCopyCombinedItem", "EditCutItem",
    "EditPasteItem",       "EditCropItem",  "EditLayerMergeItem", "EditDraftDeleteItem",  "EditFillItem",
    "EditFillPatternItem", "EditClearItem", "EditResizeItem",     "EditResampleItem",     "EditRotateItem",
};

void EditState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, kEditItems, false);
    if (!facts.document || facts.progressShown) return;
    const TPageMenuFacts& page = facts.page;
    // Undo and redo first ask whether to apply an open transform; nothing else of the menu runs
    // under one.
    Enable(state, "EditUndoItem", page.doc.canUndo);
    Enable(state, "EditRedoItem", page.doc.canRedo);
    // The document and progress cases have already returned, so only an open transform stops here.
    // Undo and redo keep the values just written, and the rest of the group keeps its false.
    if (Blocked(facts)) return;
    const bool vector = LayerIs(page, LayerVector);
    // A vector layer has to hold at least one vector. Any other active layer can be copied without
    // a selection.
    const bool copyable = page.hasLayer && (!vector || page.vectorCount > 0);
    const bool pastable = facts.clipboardXML || facts.clipboardImage;
    Enable(state, "EditCopyItem", copyable);
    Enable(state, "EditCopyCombinedItem", copyable);
    // Text and folder layers are ruled out first. A vector layer then goes by its vector count,
    // while the remaining types need both a selection and an unlocked layer.
    Enable(state, "EditCutItem",
           page.hasLayer && !LayerIs(page, LayerText) && !LayerIs(page, LayerFolder) &&
               (vector ? page.vectorCount > 0 : page.selection && Unlocked(page)));
    // Vector objects on the clipboard count only for a vector layer, which must also be unlocked.
    // With another layer type, or no active layer, a picture or XML text is enough.
    Enable(state, "EditPasteItem", vector ? (pastable || facts.clipboardVector) && Unlocked(page) : pastable);
    Enable(state, "EditFillPatternItem",
           BitmapLayer(page) && Unlocked(page) && page.selectedLayers == 1 && facts.brushPattern);
    Enable(state, "EditLayerMergeItem", page.layerCount > 1);
    Enable(state, "EditDraftDeleteItem", page.doc.canDraftDelete);
    // Asks for a tile and not just page.selection, which is also true when a cell holds only a
    // value other than 0.
    Enable(state, "EditCropItem", page.selectionTile);
    Enable(state, "EditFillItem", page.canFillLayer);
    Enable(state, "EditClearItem", page.canClearLayer);
    Enable(state, "EditResizeItem", true);
    Enable(state, "EditResampleItem", true);
    Enable(state, "EditRotateItem", true);
}

// Select ----------------------------------------------------------------------------------------

constexpr const char* kSelectItems[] = {
    "SelectAllItem",        "SelectClearItem", "SelectInverseItem",   "SelectExpandItem",
    "SelectContractItem",   "SelectGaussItem", "SelectRectItem",      "SelectConvertItem",
    "SelectConvertAddItem", "SelectForeItem",  "SelectTransformItem", "SelectMeshItem",
    "SelectBorderItem",
};
// The part of kSelectItems that depends on nothing but a selection being there.
constexpr const char* kSelectionItems[] = {"SelectClearItem", "SelectInverseItem", "SelectExpandItem",
                                           "SelectContractItem", "SelectGaussItem"};

void SelectState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, kSelectItems, false);
    // The two checks read one setting: 1 checks the first entry, 2 the second, 3 both, and any
    // other value neither.
    Check(state, "SelectAntsItem", facts.selectDisplay == 1 || facts.selectDisplay == 3);
    Check(state, "SelectColorItem", facts.selectDisplay == 2 || facts.selectDisplay == 3);
    // Both captions are written on each opening, so an entry that offered to apply a transform
    // gets its usual text back once the transform has ended.
    state["SelectTransformItem"].caption = MainStr(kMessageTransform);
    state["SelectMeshItem"].caption = MainStr(kMessageMeshTransform);
    if (!facts.document) return;
    const TPageMenuFacts& page = facts.page;
    if (page.transform) {
        // Only the entry of the open transform's own kind is enabled; the others in kSelectItems
        // keep the false written at the top.
        const char* apply = page.doc.meshTransform ? "SelectMeshItem" : "SelectTransformItem";
        state[apply].caption = MainStr(kMessageApplyTransform);
        Enable(state, apply, true);
        return;
    }
    Enable(state, "SelectAllItem", true);
    Enable(state, "SelectForeItem", true);
    Enable(state, kSelectionItems, page.selection);
    Enable(state, "SelectBorderItem", page.selection && BitmapLayer(page));
    Enable(state, "SelectTransformItem", page.canTransformLayer);
    Enable(state, "SelectMeshItem", page.canTransformLayer);
    Enable(state, "SelectConvertItem", page.canLayerToSelect);
    Enable(state, "SelectConvertAddItem", page.canLayerToSelect);
    // Needs a tile and a kind other than 1 or 3: kind 2 with a tile enables the entry, kind 1 with
    // the same tile does not.
    Enable(state, "SelectRectItem", page.selectionTile && page.selectionKind != 1 && page.selectionKind != 3);
}

// Filter ----------------------------------------------------------------------------------------

constexpr const char* kFilterSubmenus[] = {"FilterColorItem", "FilterSharpItem", "FilterBlurItem",
                                           "FilterPixelItem", "FilterDrawItem"};

// The entry of the menu table that runs the command; null when none does.
const char* EntryOf(std::string_view command) {
    // The first row with the command wins. A row with a command but no name gives null as well,
    // which the callers treat as having no entry.
    for (const TMainMenuEntry& entry : MainMenuTable())
        if (entry.command && command == entry.command) return entry.name;
    return nullptr;
}

void FilterState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, kFilterSubmenus, true);
    // Stays this way unless the last filter is known, has a menu entry and may run now.
    Enable(state, "FilterRetryItem", false);
    for (const TFilterCode& filter : FilterCodes())
        if (const char* item = EntryOf(filter.action)) Enable(state, item, FilterMayRun(filter, facts));
    // An unknown number gives null here, and a filter without an entry gives null on the next
    // line; both end in the return below.
    const TFilterCode* last = FindFilterCode(facts.lastFilter);
    const char* lastItem = last ? EntryOf(last->action) : nullptr;
    // Without any filter to run the entry keeps the caption it had.
    if (!lastItem || !FiltersMayRun(facts)) return;
    state["FilterRetryItem"].enabled = FilterMayRun(*last, facts);
    // The entry reads like the last filter's own, less the accelerator group: "Levels(&L)..."
    // appears as "Levels...".
    state["FilterRetryItem"].caption = RemoveKakko(TableCaption(lastItem));
}

// View ------------------------------------------------------------------------------------------

constexpr const char* kViewDocumentItems[] = {
    "ViewZoomInItem", "ViewZoomOutItem", "ViewFitWindowItem", "ViewConstItem", "ViewLeftItem",
    "ViewRightItem",  "ViewMirrorItem",  "ViewCheckerItem",   "ViewOnionItem", "ViewCMSSettingsItem",
};

void ViewState(TMenuState& state, const TMenuFacts& facts) {
    // The entries that need a page are disabled before the return below; the program-wide checks
    // after them are written with or without a document.
    Enable(state, kViewDocumentItems, false);
    Enable(state, "ViewAllEndItem", false);
    Enable(state, "ViewBGColorItem", false);
    Enable(state, "ViewCMSItem", false);
    Enable(state, "ViewCMSCMYKItem", false);
    Check(state, "ViewCheckerItem", false);
    Check(state, "ViewOpenFitItem", facts.fitOnOpen);
    Check(state, "ViewRulerItem", facts.rulerShown);
    Check(state, "ViewGridItem", facts.gridShown);
    Check(state, "ViewPixelGridItem", facts.pixelGridShown);
    Check(state, "ViewBrushSizeItem", facts.brushSizeShown);
    Check(state, "ViewLayerPreviewItem", facts.layerPreview);
    if (!facts.document) return;
    const TPageMenuFacts& page = facts.page;
    Enable(state, kViewDocumentItems, true);
    Enable(state, "ViewCMSItem", page.cmsCanTransformDisp);
    Check(state, "ViewCMSItem", page.cmsEnabled);
    // Needs cmsEnabled as well as the CMYK transform, so turning colour management off disables
    // this entry too.
    Enable(state, "ViewCMSCMYKItem", page.cmsEnabled && page.cmsCanTransformCMYK);
    Check(state, "ViewCMSCMYKItem", page.cmsSoftProof);
    Check(state, "ViewMirrorItem", page.doc.mirror);
    Enable(state, "ViewAllEndItem", page.doc.rotatedOrMirrored);
    Check(state, "ViewCheckerItem", page.checker);
    Check(state, "ViewOnionItem", page.onion);
    // The background colour is offered only while the checker is off.
    Enable(state, "ViewBGColorItem", !page.checker);
}

// Snap ------------------------------------------------------------------------------------------

// Brush snap modes 1 to 7.
constexpr const char* kBrushSnaps[] = {"SnapBrushParaItem",   "SnapBrushXyItem",     "SnapBrushVanishItem",
                                       "SnapBrushRadialItem", "SnapBrushCircleItem", "SnapBrushCurveItem",
                                       "SnapBrush3DItem"};
// Shape snap modes 1 to 3.
constexpr const char* kShapeSnaps[] = {"SnapShapeGridItem", "SnapShapeCmItem", "SnapShapeMmItem"};
// A mode number, not an index: it stands for the sixth name of kBrushSnaps, at index 5.
constexpr int kCurveSnap = 6;
// A curve needs three points to be drawn along.
constexpr int kCurveDrawPoints = 3;

// True for modes 1 and 3 to 6, provided a document is open and the ruler is not being set. Mode 0,
// which is no snap, and modes 2 and 7 take the default branch.
bool SavableRuler(const TMenuFacts& facts) {
    switch (facts.brushSnap) {
    case 1:
    case 3:
    case 4:
    case 5:
    case kCurveSnap:
        return !facts.rulerSetting && facts.document;
    default:
        return false;
    }
}

// Save Brush Ruler and the saved rulers are their commands' own.
void SnapState(TMenuState& state, const TMenuFacts& facts) {
    // Modes count from 1 and the table from 0: brushSnap 6 checks index 5, SnapBrushCurveItem, and
    // brushSnap 0 leaves all seven unchecked.
    for (size_t i = 0; i < std::size(kBrushSnaps); ++i)
        Check(state, kBrushSnaps[i], facts.brushSnap == int(i) + 1);
    for (size_t i = 0; i < std::size(kShapeSnaps); ++i)
        Check(state, kShapeSnaps[i], facts.shapeSnap == int(i) + 1);
    const bool brushy = facts.tool.IsBrush() || facts.selectPenActive;
    // An active select pen snaps as a brush does, so it switches the shape side off even when the
    // tool itself is a select tool.
    const bool shapey = !facts.selectPenActive && (facts.tool.IsSelect() || facts.tool.IsFill());
    Enable(state, "SnapBrushItem", brushy);
    Enable(state, "SnapShapeItem", shapey);
    // Off is judged by the kind of snap the tool uses: with only shapey true, shapeSnap 0 checks
    // it whatever brushSnap holds. With neither true it is unchecked.
    Check(state, "SnapOffItem", (shapey && facts.shapeSnap == 0) || (brushy && facts.brushSnap == 0));
    // SavableRuler is false without a document, and the && stops there, so facts.page is looked at
    // only when it has been read.
    const bool drawable = SavableRuler(facts) && facts.brushSnap == kCurveSnap &&
                          facts.curvePoints >= kCurveDrawPoints && BitmapLayer(facts.page);
    Enable(state, "SnapDrawItem", drawable);
    Enable(state, "SnapDrawIriItem", drawable && !facts.curveClosed);
}

// Color -----------------------------------------------------------------------------------------

constexpr const char* kColorItems[] = {"ColorForeBgItem", "ColorTransItem", "ColorToggleItem",
                                       "ColorLockPaletteItem"};
constexpr const char* kPickerItems[] = {"ColorBarItem", "ColorWheelItem"};

// Nothing here depends on a document. The first two checks are opposites of one flag, so exactly
// one of them is set.
void ColorState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, kColorItems, true);
    Check(state, "ColorForeBgItem", !facts.transparentColor);
    Check(state, "ColorTransItem", facts.transparentColor);
    CheckOne(state, kPickerItems, facts.pickerType);
    Check(state, "ColorLockPaletteItem", facts.paletteLocked);
}

// Tool ------------------------------------------------------------------------------------------

struct TToolRow {
    const char* name;
    bool (CMangaTool::*is)() const;
};

// Pairs an entry with the CMangaTool test that decides its check. ToolState needs no change for
// another tool entry, only a row here.
constexpr TToolRow kTools[] = {
    {"ToolBrushItem", &CMangaTool::IsBrushBrush},
    {"ToolEraserItem", &CMangaTool::IsBrushErase},
    {"ToolDotItem", &CMangaTool::IsBrushDot},
    {"ToolStampItem", &CMangaTool::IsBrushStamp},
    {"ToolFillRectItem", &CMangaTool::IsFillRect},
    {"ToolFillEllipseItem", &CMangaTool::IsFillEllipse},
    {"ToolFillPolygonItem", &CMangaTool::IsFillPolygon},
    {"ToolFillLineItem", &CMangaTool::IsFillLine},
    {"ToolFrameItem", &CMangaTool::IsFillFrame},
    {"ToolFrameRectItem", &CMangaTool::IsFillFrameRect},
    {"ToolObjectItem", &CMangaTool::IsPath},
    {"ToolDivideItem", &CMangaTool::IsDiv},
    {"ToolBucketItem", &CMangaTool::IsFillBucket},
    {"ToolGradItem", &CMangaTool::IsGrad},
    {"ToolTextItem", &CMangaTool::IsText},
    {"ToolMoveItem", &CMangaTool::IsMove},
    {"ToolSelectRectItem", &CMangaTool::IsSelectRect},
    {"ToolSelectEllipseItem", &CMangaTool::IsSelectEllipse},
    {"ToolSelectPolygonItem", &CMangaTool::IsSelectPolygon},
    {"ToolSelectLassoItem", &CMangaTool::IsSelectRope},
    {"ToolSelectMagicItem", &CMangaTool::IsSelectWand},
    {"ToolSelectPenItem", &CMangaTool::IsSelectPen},
    {"ToolSpoitItem", &CMangaTool::IsViewSpoit},
    {"ToolRulerItem", &CMangaTool::IsViewRuler},
    {"ToolHandMoveItem", &CMangaTool::IsViewMove},
    {"ToolHandRotItem", &CMangaTool::IsViewRot},
};
constexpr const char* kToolGroups[] = {"ToolBrushGroupItem", "ToolShapeGroupItem", "ToolSelectGroupItem"};

void ToolState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, kToolGroups, true);
    // The inner parentheses are required because a call binds tighter than .*; each row is
    // written, so the entry of the tool used before loses its check.
    for (const TToolRow& row : kTools) Check(state, row.name, (facts.tool.*row.is)());
}

// Window ----------------------------------------------------------------------------------------

constexpr const char* kWindowItems[] = {"MDIChildItem0", "MDIChildItem1", "MDIChildItem2", "MDIChildItem3",
                                        "MDIChildItem4"};

// The Tab entries and the tool windows' checks are their commands' own.
void WindowState(TMenuState& state, const TMenuFacts& facts) {
    // Hidden first, then shown again by the loop as soon as one window entry is visible, so the
    // separator never stands alone.
    state["MDIChildSepalate"].visible = false;
    const bool listed = facts.document && facts.activeWindow >= 0;
    for (size_t k = 0; k < std::size(kWindowItems); ++k) {
        // std::unordered_map keeps references to its elements valid when it grows, so item can be
        // held while another entry is looked up.
        TItemState& item = state[kWindowItems[k]];
        // With three titles the entries 0 to 2 show and 3 and 4 are hidden; a sixth title gets no
        // entry here. Without an active window all five are hidden.
        item.visible = listed && k < facts.windowTitles.size();
        // Besides skipping hidden entries, this keeps k within windowTitles for the reads below.
        if (!*item.visible) continue;
        state["MDIChildSepalate"].visible = true;
        // k counts from 0 and the caption from 1: the first window reads "&1 " and its title, with
        // the digit as accelerator.
        item.caption = L"&" + std::to_wstring(k + 1) + L" " + EntryText(facts.windowTitles[k]);
        item.checked = int(k) == facts.activeWindow;
    }
    Enable(state, "WindowCanvasFixItem",
           !facts.windowTitles.empty() && facts.windowNormal && !facts.windowAtStoredBounds);
}

// Help ------------------------------------------------------------------------------------------

constexpr const char* kDevViews[] = {"HelpDevView0", "HelpDevView1", "HelpDevView2", "HelpDevView3"};
// In the order of langIndex, 0 being the automatic choice.
constexpr const char* kLanguages[] = {"HelpLangAutoItem", "HelpLangJapaneseItem", "HelpLangEnglishItem",
                                      "HelpLangChineseItem"};

// The test window's entry keeps what its command gives it.
void HelpState(TMenuState& state, const TMenuFacts& facts) {
    Enable(state, "HelpDevItem", true);
    Check(state, "HelpDebugViewItem", facts.debugLogShown);
    Enable(state, "HelpDevSCItem", facts.document);
    Check(state, "HelpDevDebugLayerItem", facts.debugLayerId);
    Enable(state, "HelpDevUVFItem", facts.document);
    // The document is tested first because page is read only with one.
    Check(state, "HelpDevUVFItem", facts.document && facts.page.doc.updateViewFast);
    Check(state, "HelpMultiThreadItem", facts.multiThread);
    CheckOne(state, kDevViews, facts.devViewMode);
    // The language takes effect at the next start: a change quits the program, whose close asks
    // about every edited page first, so it may be chosen with documents open too.
    Enable(state, "HelpLangItem", true);
    CheckOne(state, kLanguages, facts.langIndex);
}

// One top menu: its object name, the function that fills in its entries, and the answer
// MenuSettlesLayerMove gives for it.
struct TMenuRules {
    const char* menu;
    void (*rules)(TMenuState&, const TMenuFacts&);
    bool settlesLayerMove;
};

constexpr TMenuRules kMenus[] = {
    {"FileItem", FileState, true},     {"EditItem", EditState, true},  {"SelectItem", SelectState, true},
    {"FilterItem", FilterState, true}, {"ViewItem", ViewState, false}, {"SnapItem", SnapState, false},
    {"ColorItem", ColorState, false},  {"ToolItem", ToolState, true},  {"WindowItem", WindowState, false},
    {"HelpItem", HelpState, false},
};

// Null for a name not in kMenus; both callers test for it, so an unknown menu gives an empty state
// and settles nothing.
const TMenuRules* FindMenu(std::string_view menu) {
    for (const TMenuRules& rules : kMenus)
        if (menu == rules.menu) return &rules;
    return nullptr;
}

} // namespace

TMenuState MenuState(std::string_view menu, const TMenuFacts& facts) {
    // Starts empty on each call, so nothing carries over from an earlier opening.
    TMenuState state;
    if (const TMenuRules* rules = FindMenu(menu)) rules->rules(state, facts);
    return state;
}

bool MenuSettlesLayerMove(std::string_view menu) {
    const TMenuRules* rules = FindMenu(menu);
    return rules && rules->settlesLayerMove;
}

std::wstring RemoveKakko(std::wstring_view caption) {
    // The accelerator group, "(&" with one character and ")"; other brackets of the caption
    // ("Monochrome (Luminance)(&Y)") stay.
    for (size_t at = caption.find(L"(&"); at != std::wstring_view::npos; at = caption.find(L"(&", at + 1)) {
        // In "Levels(&L)..." the group starts at 6 and its ")" is at 9, so the text before 6 and
        // from 10 on is joined. The size test comes first, which keeps a caption ending in "(&"
        // from being read past its end. A "(&" that does not fit is skipped and the search goes
        // on.
        if (at + 3 < caption.size() && caption[at + 3] == L')')
            return std::wstring(caption.substr(0, at)) + std::wstring(caption.substr(at + 4));
    }
    return std::wstring(caption);
}

} // namespace kiln
