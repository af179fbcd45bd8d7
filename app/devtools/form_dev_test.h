#pragma once
// The test window: ten buttons, each drawing one fixed picture of the core's raster functions
// into the window bitmap shown below them, or measuring. Stroke draws an arc on a private page
// through its view onto the window and puts the milliseconds in the caption; the two Leak buttons
// put the memory that could still be allocated there. Made hidden at start-up, shown modally.
// What was drawn last is kept and painted again whenever the window is uncovered.
#include "app/devtools/dev_test_stroke.h"
#include "core/base/view_window.h"
#include "platform/image_view.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QPushButton;

namespace kiln {

class TFormDevTest : public QDialog, public CViewWindow {
    Q_OBJECT
public:
    // Where the pictures show: under the lowest row of buttons, at the first button's left.
    static constexpr int kPictureX = 8;
    static constexpr int kPictureY = 100;

    explicit TFormDevTest(QWidget* parent);

    QPushButton* Button(const char* name) const;
    const CImageViewWin32& Bitmap() const { return m_bitmap; }
    // The Stroke button's sizes; tests draw smaller.
    void SetStrokeSizes(const TDevTestStrokeSizes& sizes) { m_strokeSizes = sizes; }
    // The Leak buttons stop at this many bytes; by default what the system has available.
    void SetLeakLimit(std::function<uint64_t()> limit) { m_leakLimit = std::move(limit); }

    // CViewWindow: the Stroke page's view, kept and shown at once.
    void Present(const TWindowPixels& bitmap, const NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class TShown { Nothing, Picture, Stroke };

    // The bitmap to the client size.
    void FormResize();
    void AddButton(const char* name, const char* caption, int left, int top, int width,
                   std::function<void()> click);
    void ShowPicture(const std::function<void(CImage32&)>& draw);
    void Stroke();
    void Leak(bool fine);

    CImageViewWin32 m_bitmap;
    // The last frame the Stroke page's view presented, at its client place.
    CImage32 m_strokeView;
    QPoint m_strokeAt;
    TShown m_shown = TShown::Nothing;
    TDevTestStrokeSizes m_strokeSizes;
    std::function<uint64_t()> m_leakLimit;
};

} // namespace kiln
