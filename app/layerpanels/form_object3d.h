#pragma once
// The 3D scene editor window: the interactive 3D area at the left, at the right a strip of three
// tool icons, the property page of the active object's kind, the object list and OK, a status
// line along the bottom. It binds its controls to CObject3DEditor, which decides everything; it
// keeps no undo history of its own, its caller pushes one record when OK accepts the edit.
#include "app/i18n/message_owner.h"
#include "app/layerpanels/object3d_editor.h"
#include "core/base/view_window.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CArrowStepper;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QTimer;
class TFormObject3DProperty;

namespace kiln {
class CHookMessage;
class CMangaEngine;
class CMangaSystem;
class CScrollBarAdapter;
} // namespace kiln

class TFormObject3D : public QDialog,
                      public kiln::CObject3DEditorHost,
                      public kiln::CViewWindow,
                      public kiln::MessageTableOwner<kiln::Object3DStr> {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 196;
    static constexpr int kStatusHeight = 19;
    static constexpr int kPageHeight = 133;
    static constexpr int kOkPanelHeight = 34;
    static constexpr int kScrollBarWidth = 17;

    // activePage answers the active document's page, null without one.
    // system: the settings whose panel colour the property dialog shows.
    TFormObject3D(QWidget* parent, std::function<kiln::CMangaEngine*()> activePage,
                  const kiln::CMangaSystem& system);
    ~TFormObject3D() override;

    kiln::CObject3DEditor& Editor() { return m_editor; }
    // Shows the window modally; true when OK accepted the edit.
    bool ShowModal();
    // While the window is shown, Space is taken from every window but a text field: the view
    // reads it from the key state, and it must not press the focused button.
    bool IgnoreKeyMessage(int qtKey) const;
    // The live editor window, for the application's key hook; null when there is none.
    static TFormObject3D* Instance();

    // CObject3DEditorHost.
    kiln::CViewWindow* ViewWindow() override { return this; }
    void Redraw() override;
    void RedrawList() override;
    void Layout() override;
    void PagesChanged() override;
    // CViewWindow: what was presented is painted at the next paint event.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

    // Closing without OK asks first when the view was dragged or zoomed; Escape never closes.
    void reject() override;

    // Opens the property dialog for the object at index and applies or undoes its answer.
    void Prop(int index);

    QMenuBar* MainMenu;
    QTabWidget* PageControl;
    QScrollBar* ScrollBar;
    QPushButton* BitBtnOk;
    QLabel* StatusBar;
    std::array<QLineEdit*, kiln::kObject3DEditCount> edits{};
    QComboBox* ComboBoxPlaneTemplate;
    QSlider* TrackBarCameraAngle;
    QSlider* TrackBarCameraRot;
    QSlider* TrackBarRoofCenter;
    QCheckBox* CheckBoxDefaultCamera;
    QCheckBox* CheckBoxObjAspect;
    QPushButton* ButtonCameraUpdate;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildPages();
    QWidget* BuildPage(int page);
    // Client pixels below the menu bar.
    int Top() const;
    QPoint Client(const QPointF& p) const;
    int ViewW() const;
    int ViewH() const;
    void ShowStatus();
    void UpdateCursor();
    void FillBackdrop(const kiln::NRECT& r);
    QAction* Item(const char* name) const;

    std::function<kiln::CMangaEngine*()> m_activePage;
    const kiln::CMangaSystem& m_system;
    kiln::CObject3DEditor m_editor{*this};
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollAdapter;
    std::array<kiln::CImage32, 3> m_axes;
    std::array<kiln::CImage32, 3> m_tools;
    std::vector<std::unique_ptr<kiln::CHookMessage>> m_hooks;
    std::unique_ptr<TFormObject3DProperty> m_property;
    std::vector<QWidget*> m_pages;
    std::vector<QLabel*> m_longLabels;
    std::vector<CArrowStepper*> m_longSteppers;
    // The box and plane spinners, whose wheel zooms the view.
    std::vector<QWidget*> m_wheelSteppers;
    QLabel* m_planeLongValue = nullptr;
    QLabel* m_planeShortValue = nullptr;
    QLabel* m_cameraAngleValue = nullptr;
    QLabel* m_cameraRotValue = nullptr;
    QLabel* m_roofCenterValue = nullptr;
    QTimer* m_timer = nullptr;
    QAction* m_overlay = nullptr;
    int m_cursor = -1;
    bool m_layoutDone = false;
};
