/*
 * Lets the user drag the centre of radial lines on a thumbnail of the page. The centre is kept in
 * page pixels: a mouse move converts from the paint box to the page, and painting converts back
 * with the same scale and thumbnail position. Prepare sets all of these for a document, so it has
 * to run before dragging or drawing. The preview and OK both reach Draw, which hands the centre to
 * the generator beside the slider values.
 */
#include "app/filterdialogs/effect_line_radial_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/effect_line_paint.h"
#include "core/base/rect_fit.h"
#include "core/engine/manga_engine.h"
#include "core/filters/filter_line_radial.h"
#include "core/view/draw_mipmap.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSlider>

TFormFilterConcent::TFormFilterConcent(kiln::CDocument& document, kiln::CStatusSink& status,
                                       const kiln::CMangaControl& control, QWidget* parent)
    : CEffectLineForm(document, status, control, "FormFilterConcent", QStringLiteral("集中線"), 50, parent),
      CLastMadeForm(m_target), TrackBarAspect(AddSlider(kiln::kAspectSlider)),
      PaintBox(new CEffectPaintBox(this, [this](QPainter& painter) { PaintBoxPaint(painter); })) {
    AddWave();
    m_body->insertWidget(0, PaintBox, 0, Qt::AlignTop);
    PaintBox->dragged = [this](int x, int y) { PaintBoxMouseMove(x, y); };
    PaintBox->released = [this] { PaintBoxMouseUp(); };
    UpdateLabel();
}

void TFormFilterConcent::GetLineInfo(kiln::CFilterLineRadial& line) const {
    CEffectLineForm::GetLineInfo(line);
    // The slider's -100 to 100 becomes -1.0 to 1.0.
    line.aspect = TrackBarAspect->value() / 100.0;
}

void TFormFilterConcent::Draw(const kiln::TEffectLineJob& job) {
    kiln::CFilterLineRadial line;
    GetLineInfo(line);
    job.Setup(line);
    job.Into([&](auto* dst, kiln::NRECT* ref, auto color) {
        line.Rasterlize(dst, ref, job.scale, m_cx, m_cy, color);
    });
}

void TFormFilterConcent::Filter() {
    kiln::EffectLineApply(m_target, m_control, *this, "Filter (Line)", false);
}

void TFormFilterConcent::Prepare(kiln::CDocument& document) {
    CEffectLineForm::Prepare(document);
    kiln::CMangaEngine& page = document.Page();
    const kiln::NRECT fit = kiln::FitRect(PaintBox->width(), PaintBox->height(), page.width, page.height);
    if (m_thumb.Resize(fit.width, fit.height)) {
        // A page 2000 pixels wide with a thumbnail 200 wide gives 0.1; the one factor serves both
        // axes.
        m_scale = double(fit.width) / page.width;
        kiln::DrawThumbnail(&page, &m_thumb);
    }
    // Uses the thumbnail's size, so it has to follow the Resize above.
    m_thumbX = PaintBox->width() / 2 - m_thumb.width / 2;
    m_thumbY = PaintBox->height() / 2 - m_thumb.height / 2;
    // Each Prepare puts the centre back to the middle, so a centre dragged earlier is not kept.
    kiln::EffectLineCentre(page, &m_cx, &m_cy);
    PaintBox->update();
}

void TFormFilterConcent::PaintBoxMouseMove(int x, int y) {
    // Not limited to the page: the centre may lie beyond the thumbnail.
    m_cx = (x - m_thumbX) / m_scale;
    // With a scale of 0.1 and the thumbnail's top at 10, a mouse y of 60 gives (60 - 10) / 0.1 =
    // 500 page pixels.
    m_cy = (y - m_thumbY) / m_scale;
    PaintBox->update();
    Protocol().Dragged();
}

void TFormFilterConcent::PaintBoxMouseUp() {
    Protocol().DragEnded();
}

void TFormFilterConcent::PaintBoxPaint(QPainter& painter) {
    kiln::PaintCheckerboard(painter, PaintBox->size());
    painter.drawImage(m_thumbX, m_thumbY, kiln::WrapImage(m_thumb));
    // The reverse of PaintBoxMouseMove, so the marker appears where the mouse put the centre.
    const int mx = int(m_thumbX + m_cx * m_scale), my = int(m_thumbY + m_cy * m_scale);
    painter.fillRect(mx - 3, my - 3, 6, 6, QColor(255, 0, 0));
    // Covers all but the outer pixel of the red square, which leaves a white 4 pixel square in a
    // red frame.
    painter.fillRect(mx - 2, my - 2, 4, 4, Qt::white);
}

namespace kiln {

void FilterConcentExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                          const CMangaControl& control) {
    EffectLineExecute({document, status}, TFormFilterConcent::Form(document, status, owner, control));
}

} // namespace kiln
