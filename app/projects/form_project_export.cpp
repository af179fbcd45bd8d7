/*
 * Edits a project's page-number style live. Ask copies the style into the controls while m_loading
 * holds back their signals, then runs the dialog. From there each user change goes through
 * UpdateAdjust, which gathers the controls, lets ApplyNombreStyle write them into the project's
 * style and calls the change callback. UpdateView repaints the sample and UpdateControl greys out
 * the controls that do not apply. Initialize has to supply the project first, or Ask returns false
 * at once.
 */
#include "app/projects/form_project_export.h"

#include "app/projects/editable_combo.h"
#include "app/projects/page_number_offset_box.h"
#include "app/projects/page_number_style_rules.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"
#include "core/engine/font_list.h"
#include "core/engine/text_balloon.h"
#include "core/project/manga_project_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Straight-alpha src over an opaque dst at (0, 0).
void BlendOver(kiln::CImage32& dst, const kiln::CImage32& src) {
    // Stopping at the smaller of the two sizes keeps the coordinates inside both images; a sample
    // larger than the preview is cut at the right and bottom.
    for (int y = 0; y < std::min(dst.height, src.height); ++y)
        for (int x = 0; x < std::min(dst.width, src.width); ++x) {
            const kiln::TBpp32 s = src.PixelGetNC(x, y);
            kiln::TBpp32* d = dst.PixelAddressNC(x, y);
            const auto mix = [a = s.a](uint8_t over, uint8_t under) {
                // Adding 127 rounds to the nearest value instead of down: 255 over 128 at alpha
                // 128 gives (32640 + 16256 + 127) / 255 = 192, where plain division would give
                // 191.
                return uint8_t((over * a + under * (255 - a) + 127) / 255);
            };
            // The destination's alpha is left as it is, which is why the ground must be opaque.
            d->r = mix(s.r, d->r);
            d->g = mix(s.g, d->g);
            d->b = mix(s.b, d->b);
        }
}

} // namespace

TFormProjectExport::TFormProjectExport(const kiln::CFontList& fonts, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormProjectExport"), QStringLiteral("ノンブル設定 (プロジェクト)"),
                   parent),
      m_fonts(fonts) {
    m_preview.Resize(kPreviewWidth, kPreviewHeight);
    m_preview.Fill(kiln::Bpp32(0xff808080u), kiln::Bpp32(0xff808080u));
    auto* group = Named(new QGroupBox(QStringLiteral("ノンブル設定"), this), "GroupBoxNom");
    ComboBoxAlign = Named(new QComboBox(group), "ComboBoxAlign");
    // The item's index is itself the stored position, so the strings must stay in this order;
    // index 3 is the one UpdateControl treats as hidden.
    for (int id = 0; id < 4; ++id) ComboBoxAlign->addItem(NStr(id));
    ComboBoxFont = Named(new QComboBox(group), "ComboBoxFont");
    ComboBoxPt = EditableCombo("ComboBoxPt", {"8", "10", "12", "14", "18", "22"}, group);
    CheckBoxEdge = Named(new QCheckBox(QStringLiteral("フチ"), group), "CheckBoxEdge");
    LabelEdge = Named(new QLabel(QStringLiteral("幅"), group), "LabelEdge");
    ComboBoxEdge = EditableCombo("ComboBoxEdge", {"1", "2", "3", "4", "5", "6", "7", "8"}, group);
    ComboBoxEdge->setEditText(QStringLiteral("3"));
    LabelPixel = Named(new QLabel(QStringLiteral("px"), group), "LabelPixel");
    UpDownInside = NombreOffsetBox("UpDownInside", group);
    UpDownUpper = NombreOffsetBox("UpDownUpper", group);
    LabelInside = Named(new QLabel(QStringLiteral("mm 内側に調整して配置"), group), "LabelInside");
    LabelUpper = Named(new QLabel(QStringLiteral("mm 上側に調整して配置"), group), "LabelUpper");
    m_previewBox = new CImagePaintBox(group, "PaintBox", m_preview);
    m_previewBox->setFixedSize(kPreviewWidth, kPreviewHeight);

    auto* grid = new QGridLayout(group);
    grid->addWidget(Named(new QLabel(QStringLiteral("位置"), group), "LabelLocation"), 0, 0);
    grid->addWidget(ComboBoxAlign, 0, 1, 1, 3);
    grid->addWidget(Named(new QLabel(QStringLiteral("フォント"), group), "LabelFont"), 1, 0);
    grid->addWidget(ComboBoxFont, 1, 1, 1, 3);
    grid->addWidget(m_previewBox, 2, 0, 1, 4);
    grid->addWidget(Named(new QLabel(QStringLiteral("フォントサイズ"), group), "LabelSize"), 3, 0);
    grid->addWidget(ComboBoxPt, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("pts"), group), 3, 2);
    grid->addWidget(CheckBoxEdge, 4, 0);
    grid->addWidget(LabelEdge, 4, 1);
    grid->addWidget(ComboBoxEdge, 4, 2);
    grid->addWidget(LabelPixel, 4, 3);
    grid->addWidget(UpDownInside, 5, 0);
    grid->addWidget(LabelInside, 5, 1, 1, 3);
    grid->addWidget(UpDownUpper, 6, 0);
    grid->addWidget(LabelUpper, 6, 1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    AddButtonRow(layout);
    FixSize();

    // activated comes only from the user, not from setCurrentIndex, so Ask does not set this off.
    // The sample does not show the position and needs no redraw.
    connect(ComboBoxAlign, &QComboBox::activated, this, [this] {
        UpdateControl();
        UpdateAdjust();
    });
    connect(ComboBoxFont, &QComboBox::activated, this, [this] {
        UpdateView();
        UpdateAdjust();
    });
    // Unlike activated, toggled also fires when Ask calls setChecked; UpdateAdjust then returns
    // early because m_loading is set.
    connect(CheckBoxEdge, &QCheckBox::toggled, this, [this] {
        UpdateControl();
        UpdateView();
        UpdateAdjust();
    });
    // Fires at each keystroke, so half-typed text reaches ApplyNombreStyle as well. The sample has
    // a fixed size and is not redrawn.
    connect(ComboBoxPt, &QComboBox::editTextChanged, this, &TFormProjectExport::UpdateAdjust);
    connect(ComboBoxEdge, &QComboBox::editTextChanged, this, [this] {
        UpdateView();
        UpdateAdjust();
    });
    connect(UpDownInside, &QSpinBox::valueChanged, this, &TFormProjectExport::UpdateAdjust);
    connect(UpDownUpper, &QSpinBox::valueChanged, this, &TFormProjectExport::UpdateAdjust);
}

void TFormProjectExport::Initialize(kiln::CMangaProjectView* project, std::function<void()> changed) {
    m_project = project;
    m_changed = std::move(changed);
}

void TFormProjectExport::UpdateFontList() {
    // The faces are added once, in the font list's own order, so a combo index is also an index
    // into m_fonts. Ask and UpdateView both rely on that; sorting the combo would break them.
    if (!m_firstActivate) return;
    m_firstActivate = false;
    const QSignalBlocker block(ComboBoxFont);
    for (int i = 0; i < m_fonts.FontNum(); ++i) ComboBoxFont->addItem(Wide(m_fonts.FontName(i)));
    if (ComboBoxFont->count() > 0) ComboBoxFont->setCurrentIndex(0);
    UpdateView();
}

bool TFormProjectExport::Ask() {
    if (!m_project) return false;
    const kiln::CMangaNombreInfo& style = m_project->style;
    // The setters below emit change signals, and style is a reference to the very object
    // UpdateAdjust writes. Without this flag, setting the size would store the old edge and
    // offsets before they are read here.
    m_loading = true;
    UpdateFontList();
    // When the style's face is not in the list, the combo keeps the face it already has selected.
    if (int index = -1; m_fonts.FontExists(style.nombreFont, &index)) ComboBoxFont->setCurrentIndex(index);
    ComboBoxAlign->setCurrentIndex(style.nombrePos);
    ComboBoxPt->setEditText(QString::number(int(style.nombreSize)));
    CheckBoxEdge->setChecked(style.nombreEdgeEnabled);
    ComboBoxEdge->setEditText(QString::number(style.nombreEdgePixel));
    UpDownInside->setValue(style.nombreAdjustX);
    UpDownUpper->setValue(style.nombreAdjustY);
    m_loading = false;
    // Called directly because setCurrentIndex emits no activated, and setChecked emits nothing
    // when the box already has that state.
    UpdateControl();
    UpdateView();
    kiln::CentreOnScreen(this);
    if (exec() != QDialog::Accepted) return false;
    // Stores the controls once more, so the callback runs on OK even if nothing was touched. A
    // cancelled dialog returns above without undoing the changes already made.
    UpdateAdjust();
    return true;
}

void TFormProjectExport::UpdateControl() {
    const bool edge = CheckBoxEdge->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{LabelEdge, ComboBoxEdge, LabelPixel})
        widget->setEnabled(edge);
    const bool offsets = ComboBoxAlign->currentIndex() != 3;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{UpDownInside, UpDownUpper, LabelInside, LabelUpper})
        widget->setEnabled(offsets);
}

void TFormProjectExport::UpdateView() {
    m_preview.Fill(kiln::Bpp32(0xff808080u), kiln::Bpp32(0xff808080u));
    // The sample is always 6 points at 600 dpi: only the face and the edge show.
    kiln::CTextBalloon text;
    // The combo index can be used here because UpdateFontList adds the faces in m_fonts order.
    const std::wstring face = m_fonts.FontName(ComboBoxFont->currentIndex());
    text.SetFont(face, m_fonts.Charset(face));
    text.unit = 0;
    // 6 points at 600 dpi come to 6 * 600 / 72 = 50 pixels, against the preview's height of 69.
    text.cs = 6.0;
    text.antiAlias = false;
    text.AddLine(L"0123456789");
    if (CheckBoxEdge->isChecked()) {
        text.edgePixel = kiln::PreviewEdgeWidth(ComboBoxEdge->currentText().toStdWString());
        text.edgeColor = kiln::Bpp32(0xffffffffu);
    }
    kiln::CImage32 sample;
    // If the text gives no image, the plain grey from the fill above is what shows.
    if (text.UpdateImage(&sample, 600)) BlendOver(m_preview, sample);
    m_previewBox->update();
}

void TFormProjectExport::UpdateAdjust() {
    // Signals can arrive while Ask is loading or before Initialize has given a project; in both
    // cases there is nothing to store.
    if (m_loading || !m_project) return;
    kiln::TNombreStyleControls controls;
    controls.face = ComboBoxFont->currentText().toStdWString();
    controls.position = ComboBoxAlign->currentIndex();
    controls.edge = CheckBoxEdge->isChecked();
    controls.sizeText = ComboBoxPt->currentText().toStdWString();
    controls.edgeText = ComboBoxEdge->currentText().toStdWString();
    controls.inside = UpDownInside->value();
    controls.upper = UpDownUpper->value();
    kiln::ApplyNombreStyle(controls, m_project->style);
    if (m_changed) m_changed();
}
