/*
 * Draws test pictures, runs a timed stroke and measures memory, each at the press of a button. The
 * picture buttons pass a drawing function to ShowPicture, which fills m_bitmap and asks for a
 * repaint; a stroke instead reaches the window through Present, which copies the pixels into
 * m_strokeView. Those two copies share the window, and m_shown tells paintEvent which one to
 * paint. FormResize keeps m_bitmap at the window's size and drops a shown picture when that
 * changes, while a stroke stays.
 */
#include "app/devtools/form_dev_test.h"

#include "app/devtools/leak_measure.h"
#include "app/devtools/test_pictures.h"
#include "app/devtools/texmap_pictures.h"
#include "core/base/tick.h"
#include "core/control/wait_cursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <cstring>

namespace kiln {
TFormDevTest::TFormDevTest(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_leakLimit(&LeakLimit) {
    setObjectName(QStringLiteral("FormDevTest"));
    setWindowTitle(QStringLiteral("Dev Test"));
    // Tab order is the order of creation.
    AddButton("ButtonLine", "Line", 8, 8, 49, [this] { ShowPicture(DrawLinePicture); });
    AddButton("ButtonCircle", "Circle", 63, 8, 50, [this] { ShowPicture(DrawCirclePicture); });
    AddButton("ButtonStroke", "Stroke", 119, 8, 74, [this] { Stroke(); });
    AddButton("ButtonLeakPossible", "Leak (Possible)", 8, 39, 89, [this] { Leak(true); });
    AddButton("ButtonLeakRough", "Leak (Rough)", 103, 39, 90, [this] { Leak(false); });
    AddButton("ButtonLine2", "Line 2", 199, 8, 58, [this] { ShowPicture(DrawLine2Picture); });
    AddButton("ButtonTexmap", "Texmap", 199, 39, 66, [this] { ShowPicture(DrawTexmapPicture); });
    AddButton("ButtonTexmap2", "Texmap2", 268, 39, 75, [this] {
        // A new arrangement of the strips on every click.
        ShowPicture([](CImage32& bitmap) { DrawTexmap2Picture(bitmap, NTick()); });
    });
    AddButton("ButtonMipmap", "Mipmap", 263, 8, 75, [this] { ShowPicture(DrawMipmapPicture); });
    AddButton("ButtonRot", "Rot", 8, 70, 75, [this] { ShowPicture(DrawRotPicture); });
    // A hidden widget gets its resize event only when it is shown, so FormResize is called here to
    // size the bitmap at once.
    resize(800, 800);
    FormResize();
}

void TFormDevTest::AddButton(const char* name, const char* caption, int left, int top, int width,
                             std::function<void()> click) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, 25);
    // Otherwise Enter in the dialog could press one of the buttons.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(click));
}

QPushButton* TFormDevTest::Button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void TFormDevTest::ShowPicture(const std::function<void(CImage32&)>& draw) {
    draw(m_bitmap);
    m_shown = TShown::Picture;
    update();
}

void TFormDevTest::Stroke() {
    int32_t ms = 0;
    {
        CWaitCursor wait;
        ms = RunDevTestStroke(this, m_strokeSizes);
    }
    setWindowTitle(QString::fromStdString(StrokeCaption(ms)));
}

void TFormDevTest::Leak(bool fine) {
    CWaitCursor wait;
    setWindowTitle(QString::number(MeasureLeak(fine, m_leakLimit())) + QStringLiteral(" MB"));
}

void TFormDevTest::Present(const TWindowPixels& bitmap, const NRECT& area) {
    // A frame of a new size starts from opaque white, so parts not yet presented show white.
    if (m_strokeView.width != bitmap.width || m_strokeView.height != bitmap.height) {
        m_strokeView.Resize(bitmap.width, bitmap.height);
        m_strokeView.Fill(Bpp32(0xFFFFFFFFu));
    }
    if (m_strokeView.width != bitmap.width) return; // no memory for the copy: the window shows less
    // Only the given area is copied, row by row at four bytes a pixel: with x 10 and width 20,
    // each row takes 80 bytes from byte 40. The area must lie inside the bitmap, as nothing clips
    // it here.
    for (int y = area.y; y < area.y + area.height; ++y)
        std::memcpy(m_strokeView.PixelAddressNC(area.x, y),
                    bitmap.pixels + y * bitmap.bytesPerLine + area.x * 4, size_t(area.width) * 4);
    // Set with m_shown before the repaint, because paintEvent runs inside that call and reads
    // both.
    m_strokeAt = QPoint(bitmap.clientX, bitmap.clientY);
    m_shown = TShown::Stroke;
    // Synchronous, so the stroke shows while it is drawn.
    repaint(area.x + bitmap.clientX, area.y + bitmap.clientY, area.width, area.height);
}

void TFormDevTest::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_shown == TShown::Picture)
        m_bitmap.DisplayDC(&painter, kPictureX, kPictureY);
    else if (m_shown == TShown::Stroke && m_strokeView.width > 0)
        painter.drawImage(m_strokeAt, OpaqueImage(m_strokeView));
}

void TFormDevTest::FormResize() {
    // Without this early return a resize event with the same size would take away the picture on
    // show.
    if (m_bitmap.width == width() && m_bitmap.height == height()) return;
    // The next picture is drawn at the new size; the one shown goes with the old pixels.
    m_bitmap.Resize(width(), height());
    if (m_shown == TShown::Picture) m_shown = TShown::Nothing;
}

void TFormDevTest::resizeEvent(QResizeEvent* event) {
    FormResize();
    QDialog::resizeEvent(event);
}

void TFormDevTest::showEvent(QShowEvent* event) {
    // For the 800 x 800 window on a 1920 x 1080 area at the origin, the centres are (399, 399) and
    // (959, 539), so it moves to (560, 140).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace kiln
