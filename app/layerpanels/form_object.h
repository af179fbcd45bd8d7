#pragma once
// The object panel: the active document's vector layer as an engine-drawn list of its objects, or
// a raster layer's information, with the Object and Select menus and, on a 1-bit layer, the
// screen-tone line presets of the 1-bit output rule. It keeps no document: every handler asks the
// main window for the active document window when it runs, and does nothing without one.
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/tool_window.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"
#include "core/panelviews/manga_view_object.h"

#include <QPoint>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QMenu;
class TFormDither;
class TFormMove;
class TFormObjectAdd;
class TFormObjectAddPolygon;
class TFormObjectComic;
class TFormObject3D;
class TFormObjectImg;
class TFormObjectText;
class TFormObjectProperty;
class TFormZoom;
class QMenuBar;
class QScrollBar;
class QTimer;

namespace kiln {
class CMangaEngine;
class CMangaLayer;
class CMangaVector;
enum class TObjectMenu;
enum class TObjectShape;
class CMangaView;
class CScrollBarAdapter;
} // namespace kiln

class TFormObject : public TToolWindow,
                    public kiln::CObjectPanel,
                    public kiln::CToolWindowConfig,
                    public kiln::CViewWindow,
                    public kiln::MessageTableOwner<kiln::ObjectStr> {
    Q_OBJECT
public:
    static constexpr int kScrollBarWidth = 17;

    TFormObject(kiln::CPanelHost& host, const kiln::TDrawingState& drawing);
    ~TFormObject() override;

    // Creates the view, reads "ObjectWindow" (or takes the default place) and lays out.
    void FormCreate();

    // CObjectPanel.
    void UpdateView() override;
    void FormResize() override;
    // A text object typed in the text dialog, its top-left at the page point x, y.
    void AddText(int x, int y) override;
    void EditText(int index) override;

    // Caption and menus by the face the view shows.
    void UpdateControl();
    // While a row is dragged with the pointer above or below the list, the list scrolls 20
    // pixels that way.
    void AutoScroll();
    void CheckCursorInside();
    // The menus set their items as they open.
    void ObjectItemClick();
    void SelectItemClick();
    QAction* MenuItem(const char* name) const;
    // The preset popup of the 1-bit output rule, when a release calls for it; answers whether it
    // was prepared (tests look at its checks without showing it).
    bool PreparePresets(bool rightOrCtrl);
    void SetHalftoneLine(int lines);
    // The program-wide 1-bit output rule as the binarisation dialog sets it.
    void PopupDither();
    // The levels dialog belongs to the filters, which come after the panels: the main window
    // gives how to open it, with the histogram shown (0 combined, 1 per channel).
    void SetLevelsOpener(std::function<void(int histogram)> open) { m_openLevels = std::move(open); }

    // Commands of the menus; each does nothing without a vector layer to act on.
    // A rectangle, ellipse or panel placed by number.
    void AddShape(kiln::TObjectShape shape);
    void ObjectAddPolygonItemClick();
    void ObjectAddImageItemClick();
    // The text dialog is the main window's; without it no text is added or edited here.
    void SetTextDialog(TFormObjectText* dialog) { m_textDialog = dialog; }
    // A text at the view centre.
    void ObjectAddTextItemClick();
    // A picture file as an image object (the dialog's answer).
    void AddImage(const std::wstring& path);
    // A ".vov" file's objects into the empty layer, and the layer's objects out to one.
    void ObjectImportFileItemClick();
    void ImportVOV(const std::wstring& path);
    void ObjectExportItemClick();
    void ObjectCopyItemClick();
    void ObjectDeleteItemClick();
    void ObjectCenterItemClick();
    // The selected objects moved by the distances the move dialog asks.
    void ObjectMoveItemClick();
    // The selected objects scaled by the percentages the stretch dialog asks, about the page
    // origin, or with fixed each about its own top-left.
    void Zoom(bool fixed);
    // Flips the selected objects left to right, or with upsideDown top to bottom.
    void ObjectFlip(bool upsideDown);
    // The one selected object becomes a polygon, a frame or a rectangular frame.
    void ObjectConvert(int type);
    void SelectObjects(bool invert);
    // What follows a change of the layer's objects: its navigator picture, the canvas, the
    // navigator, the layer list, the undo list and this list.
    void Refresh(kiln::CDocument* child, kiln::CMangaLayer* layer);
    // The property dialog of the object at index of the active vector layer, with its one undo
    // step on OK; on a raster layer the dialog of the information row under the pointer. -1
    // stands for no object.
    void PopupProp(int index);
    void ObjectPropertyItemClick();
    // Objects whose kind has a property dialog here.
    bool CanPopupProp(const kiln::CMangaVector& object) const;
    TFormObjectAdd& AddDialog();
    TFormObjectProperty& PropertyDialog();
    TFormObjectComic& ComicDialog();
    TFormObject3D& Object3DDialog();
    TFormObjectImg& ImageDialog();
    void ObjectAddComicItemClick();
    void ObjectAdd3DItemClick();
    TFormObjectAddPolygon& PolygonDialog();

    // CToolWindowConfig.
    void SaveConfig() override { SaveWindowKeys(); }
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

    // CViewWindow: the view shows its surface.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

    kiln::CMangaViewObject* View() const { return m_view.get(); }
    // The view's top in widget coordinates.
    int ViewTop() const;

    QMenuBar* MainMenu = nullptr;
    QMenu* ObjectItem = nullptr;
    QMenu* SelectItem = nullptr;
    QScrollBar* ScrollBarY = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    QScrollBar* ListAt(const QPoint& at) const override;

private:
    void BuildMenus();
    // The commands behind the menu items, by item name.
    void BuildCommands();
    void BuildPopup();
    void BuildIcons();
    void LayOut();
    QPoint ViewPos(const QPointF& widgetPos) const;
    kiln::CMangaView* ActView() const;
    kiln::CMangaEngine* ActPage() const;
    void FormMouseDown(const QPoint& at);
    // The canvas is centred on the object when its centre lies outside the canvas window.
    void BringIntoView(kiln::CDocument* child, const kiln::CMangaVector& object);
    void PopupShapeProperty(kiln::CDocument* child, int index);
    void PopupComicProperty(kiln::CDocument* child, int index);
    void Popup3DProperty(kiln::CDocument* child, int index);
    void PopupImageProperty(kiln::CDocument* child, int index);
    void PopupTextProperty(kiln::CDocument* child, int index);
    void PopupLayerInformation(int layerIndex);
    // Enables the items of one menu as it opens.
    void EnableMenu(kiln::TObjectMenu menu);
    // The active document window when its active layer is a vector layer, after floating work
    // was settled.
    kiln::CDocument* VectorTarget() const;
    // The active layer keeps the list's position.
    void StoreScrollPos();

    const kiln::CMangaSystem& m_system;
    const kiln::CMangaControl& m_control;
    std::unique_ptr<kiln::CMangaViewObject> m_view;
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollAdapter;
    std::array<kiln::CImage32, kiln::CMangaViewObject::kIconSlots> m_icons;
    std::map<std::string, QAction*, std::less<>> m_items;
    // The commands the items run; an item without one stays disabled.
    std::map<std::string, std::function<void()>, std::less<>> m_commands;
    std::unique_ptr<TFormObjectAdd> m_addDialog;
    std::unique_ptr<TFormObjectAddPolygon> m_polygonDialog;
    std::unique_ptr<TFormObjectProperty> m_propertyDialog;
    std::unique_ptr<TFormObjectComic> m_comicDialog;
    std::unique_ptr<TFormObject3D> m_object3dDialog;
    std::unique_ptr<TFormObjectImg> m_imageDialog;
    std::unique_ptr<TFormMove> m_moveDialog;
    std::unique_ptr<TFormZoom> m_zoomDialog;
    std::unique_ptr<TFormDither> m_ditherDialog;
    TFormObjectText* m_textDialog = nullptr;
    std::function<void(int histogram)> m_openLevels;
    QTimer* m_autoScroll = nullptr;
    bool m_cursorInside = false;
};
