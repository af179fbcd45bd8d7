#pragma once
// The layer panel: the layer stack of the active document as an engine-drawn list, with the strip
// of blend, opacity and flag controls above it, the add and remove buttons below, the memory use
// of the document in the status line and the Layer, Edit and Convert menus. It keeps no document:
// every handler asks the main window for the active document window when it runs, and does
// nothing without one. Presses on the list show, link, select and move layers; files dropped on
// it become layers of the active page.
#include "app/document/drawing_state.h"
#include "app/document/layer_file_import.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/layerpanels/layer_conversions.h"
#include "app/layerpanels/layer_icons.h"
#include "app/layerpanels/layer_menu_table.h"
#include "app/layerpanels/layer_panel_rules.h"
#include "app/layerpanels/layer_presets.h"
#include "app/toolpanels/tool_window.h"
#include "core/base/view_window.h"
#include "core/panelviews/manga_view_layer.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TFormCanvasReso;
class TFormHomo;
class TFormLayerHalftone;
class TFormObjectText;
class TFormLayerProperty;
class TFormSelectExtend;

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;
class QToolButton;
class CLayerStrip;

namespace kiln {
class CMangaEngine;
class CMangaView;
class CScrollBarAdapter;
class TFormResource;
} // namespace kiln

class TFormLayer : public TToolWindow,
                   public kiln::CLayerPanel,
                   public kiln::CToolWindowConfig,
                   public kiln::CViewWindow,
                   public kiln::CLayerFileImport,
                   public kiln::MessageTableOwner<kiln::LayerStr, kiln::MarkerFill::Fill> {
    Q_OBJECT
public:
    static constexpr int kPanelHeight = 73;
    static constexpr int kLayerOpHeight = 22;
    static constexpr int kStatusHeight = 19;
    static constexpr int kScrollBarWidth = 17;
    static constexpr int kButtonSide = 20;

    TFormLayer(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
               const kiln::TDrawingState& drawing);
    ~TFormLayer() override;

    // Creates the list view, reads "LayerWindow" (or takes the default place) and lays out.
    void FormCreate();

    // CLayerPanel.
    void UpdateView() override;
    void UpdateControl() override;
    void FormResize() override;
    void ShowActiveTop() override;
    int PreviewLayer() const override { return m_preview.Layer(); }
    // The property dialog of a layer, the text dialog for a text layer: nothing while Ctrl or
    // Alt is held.
    void PopupProp(int layer) override;

    void UpdateStatus();
    // While a row is dragged with the pointer above or below the list, the list scrolls half a
    // row that way; the main window's watch timer asks.
    void AutoScroll();
    // The pointer lies over the list.
    bool CursorIsInsideView() const;
    void CheckCursorInside();

    // Commands. A layer of the kind: 1, 8, 32, 64 bits, -1 vector, 0 folder, -4 mask, -5 stencil.
    void AddLayer(int kind);
    // The selected layers go; with confirm the artist is asked first.
    void RemoveLayer(bool confirm);
    void OnDelete() { RemoveLayer(false); }
    // The text dialog the main window made; without it text layers do not open.
    void SetTextDialog(TFormObjectText* dialog) { m_textDialog = dialog; }
    void OnProp();
    // The screen-tone dialog of an 8-bit layer (the object panel's information view opens it).
    void PopupHalftone(int layer);
    void CombineFolder();
    void OnMergeDown();
    // CLayerFileImport: a ".wqm" adds its layers, any other file its picture as one layer.
    bool AddLayerFile(const std::wstring& path) override;
    // Files dropped on the panel, each in turn, whole paths however long.
    void DropFiles(const std::vector<std::wstring>& paths);
    void LayerAddFileItemClick();
    void EtcDetailViewItemClick();
    // Whole-layer commands of the menus; each does nothing on a page without layers.
    void OnDuplicate();
    void OnRasterize();
    // The mask switch, or with stencil the stencil switch.
    void OnMask(bool stencil);
    void OnMergeFolder();
    // Flips the active layer left to right, or with upsideDown top to bottom.
    void EditFlip(bool upsideDown);
    // The active layer's pixels become the selection, or are added to it.
    void ImportAsSelection(bool add);
    // Every inked pixel of the active 8-bit layer takes the density the homogenise dialog asks.
    void EditHomogenItemClick();
    // The active layer scaled to the size the resolution dialog asks.
    void EditStretchItemClick();
    // The ink of the active 1- or 8-bit layer grown, or with shrink shrunk, by the amount asked.
    void EditExtendItemClick(bool shrink);
    // The Convert menu's item asks and converts.
    void Convert(kiln::TLayerConversion kind);

    // The menus set their items as they open.
    void LayerItemClick();
    void EditItemClick();
    void ConvertItemClick();
    QAction* MenuItem(const char* name) const;

    // CToolWindowConfig.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

    // CViewWindow: the list view shows its surface.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

    // The millisecond clock of the hover preview's delay; tests step it.
    void SetClock(std::function<uint64_t()> clock) { m_clock = std::move(clock); }
    kiln::CMangaViewLayer* ListView() const { return m_listView.get(); }
    CLayerStrip& Strip() const { return *m_strip; }
    kiln::CLayerPresets& Presets() { return m_presets; }
    // The layer under the pointer when the row popup opened, -1 for none: its commands act on it.
    int PopupLayer() const { return m_popupLayer; }
    // The list's top in widget coordinates.
    int ListTop() const;

    QMenuBar* MainMenu = nullptr;
    QMenu* LayerItem = nullptr;
    QMenu* EditItem = nullptr;
    QMenu* ConvertItem = nullptr;
    QWidget* Panel = nullptr;
    QScrollBar* ScrollBarY = nullptr;
    QWidget* PanelLayerOp = nullptr;
    QToolButton* SpeedButtonAdd1 = nullptr;
    QToolButton* SpeedButtonAdd8 = nullptr;
    QToolButton* SpeedButtonAdd32 = nullptr;
    QToolButton* SpeedButtonAddVector = nullptr;
    QToolButton* SpeedButtonAddCustom = nullptr;
    QToolButton* SpeedButtonAddFolder = nullptr;
    QToolButton* SpeedButtonRemove = nullptr;
    QLabel* StatusBar = nullptr;
    QMenu* PopupMenu = nullptr;
    // The add-custom button's popup of the eight presets.
    QMenu* PopupMenuCustom = nullptr;
    // The Layer menu's "Add Custom Layer" submenu.
    QMenu* LayerAddCustomMenu = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildPopup();
    // Enables and checks the items of one menu as it opens.
    void EnableMenu(kiln::TLayerMenu menu);
    void LayOut();
    // The list's point of a widget position.
    QPoint ListPos(const QPointF& widgetPos) const;
    kiln::CMangaView* ActView() const;
    kiln::CMangaEngine* ActPage() const;
    // A floating transform is open on the active document.
    bool TransformOpen() const;
    // The command's refresh: the update bits, then the undo list.
    void AfterCommand(int bits);
    void FormMouseDown(Qt::MouseButton button, const QPoint& at);
    void FormDblClick(Qt::KeyboardModifiers modifiers);
    void Hover(const QPoint& at);
    void RemovePreview();
    // The drag cursor while the dragged rows may be dropped under the pointer.
    void CursorRule();
    void ScrollTo(int position);
    void ShowPopup(const QPoint& global);

    const kiln::CMangaSystem& m_system;
    kiln::CMangaControl& m_control;
    std::unique_ptr<kiln::CMangaViewLayer> m_listView;
    std::unique_ptr<TFormLayerProperty> m_propertyDialog;
    std::unique_ptr<TFormLayerHalftone> m_halftoneDialog;
    TFormObjectText* m_textDialog = nullptr;
    std::unique_ptr<TFormHomo> m_homoDialog;
    std::unique_ptr<TFormCanvasReso> m_stretchDialog;
    std::unique_ptr<TFormSelectExtend> m_extendDialog;
    // The blend, opacity and flag controls of the top strip.
    std::unique_ptr<CLayerStrip> m_strip;
    kiln::CLayerPresets m_presets;
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollAdapter;
    kiln::TLayerIcons m_icons;
    kiln::TButtonType m_pressButton = kiln::ButtonLeft;
    kiln::CLayerHoverPreview m_preview;
    uint64_t m_pressTick = 0;
    bool m_cursorInside = false;
    bool m_dragCursor = false;
    std::function<uint64_t()> m_clock;
    // The menu items by name, and the commands the panel runs; an item without one is disabled.
    std::map<std::string, QAction*, std::less<>> m_items;
    std::map<std::string, std::function<void()>, std::less<>> m_commands;
    // Scrolls the list while a row is dragged past its ends.
    QTimer* m_autoScroll = nullptr;
    // Brings the status line up to date after the history changed (a stroke, an undo), without
    // counting the page's memory on every sample of a stroke.
    QTimer* m_statusTimer = nullptr;
    const void* m_statusDocument = nullptr;
    uint64_t m_statusRevision = 0;
    // The page whose scroll position the list shows: another page brings back its own.
    const void* m_scrollPage = nullptr;
    // The layer the right-button popup was opened over.
    int m_popupLayer = -1;
};
