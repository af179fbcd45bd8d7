/*
 * Fills a small modal dialog from the tone settings held in m_form and turns the user's changes
 * into a preview on the active layer. Widget signals run ControlsChanged, which copies the widgets
 * into m_form.controls, has m_form apply them to the layer and then redraws the strip in
 * m_surface. The caller must set up Form() before Exec, because Exec reads the starting values
 * from there; the same object holds the edited values afterwards.
 */
#include "app/layerpanels/form_layer_halftone.h"

#include "app/document/document.h"
#include "app/toolpanels/panel_host.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

TFormLayerHalftone::TFormLayerHalftone(kiln::CPanelHost& host, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormLayerHalftone"), QStringLiteral("ハーフトーン設定"), parent),
      PaintBox(new CImagePaintBox(this, "PaintBox", m_surface)),
      LabelHalftone(Placed(new QLabel(QStringLiteral("ハーフトーン処理"), this), "LabelHalftone",
                           QRect(8, 84, 100, 17))),
      CheckBoxHalftone(Placed(new QCheckBox(QStringLiteral("適用する"), this), "CheckBoxHalftone",
                              QRect(120, 82, 100, 20))),
      ComboBoxHalftoneLine(Placed(new QComboBox(this), "ComboBoxHalftoneLine", QRect(8, 110, 56, 22))),
      LabelLine(Placed(new QLabel(QStringLiteral("線"), this), "LabelLine", QRect(68, 113, 34, 17))),
      ComboBoxHalftoneType(Placed(new QComboBox(this), "ComboBoxHalftoneType", QRect(104, 110, 120, 22))),
      m_host(host) {
    setFixedSize(230, 194);
    PaintBox->setGeometry(4, 4, 220, 69);
    BitBtnOk->setGeometry(56, 160, 80, 25);
    BitBtnCancel->setGeometry(142, 160, 80, 25);
    m_surface.Resize(220, 69);
    m_surface.Fill(kiln::Bpp32(0xFFFFFFFF));
    ComboBoxHalftoneLine->setEditable(true);
    // An editable combo box completes typed text by default, so typing 6 could turn into 60 and
    // the preview would read a count nobody entered.
    ComboBoxHalftoneLine->setCompleter(nullptr);
    for (const char* lines : {"80", "70", "60", "50", "40", "30", "20", "10"})
        ComboBoxHalftoneLine->addItem(QString::fromLatin1(lines));
    for (int id : {0, 1, 2}) ComboBoxHalftoneType->addItem(NStr(id));
    // Whatever the artist types or pastes into the line field previews what it then reads.
    connect(ComboBoxHalftoneLine->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ControlsChanged(true); });
    connect(ComboBoxHalftoneLine, &QComboBox::activated, this, [this] { ControlsChanged(true); });
    connect(ComboBoxHalftoneType, &QComboBox::activated, this, [this] { ControlsChanged(false); });
    // ControlsChanged stores the check first, so CombosEnabled answers for the new state when the
    // two lists are switched.
    connect(CheckBoxHalftone, &QCheckBox::clicked, this, [this] {
        ControlsChanged(true);
        ComboBoxHalftoneLine->setEnabled(m_form.CombosEnabled());
        ComboBoxHalftoneType->setEnabled(m_form.CombosEnabled());
    });
}

// Null when no document is active, so callers test the result before they touch the layer.
kiln::CMangaLayer* TFormLayerHalftone::ActiveLayer() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? child->Page().ActiveLayer() : nullptr;
}

bool TFormLayerHalftone::Exec() {
    const kiln::THalftoneControls& c = m_form.controls;
    {
        const QSignalBlocker quiet(CheckBoxHalftone);
        CheckBoxHalftone->setChecked(c.checked);
    }
    // Neither setEditText nor setCurrentIndex emits the signals connected in the constructor, so
    // filling the lists starts no preview.
    ComboBoxHalftoneLine->setEditText(QString::fromStdWString(c.lines));
    ComboBoxHalftoneType->setCurrentIndex(c.typeIndex);
    ComboBoxHalftoneLine->setEnabled(m_form.CombosEnabled());
    ComboBoxHalftoneType->setEnabled(m_form.CombosEnabled());
    UpdateView();
    return exec() == QDialog::Accepted;
}

void TFormLayerHalftone::ControlsChanged(bool onlyVisible) {
    kiln::THalftoneControls& c = m_form.controls;
    c.checked = CheckBoxHalftone->isChecked();
    c.lines = ComboBoxHalftoneLine->currentText().toStdWString();
    c.typeIndex = ComboBoxHalftoneType->currentIndex();
    // The form already holds the new values here, so a hidden dialog still keeps them and skips
    // just the preview.
    if (onlyVisible && !isVisible()) return;
    UpdateHalftone();
    UpdateView();
}

void TFormLayerHalftone::UpdateHalftone() {
    kiln::CMangaLayer* layer = ActiveLayer();
    if (!layer) return;
    const kiln::CWaitCursor wait;
    // The canvas is redrawn only when Preview reports true; ControlsChanged refreshes the strip in
    // either case.
    if (m_form.Preview(*layer))
        if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->FormResize();
}

void TFormLayerHalftone::UpdateView() {
    const kiln::CMangaLayer* layer = ActiveLayer();
    if (!layer) return;
    kiln::CLayerHalftoneForm::DrawStrip(m_surface, *layer);
    PaintBox->update();
}

void TFormLayerHalftone::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
}
