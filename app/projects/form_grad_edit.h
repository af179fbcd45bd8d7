#pragma once
// The gradient-map preset window: the fixed list of gradient maps the gradient tool paints with
// in its gradient-map colour mode. The tool options panel opens it modally from its gradient
// preview; a press picks a preset at once (the panel redraws its preview, which hands the pick to
// the tool), a double click closes it. The caption names the picked preset. The pick lives only
// in memory: the first preset at every start.
#include "core/base/view_window.h"
#include "core/panelviews/manga_grad_view.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class QScrollBar;

namespace kiln {
class CMangaControl;
class CScrollBarAdapter;
} // namespace kiln

class TFormGradEdit : public QDialog, public kiln::CViewWindow {
    Q_OBJECT
public:
    static constexpr int kScrollBarWidth = 17;
    // Thirteen of the 30-pixel rows show; the rest scroll.
    static constexpr int kClientHeight = 390;

    // control: the drawing colours the rows are drawn in.
    explicit TFormGradEdit(const kiln::CMangaControl& control, QWidget* parent = nullptr);
    ~TFormGradEdit() override;

    // The caption becomes the picked preset's name.
    void UpdateTitle();
    // Draws the rows in the drawing state's current colours.
    void UpdateView();
    // The picked preset; never null.
    const kiln::CGradMapMaker32* Maker() const { return m_view.Maker(); }
    const kiln::CMangaGradView& View() const { return m_view; }

    // Run after every pick, before the caption follows.
    std::function<void()> OnPick;

    QScrollBar* ScrollBar;

    // CViewWindow: the rows show at the next paint.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The rows take the client's size, the scroll bar its right edge.
    void FitToClient();
    // The row under the point becomes the pick; the panel and the caption follow.
    void Pick(QPoint at);

    const kiln::CMangaControl& m_control;
    std::vector<kiln::CGradMapMaker32> m_presets;
    std::unique_ptr<kiln::CScrollBarAdapter> m_bar;
    kiln::CMangaGradView m_view;
};
