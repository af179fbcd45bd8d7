#pragma once
// The document window: the MDI child of the main window that shows one open page. It owns the
// page's controller (page, view, undo history, input dispatcher) and lends them to the rest of
// the program; it hands the canvas's mouse, pen, touch, wheel and key events to the controller
// and the dispatcher and the update bits they answer to the main window, keeps its caption and
// status panels, lays the view out, zooms and fits it, and saves and closes the page. Its code is
// split by concern: lifetime and page (mdi_child.cpp), input (mdi_child_input.cpp), view control
// and caption (mdi_child_view.cpp), saving and closing (mdi_child_save.cpp), dropped files
// (mdi_child_drops.cpp), the transform panels (mdi_child_transform.cpp).
#include "app/document/doc_caption.h"
#include "app/document/doc_host.h"
#include "app/document/doc_input_rules.h"
#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/i18n/message_owner.h"
#include "core/base/ui_services.h"
#include "platform/hook_message.h"
#include "platform/qt_tablet.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CStatusPanels;
class TCanvasPopups;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;
class QTabletEvent;
class QTouchEvent;
class QWheelEvent;
class TDocCanvas;

namespace kiln {
class CMangaView;
class CScrollBarAdapter;
} // namespace kiln

class TMDIChild : public QWidget,
                  public kiln::CDocumentWindow,
                  public kiln::CDocCaptionTarget,
                  public kiln::MessageTableOwner<kiln::ChildStr> {
    Q_OBJECT
public:
    // Scroll bar sizes, which the canvas leaves room for.
    static constexpr int kScrollBarXHeight = 18;
    static constexpr int kScrollBarYWidth = 19;
    // The transform panels lie over the bottom of the canvas.
    static constexpr int kTransformPanelHeight = 64;
    // A wheel step in Qt's angle units (eighths of a degree).
    static constexpr int kWheelStep = 120;

    // Shows document, which the shell owns and which outlives the window.
    TMDIChild(kiln::CDocument& document, const kiln::TDocHost& host, QWidget* parent = nullptr);
    ~TMDIChild() override;

    kiln::CDocument& Document() { return m_document; }
    const kiln::CDocument& Document() const { return m_document; }
    kiln::MarletChild& Child() { return m_document.Child(); }
    const kiln::MarletChild& Child() const { return m_document.Child(); }
    kiln::CMangaView& View() const { return m_document.View(); }
    kiln::CMangaEngine& PageRef() const { return m_document.Page(); }
    TDocCanvas* Canvas() const { return m_canvas; }
    kiln::CViewWindow* ViewWindow() override;
    CStatusPanels* StatusBar() const { return m_statusBar; }
    QScrollBar* ScrollBarX() const { return m_scrollBarX; }
    QScrollBar* ScrollBarY() const { return m_scrollBarY; }

    // Lifetime ---------------------------------------------------------------------------------
    void FormCreate() override;
    void FirstView(bool fitZoom) override;

    // View control -------------------------------------------------------------------------------
    void UpdateView() override;
    void UpdateViewDirty() override;
    kiln::CMangaViewFilter& ViewFilter() override;
    void FormResize() override { DoResize(true); }
    void DoResize(bool notify) override;
    void FitScrollBars() override;
    void DisplayLayerPreview(int layer) override;
    void ZoomIn(bool centred) override;
    void ZoomOut(bool centred) override;
    void Zoom(double zoom) override;
    void FitWindow() override;
    void TurnView(kiln::TViewTurn turn) override;
    int UndoRedoAct(int mode) override;

    // Floating work --------------------------------------------------------------------------------
    void EndPendingFigure() override;
    int LayerMoveDone() override;
    int LayerMoveCancel() override;
    void StartRulerDirection(int x, int y) override;
    void StartRulerNone() override;

    // Input (the canvas's events; positions in the view's client pixels) ------------------------
    void ClearKeyState() override;
    void FormMouseDown(kiln::TDocMouseButton button, double x, double y);
    void FormMouseMove(double x, double y);
    void FormMouseUp(kiln::TDocMouseButton button, double x, double y);
    void FormDblClick();
    // steps > 0: turned towards the user, zooming in; < 0 away from the user, zooming out.
    void FormMouseWheel(int steps);
    void FormKeyDown(uint16_t key);
    void FormKeyUp(uint16_t key);
    void CanvasWheel(QWheelEvent* event);
    void CanvasTablet(QTabletEvent* event);
    void CanvasTouch(QTouchEvent* event);
    // Whether the pointer lies inside the canvas less a 2-pixel border; the view hears of a
    // change.
    void CheckCursorInside();
    // The canvas shows the cursor of a TToolCursor value.
    void UpdateCursor(int toolCursor) override;

    // Canvas popup menus and timing logs -----------------------------------------------------------
    // The popup menus, made at their first use.
    TCanvasPopups& Popups();
    // After a stroke (enabled: one was drawn) the stroke timings go to the debug log and their
    // timers start again.
    void StrokeDebugLog(bool enabled);
    // While the canvas is scrolled with Space held (enabled) the debug log's label shows the
    // scroll caches' figures.
    void ScrollDebugLog(bool enabled);

    // Caption and status bar -----------------------------------------------------------------------
    void UpdateCaption() override;
    std::wstring Caption() const override;
    void SetCaption(const std::wstring& text) override;
    std::wstring PanelText(int panel) const override;
    void SetPanelText(int panel, const std::wstring& text) override;

    // Saving and closing ---------------------------------------------------------------------------
    // What the document asks of its window.
    bool InProgress() const override { return m_inProgress; }
    bool SettleFloating() override;
    void BringForward() override;
    void ClearScrollCache() override;
    void ShrinkViewForSave() override;
    void RestoreViewAfterSave() override;
    void BeforeProgress(bool cancellable) override;
    void AfterProgress() override;
    kiln::TProgressCallback Progress() override { return nullptr; }
    std::wstring AskSaveAsPath(const kiln::TSaveAsDialogSetup& setup) override;

    // Dropped files ----------------------------------------------------------------------------------
    // The files become layers of the active document window, in order, once floating work has
    // ended (when it cannot, nothing is imported); one message names the files that added none.
    void WMDROPFILES(const std::vector<std::wstring>& paths);
    bool AddImage(const std::wstring& path) override;

    // Transform panels (mdi_child_transform.cpp) -------------------------------------------------
    // The free and mesh transform panels, hidden, made at their first use; the pointers below
    // are null until then.
    void MakeTransformPanels();
    // A free (kind 0) or mesh (kind 1) transform of the active layer begins and its panel shows
    // with the choices kept in the settings; nothing happens when the layer lifts nothing.
    void BeginTransforming(int kind) override;
    // With the interpolation of the panel shown (bilinear when none is); true once no transform
    // is open. A hidden or locked layer keeps the transform and its panel open.
    bool ApplyTransform() override;
    // The lifted pixels go back unmoved and the panels hide.
    void CancelTransform() override;
    // The preview draws with the filter of the panel shown, the mesh panel's when both are.
    void UpdateDrawFilter();
    // One 15-degree step of the rotate buttons.
    void TransformRot(bool clockwise);
    // After a button release on the canvas: Apply is enabled exactly when the transform changes
    // something, and a mesh once dragged keeps its divisions.
    void TransformPanelsAfterRelease();
    // The handlers of the panels' controls.
    void BitBtnOkClick() { ApplyTransform(); }
    void BitBtnCancelClick() { CancelTransform(); }
    void ComboBoxFilterSelect();
    void SpeedButtonLeftClick() { TransformRot(false); }
    void SpeedButtonRightClick() { TransformRot(true); }
    void SpeedButtonFlipClick();
    void CheckBoxPerspClick();
    void CheckBoxLockClick();
    void ComboBoxAnchorSelect();
    void ComboBoxMeshXSelect() { MeshListSelect(true); }
    void ComboBoxMeshYSelect() { MeshListSelect(false); }

    // The transform panels lie over the canvas's foot; their lists and check boxes pass keys and
    // wheel turns on to the canvas. Null until MakeTransformPanels.
    QWidget* PanelTransform = nullptr;
    QLabel* LabelTransform = nullptr;
    QComboBox* ComboBoxAnchor = nullptr;
    QToolButton* SpeedButtonFlip = nullptr;
    QToolButton* SpeedButtonLeft = nullptr;
    QToolButton* SpeedButtonRight = nullptr;
    QCheckBox* CheckBoxPersp = nullptr;
    QComboBox* ComboBoxFilter = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QWidget* PanelMesh = nullptr;
    QCheckBox* CheckBoxLock = nullptr;
    QLabel* LabelMeshX = nullptr;
    QComboBox* ComboBoxMeshX = nullptr;
    QLabel* LabelMeshY = nullptr;
    QComboBox* ComboBoxMeshY = nullptr;
    QComboBox* ComboBoxFilter2 = nullptr;
    QPushButton* BitBtnOk2 = nullptr;
    QPushButton* BitBtnCancel2 = nullptr;

public slots:
    void ScrollBarXScroll();
    void ScrollBarYScroll();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildTransformPanels();
    // The panels' texts and lists in the interface language.
    void FillTransformPanels();
    // The panels along the foot of a canvas of that size, their controls at the top right of
    // their strip, the free transform's text at its left; nothing before the panels are made.
    void LayOutTransformPanels(int canvasWidth, int canvasHeight);
    // The interpolation chosen in the panel shown (the mesh panel's when both are), -1 when none
    // is shown.
    int ShownFilter() const;
    void HideTransformPanels();
    // Both panels' Apply buttons, once the panels are made.
    void EnableTransformApply(bool enabled);
    static bool Shown(const QWidget* panel) { return panel && !panel->isHidden(); }
    void MeshListSelect(bool chosenX);
    // Repaints a changed transform under the wait cursor.
    void RedrawTransform();
    void LayOut();
    bool Accepts(kiln::TDocInput input) const {
        return kiln::DocInputAccepted(input, m_document.BusyState());
    }
    // The end of a mouse, pen or finger gesture: the panels follow it, auto-save waits, and the
    // undo record of a stroke is compressed in the background.
    void AfterRelease();
    // The text tool's click or drag of the left button or the pen, released at the device point
    // x, y, opens the text dialog once the release is over.
    void TextToolRelease(double x, double y);
    // Hands that compression to the history's own thread, off the window's; the record comes
    // back compressed in a later turn of the event loop.
    void CompressHistoryInBackground();
    // What the popup rule reads of a release.
    kiln::TPopupRelease PopupRelease(kiln::TDocMouseButton button, double x, double y) const;
    bool PageBusy() const;
    // Hands update bits to the main window.
    void Apply(int bits) { m_host.status.FormUpdate(bits); }
    // The zoom commands' common tail: caption, then the bits.
    void AfterZoom(int bits);
    // The pen reader the canvas's tablet events go through: the main window's, or a closed one
    // of our own when it has none.
    kiln::CQtTablet& TabletReader();
    // The pen pressure the mouse passes with its contacts.
    double MousePressure() const;

    const kiln::TDocHost m_host;
    TDocCanvas* m_canvas = nullptr;
    QScrollBar* m_scrollBarX = nullptr;
    QScrollBar* m_scrollBarY = nullptr;
    CStatusPanels* m_statusBar = nullptr;
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollX;
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollY;
    kiln::CDocument& m_document;
    // The window feeds the document's dispatcher its pointer, pen, wheel and view input.
    kiln::CMangaEvent& m_dispatcher = m_document.Dispatcher();
    std::array<kiln::CHookMessage, 5> m_hooks;
    kiln::CQtTablet m_closedTablet;
    bool m_cursorInside = false;
    // The last press: its button (TButtonType), client point and, for the middle button, tick.
    int m_pressButton = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    uint32_t m_middlePressTick = 0;
    // The screen cursor id shown on the canvas.
    int m_shownCursor = 0;
    // Wheel units short of a whole step.
    int m_wheelRest = 0;
    // Owned by the window as its child object.
    TCanvasPopups* m_popups = nullptr;
    // A long save runs under the wait cursor.
    bool m_inProgress = false;
    kiln::TCursor m_progressCursor = 0;
};
