#pragma once
// The palette panel: six named palettes of swatches, one shown at a time through the combo box.
// A press picks a swatch as the foreground colour, a right click makes it the background colour,
// a drag reorders unless the palette is locked, "+" adds the foreground colour through the swatch
// dialog, a double click edits the swatch under the pointer, "-" removes the selected one. The
// palettes are read at creation and written at exit (CPaletteBook).
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/toolpanels/palette_book.h"
#include "app/toolpanels/tool_window.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"
#include "core/panelviews/manga_palette_view.h"

#include <QRect>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;
class TFormPaletteProp;

namespace kiln {
class CScrollBarAdapter;
}

class TFormPalette : public TToolWindow,
                     public kiln::CPalettePanel,
                     public kiln::CViewWindow,
                     public kiln::CToolWindowConfig,
                     public kiln::MessageTableOwner<kiln::PaletteStr> {
    Q_OBJECT
public:
    static constexpr int kPanelHeight = 25;
    static constexpr QRect kPaintBox{44, 4, 18, 18};

    TFormPalette(kiln::CPanelHost& host, const kiln::TDrawingState& drawing);
    ~TFormPalette() override;

    void FormCreate();
    void UpdateView() override;
    void TakeColour(bool clearSelection) override;
    void UpdateControl();
    // The six labels of the settings into the combo box, the chosen one kept.
    void UpdateCombo() override;
    // The swatch of the shown palette becomes the foreground colour and the selected swatch.
    void SetActive(int index);
    void FormUpdate(const kiln::CPaletteUpdate& update);

    void SpeedButtonAddClick();
    void SpeedButtonDeleteClick();
    // The double click over the swatches: edits the hovered swatch.
    void EditHovered();
    void ComboBoxSelect(int slot);
    void SetLocked(bool locked);
    bool Locked() const { return m_view.locked; }

    // Shows the swatch dialog; true on OK. Tests answer in its place.
    void SetDialogRunner(std::function<bool(TFormPaletteProp&)> run) { m_runDialog = std::move(run); }

    kiln::CPaletteBook& Book() { return m_book; }
    const kiln::CMangaPaletteView& View() const { return m_view; }
    int Slot() const { return m_slot; }
    QToolButton* AddButton() const { return m_add; }
    QToolButton* DeleteButton() const { return m_delete; }
    QLabel* LabelName() const { return m_labelName; }
    QComboBox* ComboBox() const { return m_combo; }
    const kiln::CImage32& CurrentColourBox() const { return m_current; }
    // The swatch area's top-left corner of swatch index, as the last drawing laid it out.
    QPoint SwatchCentre(int index) const;

    // CToolWindowConfig: the window keys, "Locked" and the palette files.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;
    // CViewWindow: the swatches show at the next paint.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    QScrollBar* ListAt(const QPoint& at) const override;

private:
    std::vector<kiln::CMangaPalette>& Shown() { return m_book.Palette(m_slot); }
    bool InSwatches(QPoint at) const;
    void LayOut();
    bool RunDialog();

    kiln::CMangaControl& m_control;
    const kiln::CMangaSystem& m_system;
    kiln::CPaletteBook m_book;
    kiln::CMangaPaletteView m_view;
    std::unique_ptr<kiln::CScrollBarAdapter> m_barAdapter;
    std::unique_ptr<TFormPaletteProp> m_dialog;
    std::function<bool(TFormPaletteProp&)> m_runDialog;
    kiln::CImage32 m_current;
    QToolButton* m_add = nullptr;
    QToolButton* m_delete = nullptr;
    QLabel* m_labelName = nullptr;
    QComboBox* m_combo = nullptr;
    QScrollBar* m_bar = nullptr;
    int m_slot = 0;
    kiln::TButtonType m_pressButton = kiln::ButtonLeft;
    bool m_cursorInside = false;
};
