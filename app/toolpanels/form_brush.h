#pragma once
// The brush panel: the artist's brushes (from "brush.xml" in the settings folder) in collapsible
// groups with a sample stroke of the chosen one above them, or, for the stamp and the selection
// tools, the pattern side. The chosen list entry is the brush the next stroke draws with: the
// drawing state points at the entry itself, so a size set on it shows in the next stroke.
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/tool_window.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_type.h"
#include "core/image/image32.h"
#include "core/panelviews/manga_brush_list_view.h"
#include "core/panelviews/manga_texture_view.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;
class TFormTextureProperty;

namespace kiln {
class CBrushFileDialogs;
class CBrushPanelDialogs;
class CCurrentPattern;
class CPatternDialogs;
class CPatternLibrary;
class CScrollBarAdapter;
class CStrokeMaterialMulti;
class TFormResource;
} // namespace kiln

class TFormBrush : public TToolWindow,
                   public kiln::CBrushPanel,
                   public kiln::CBrushWindowConfig,
                   public kiln::CViewWindow,
                   public kiln::MessageTableOwner<kiln::BrushStr> {
    Q_OBJECT
public:
    static constexpr int kBrushHeaderHeight = 70;
    static constexpr int kPatternHeaderHeight = 90;
    // The pattern header without its preview box: the group box alone.
    static constexpr int kPatternHeaderSmall = 24;
    static constexpr int kPatternPreviewHeight = 62;
    static constexpr int kScrollBarWidth = 17;

    TFormBrush(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
               const kiln::TDrawingState& drawing);
    ~TFormBrush() override;

    // Reads the window, the brush list and its chosen brush; the brush becomes current only at
    // SetCurrentBrush, once start-up is complete.
    void FormCreate();
    // Mode 0 the brush list, 1 the patterns.
    int Mode() const { return m_mode; }
    void ChangeMode() override;
    void ChangeMode(int mode);
    void FormResize() override;
    void UpdateView() override;
    void UpdateControl();
    void UpdateCaption();
    // While a brush is dragged with the pointer at client y above or below the list, the list
    // scrolls one row that way; the panel's own timer asks every 50 ms.
    void AutoScroll(int y);
    // Points the drawing state's normal brush at the chosen entry (the built-in brush without
    // one) and lets the panels that depend on the brush follow.
    void SetCurrentBrush();
    // The chosen entry, null without one.
    kiln::CBrushInfo* CurrentBrush();
    std::vector<kiln::CBrushInfo>& Brushes() { return m_brushes; }
    // The client size of the brush size window above the panel for the brush of the list with the
    // most parameters: the room the default layout keeps for it.
    kiln::TPanelRect TallestBrushControl() const;
    std::vector<double>& SizeList() { return m_sizes; }
    kiln::CMangaBrushListView& ListView() { return *m_listView; }
    std::filesystem::path BrushFile() const;
    // Settings folder + "brush_script/": the brush scripts, named by file name alone.
    std::filesystem::path BrushScriptFolder() const;
    // Settings folder + "brush_bitmap/": the tip pictures of picture brushes.
    std::filesystem::path BitmapBrushFolder() const;
    // Appends the brush of a single-brush file (".wqb") and makes it the chosen one; false, the
    // list as it was and the artist told which file, when the file does not read.
    bool ImportWQB(const std::filesystem::path& path);
    // Files dropped on the panel, whole paths however long. Brush mode takes the first: a script
    // or a picture goes through the new-brush dialog, a single-brush file joins the list, which
    // is written at once. Pattern mode adds every picture to the current group.
    void DropFiles(const std::vector<std::filesystem::path>& paths);

    // Brushes from files (form_brush_install.cpp).
    void AddBrushScript();
    // A ".bs" by path (dropped, opened or handed over): checked, then the new-brush dialog; a
    // script that fails names its file alone with the interpreter's message.
    void DropBrushScript(const std::filesystem::path& path);
    void AddBrushBitmap();
    // A picture or layered document as a picture brush through the new-brush dialog; copied is
    // the copy made in "brush_bitmap/" (empty when none). False, told why, for a tip over 2048
    // pixels a side (read from the header before decoding) or a file that cannot be copied, and
    // on Cancel.
    bool AddBrushBitmap(const std::filesystem::path& path, std::filesystem::path* copied);
    // The tip pictures of a picture brush into the panel's tip holder: a ".wqm" gives one per
    // painted layer, bottom up; true when at least one was stored.
    // Loads the tips of a picture or a layered document; leftOut, when asked, counts the layers
    // past the tip slots that would have given one.
    bool LoadBitmapBrush(const std::filesystem::path& path, kiln::TBrushType type, int* leftOut = nullptr);
    void BrushExportItemClick();
    void BrushImportItemClick();
    // The tips of the chosen picture brush.
    kiln::CStrokeMaterialMulti& Tips() { return *m_tips; }
    // The file dialogs (not owned); Qt's until then.
    void SetFileDialogs(kiln::CBrushFileDialogs* dialogs) { m_fileDialogs = dialogs; }

    // The pattern side (form_brush_pattern.cpp).
    kiln::CPatternLibrary& Patterns() { return *m_patternLibrary; }
    std::vector<kiln::CTextureInfo>& PatternList() { return m_patterns; }
    kiln::CMangaTextureView& TextureView() { return *m_textureView; }
    kiln::CCurrentPattern& CurrentPattern() { return *m_currentPattern; }
    // A pattern of the list is chosen: the pattern fill has something to fill with.
    bool HasChosenPattern() const {
        const int active = m_textureView->ActiveIndex();
        return active >= 0 && active < int(m_patterns.size());
    }
    int PatternGroup() const;
    // Lists group `group` into the panel and selects its first pattern.
    void ListUpTexture(int group);
    // Makes the selected pattern the current one; false when none is selected or its file does
    // not read (the previous pattern then stays, and the fill and the stamp must not use it as
    // this one).
    bool UpdateCurrentTexture();
    // The pattern fill round trip (form_brush_texture_fill.cpp): the selected pattern becomes
    // current, the dialog previews it live on the active document, and OK fills the active layer
    // as one undo step. Nothing without a selected pattern or when its file does not read.
    void PropPopupTexture();
    // The live preview on the active document window; setCentre takes a new fill centre first.
    void UpdateChildTexture(bool dragging, bool setCentre);
    // Made at its first use and kept: its settings last the session.
    TFormTextureProperty& TextureProperty();
    void SetPatternDialogs(kiln::CPatternDialogs* dialogs) { m_patternDialogs = dialogs; }
    // The Pattern menu.
    void PatternItemClick();
    void PatternAddFileItemClick();
    void PatternAddDocumentItemClick();
    void PatternMoveItemClick();
    void PatternNameItemClick();
    void PatternFolderOpenItemClick();
    void PatternFolderCreateItemClick();
    void PatternDeleteItemClick();
    void ViewPatternItemClick();
    void SetPatternViewMode(int mode);
    void ViewPatternPreviewItemClick();
    void ComboBoxPatternSelect(int group);
    // Adds a picture already read from the file to the current group; told to the artist when
    // the name is taken or the copy fails.
    bool AddTexture(const kiln::CImage32& picture, const std::filesystem::path& source);

    // The editing dialogs (not owned); without them the commands that need one are disabled.
    void SetDialogs(kiln::CBrushPanelDialogs* dialogs) { m_dialogs = dialogs; }

    // The Brush menu: which entries may run, set as it opens.
    void BrushItemClick();
    // A new brush through the property dialog, prepared from the seed's kind; on OK it joins the
    // end of the list as the chosen brush and the list file is written. False on Cancel, which
    // leaves the list as it was.
    bool NewBrushDialog(kiln::CBrushInfo& seed);
    // The chosen brush's properties; OK writes them into it (the file waits for its next write).
    bool PropPopupBrush();
    void BrushAddItemClick();
    void BrushAddGroupItemClick();
    void BrushCopyItemClick();
    // Asks first; the brush's script or tip picture goes with it when no other brush uses it,
    // and the list file is written (deleted once the list is empty).
    void BrushDeleteItemClick();
    void BrushPropertyItemClick() { PropPopupBrush(); }
    // The size-list editor; a list edited down to nothing becomes the default list.
    void BrushSizeListItemClick();
    // The brush after or before the chosen one in the order the list shows them.
    void OnNextBrush();
    void OnPrevBrush();
    // The chosen brush's size steps to the next listed size up or down.
    void OnLargeSize();
    void OnSmallSize();
    // The size list's default values.
    void InitSizeList();
    // The View menu: the preview strip shown or hidden.
    void ViewBrushItemClick();
    void ViewBrushPreviewItemClick();

    // The group menu, opened by a right-button release: its entries act on the group it was
    // opened over (-1 none).
    int PopupGroup() const { return m_popupGroup; }
    void RenameGroupItemClick();
    void DeleteGroupItemClick();
    void UpperGroupItemClick() { InsertGroup(m_popupGroup - 1); }
    void LowerGroupItemClick() { InsertGroup(m_popupGroup + 1); }
    // The menu's group and group `target` exchange places, each with its brushes.
    void InsertGroup(int target);

    QMenuBar* MainMenuBrush = nullptr;
    QMenu* BrushItem = nullptr;
    QAction* BrushAddItem = nullptr;
    QAction* BrushAddBtiampItem = nullptr;
    QAction* BrushAddScriptItem = nullptr;
    QAction* BrushAddGroupItem = nullptr;
    QAction* BrushCopyItem = nullptr;
    QAction* BrushDeleteItem = nullptr;
    QAction* BrushExportItem = nullptr;
    QAction* BrushImportItem = nullptr;
    QAction* BrushPrevItem = nullptr;
    QAction* BrushNextItem = nullptr;
    QAction* BrushLargeItem = nullptr;
    QAction* BrushSmallItem = nullptr;
    QAction* BrushSizeListItem = nullptr;
    QAction* BrushPropertyItem = nullptr;
    QMenu* PatternItem = nullptr;
    QMenu* ViewBrushItem = nullptr;
    QAction* ViewBrushPreviewItem = nullptr;
    QMenu* ViewPatternItem = nullptr;
    QAction* PatternAddFileItem = nullptr;
    QAction* PatternAddDocumentItem = nullptr;
    QAction* PatternMoveItem = nullptr;
    QAction* PatternNameItem = nullptr;
    QAction* PatternFolderOpenItem = nullptr;
    QAction* PatternFolderCreateItem = nullptr;
    QAction* PatternDeleteItem = nullptr;
    QAction* ViewPatternNormalItem = nullptr;
    QAction* ViewPatternListItem = nullptr;
    QAction* ViewPatternCatalogueItem = nullptr;
    QAction* ViewPatternPreviewItem = nullptr;
    QMenu* PopupMenuBrush = nullptr;
    QAction* RenameGroupItem = nullptr;
    QAction* DeleteGroupItem = nullptr;
    QAction* UpperGroupItem = nullptr;
    QAction* LowerGroupItem = nullptr;

    // CBrushWindowConfig.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    // Deletes "brush.xml" when the list is empty. A file that existed but could not be read at
    // start is first kept beside it as "brush.xml.bak", so the artist's brushes are not lost to
    // an empty list written over them.
    void SaveBrushFile() override;
    void SaveBrushSizeFile() override;
    kiln::TPanelRect LayoutRect() const override;

    // CViewWindow: the list view shows its surface.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QScrollBar* ListAt(const QPoint& at) const override;

private:
    void BuildMenu();
    // The menus of the mode shown: Brush and View for the brushes, the pattern menus otherwise.
    void ShowModeMenus();
    // The group menu at the pointer, for group `group` (-1: a row that is no group header).
    void OpenGroupMenu(int group, const QPoint& global);
    void ChooseBrush(int index);
    void SetBrushSize(std::optional<double> size);
    // The client area starts below the menu bar: panel coordinates are taken from there.
    int ClientTop() const;
    int ClientHeight() const;
    QPoint ClientPos(const QPointF& widgetPos) const;
    // The preview strip's rectangle, in client coordinates; empty while it is hidden.
    QRect PreviewRect() const;
    int HeaderHeight() const;
    void ApplyBrushPreview(bool on);
    // A press or drop made another brush the chosen one.
    void ActiveBrushChanged();
    kiln::CBrushFileDialogs& FileDialogs();
    void InstallScript(const std::filesystem::path& path, const std::wstring& shownName);
    void ShowErrorBS(const std::string& error, const std::wstring& shownName);
    static void RemoveCopy(const std::filesystem::path& copied);
    // Copies a picture into "brush_bitmap/" under a free name; the copy's path, empty when the
    // copy failed (nothing is left then).
    std::filesystem::path ImportBrushMaterial(const std::filesystem::path& source, std::wstring* fileName);
    void AfterBrushImport();
    void DropBrushFile(const std::filesystem::path& path);
    void DropPatterns(const std::vector<std::filesystem::path>& paths);
    void BuildPatternMenus();
    void CreatePatternSide();
    void UpdatePatternListState();
    void UpdatePatternPanel();
    void UpdateTextureCursor();
    void FormUpdate2(const kiln::CTextureUpdate& update);
    void AfterPatternAdd();
    QRect PatternPreviewRect() const;

    const kiln::TDrawingState m_drawing;
    std::vector<kiln::CBrushInfo> m_brushes;
    std::vector<double> m_sizes;
    std::unique_ptr<kiln::CMangaBrushListView> m_listView;
    QScrollBar* m_scrollBar = nullptr;
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollAdapter;
    QWidget* m_patternHeader = nullptr;
    QComboBox* m_patternGroups = nullptr;
    QTimer* m_autoScroll = nullptr;
    kiln::CImage32 m_gear;
    int m_mode = 0;
    int m_savedBrushScroll = 0;
    bool m_updating = false;
    bool m_brushPreview = true;
    bool m_patternPreview = true;
    int m_patternViewMode = 0;
    kiln::CBrushPanelDialogs* m_dialogs = nullptr;
    kiln::CBrushFileDialogs* m_fileDialogs = nullptr;
    std::unique_ptr<kiln::CBrushFileDialogs> m_ownFileDialogs;
    std::unique_ptr<kiln::CStrokeMaterialMulti> m_tips;
    // The file and kind the tips were last loaded from.
    std::filesystem::path m_tipPath;
    kiln::TBrushType m_tipType = kiln::BrushPen;
    std::unique_ptr<kiln::CPatternLibrary> m_patternLibrary;
    std::vector<kiln::CTextureInfo> m_patterns;
    std::unique_ptr<kiln::CMangaTextureView> m_textureView;
    std::unique_ptr<kiln::CCurrentPattern> m_currentPattern;
    std::unique_ptr<TFormTextureProperty> m_textureProperty;
    // The page point the pattern fill turns and grows about, taken when the dialog opens.
    int m_fillCentreX = 0;
    int m_fillCentreY = 0;
    kiln::CPatternDialogs* m_patternDialogs = nullptr;
    std::unique_ptr<kiln::CPatternDialogs> m_ownPatternDialogs;
    int m_popupGroup = -1;
    kiln::TButtonType m_pressButton = kiln::ButtonLeft;
    bool m_cursorInside = false;
    // "brush.xml" existed at start but could not be read.
    bool m_brushFileUnreadable = false;
};
