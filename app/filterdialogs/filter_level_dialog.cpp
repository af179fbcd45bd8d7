/*
 * Lets the user drag level handles on two drawn bars and shows the result on the canvas while
 * dragging. Mouse events go to the model, which holds the levels and draws the surfaces the paint
 * boxes show; Follow then brings the texts, the drawings and the canvas preview into line with it.
 * The filter reaches the pixels through the two Run overloads, which take the levels from the
 * model. The form is reused, so Open has to run before each showing to count the current layer's
 * histogram and reset the levels.
 */
#include "app/filterdialogs/filter_level_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/i18n/message_tables.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "core/engine/manga_engine.h"
#include "core/filters/table_filters.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* ValueBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = Named(new QLineEdit(text, parent), name);
    // Disabled because the box only displays a value: the levels change by dragging on the bars,
    // and typed text would never reach the model.
    box->setEnabled(false);
    box->setFixedWidth(40);
    box->setAlignment(Qt::AlignRight);
    return box;
}

CImagePaintBox* SurfaceBox(QWidget* parent, const char* name, const kiln::CImage32& surface) {
    auto* box = new CImagePaintBox(parent, name, surface);
    // The box is exactly as large as its surface, so a mouse position in the box is also a pixel
    // position on the surface.
    box->setFixedSize(surface.width, surface.height);
    return box;
}

QString Wide(const std::wstring& text) {
    return QString::fromStdWString(text);
}

} // namespace

TFormFilterLevel::TFormFilterLevel(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterLevel"), QStringLiteral("レベル補正"), parent),
      CLastMadeForm(m_target),
      LabelHistogram(Named(new QLabel(QStringLiteral("ヒストグラム"), this), "LabelHistogram")),
      ComboBoxHist(Named(new QComboBox(this), "ComboBoxHist")),
      PaintBox3(SurfaceBox(this, "PaintBox3", m_model.Chart())),
      LabelInput(Named(new QLabel(QStringLiteral("入力"), this), "LabelInput")),
      PaintBox1(SurfaceBox(this, "PaintBox1", m_model.Input())),
      EditLow(ValueBox(this, "EditLow", QStringLiteral("0"))),
      EditMid(ValueBox(this, "EditMid", QStringLiteral("128"))),
      EditHigh(ValueBox(this, "EditHigh", QStringLiteral("255"))),
      LabelOutput(Named(new QLabel(QStringLiteral("出力"), this), "LabelOutput")),
      PaintBox2(SurfaceBox(this, "PaintBox2", m_model.Output())),
      EditLow2(ValueBox(this, "EditLow2", QStringLiteral("0"))),
      EditHigh2(ValueBox(this, "EditHigh2", QStringLiteral("255"))),
      LabelGamma(Named(new QLabel(this), "LabelGamma")), m_target(document, status) {
    ComboBoxHist->addItem(NStr(0));
    ComboBoxHist->addItem(NStr(1));
    ComboBoxHist->setCurrentIndex(0);

    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(LabelHistogram);
    chartRow->addStretch(1);
    chartRow->addWidget(ComboBoxHist);
    auto* inputValues = new QHBoxLayout;
    inputValues->addWidget(EditLow);
    inputValues->addStretch(1);
    inputValues->addWidget(EditMid);
    inputValues->addStretch(1);
    inputValues->addWidget(EditHigh);
    auto* outputValues = new QHBoxLayout;
    outputValues->addWidget(EditLow2);
    outputValues->addStretch(1);
    outputValues->addWidget(LabelGamma);
    outputValues->addStretch(1);
    outputValues->addWidget(EditHigh2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chartRow);
    layout->addWidget(PaintBox3);
    layout->addWidget(LabelInput);
    layout->addWidget(PaintBox1);
    layout->addLayout(inputValues);
    layout->addWidget(LabelOutput);
    layout->addWidget(PaintBox2);
    layout->addLayout(outputValues);
    AddButtonRow(layout);
    FixSize();

    // The handlers below outlive this constructor. The reference names the member itself, so it
    // stays valid as long as the form does.
    kiln::CFilterLevelModel& m = m_model;
    PaintBox1->OnMouseDown = [this, &m](int x, int y) {
        // A press is followed without asking whether it changed anything, unlike a move.
        m.InputDown(x, y);
        Follow();
    };
    PaintBox1->OnMouseMove = [this, &m](int x, int y) {
        // Moves that change nothing are dropped here, which spares a redraw and a canvas preview
        // for each mouse event.
        if (m.InputMove(x, y)) Follow();
    };
    PaintBox2->OnMouseDown = [this, &m](int x, int y) {
        m.OutputDown(x, y);
        Follow();
    };
    PaintBox2->OnMouseMove = [this, &m](int x, int y) {
        if (m.OutputMove(x, y)) Follow();
    };
    for (CImagePaintBox* box : {PaintBox1, PaintBox2})
        box->OnMouseUp = [this, &m](int x, int y) {
            // Both bars report the release to the same Up, so the model gets it whichever bar was
            // pressed.
            m.Up(x, y);
            Follow();
        };
    // Connected after the list is filled, so filling it draws nothing. The list index is the chart
    // mode, and a new mode leaves the levels alone, so only the drawings are refreshed and not the
    // canvas.
    connect(ComboBoxHist, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.SetChartMode(index);
        UpdateView();
    });
    UpdateControl();
    UpdateView();
}

void TFormFilterLevel::Open(int mode) {
    // Counted at each opening, since the active layer may have changed since the last one.
    m_model.CountHistograms(m_target.Document().Page().ActiveLayer());
    m_model.Reset();
    UpdateControl();
    // A mode of -1 keeps the chart chosen at the last showing.
    if (mode != -1) ComboBoxHist->setCurrentIndex(mode);
    // Needed even after the line above: the list signals only when its index really changes, so
    // asking for the mode already shown would leave the old histogram drawn.
    UpdateView();
}

void TFormFilterLevel::UpdateControl() {
    EditLow->setText(Wide(m_model.InputText(0)));
    EditMid->setText(Wide(m_model.InputText(1)));
    EditHigh->setText(Wide(m_model.InputText(2)));
    EditLow2->setText(Wide(m_model.OutputText(0)));
    EditHigh2->setText(Wide(m_model.OutputText(1)));
    LabelGamma->setText(Wide(m_model.GammaText(kiln::FilterLevelStr(2))));
}

void TFormFilterLevel::UpdateView() {
    // The surfaces are drawn first because update() only schedules a repaint, which then shows
    // whatever the surfaces hold.
    m_model.Draw();
    PaintBox1->update();
    PaintBox2->update();
    PaintBox3->update();
}

void TFormFilterLevel::UpdateChild() {
    // The form passes itself as the filter, so the preview is computed with the model's present
    // levels.
    kiln::FilterPreview(m_target, *this, true);
}

void TFormFilterLevel::Follow() {
    UpdateControl();
    UpdateView();
    UpdateChild();
}

bool TFormFilterLevel::ShowModal() {
    return exec() == QDialog::Accepted;
}

void TFormFilterLevel::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    // The model keeps one set of levels, so the same record goes into all three places. Levels
    // change each pixel by itself, so the scale of a reduced preview does not matter and the
    // parameter stays unnamed.
    const kiln::TLevelTableInfo record = m_model.Record();
    kiln::FilterLevel(&info, &image, {record, record, record});
}

void TFormFilterLevel::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double) {
    const kiln::TLevelTableInfo record = m_model.Record();
    kiln::FilterLevel(&info, &image, {record, record, record});
}

namespace kiln {

void FilterLevelExecute(CDocument& document, CStatusSink& status, QWidget* owner, int mode) {
    TFormFilterLevel& form = TFormFilterLevel::Form(document, status, owner);
    // Opened before it is shown, or the reused form would come up with the levels and histogram of
    // its last use.
    form.Open(mode);
    FilterExecute({document, status}, form);
}

} // namespace kiln
