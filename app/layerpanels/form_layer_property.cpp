/*
 * Edits the active layer's properties live while a modal dialog is open. Load carries the layer's
 * values into m_form and the widgets; ControlsToLayer, TakePickerColour and PaintBoxClick write
 * changes straight into the layer's prop and refresh the canvas through FormResize. The name and
 * the halftone settings go another way: they stay in their widgets until the dialog closes, when
 * Exec copies them into m_form for the caller. UpdateView redraws the swatch, picker, preview,
 * sliders and labels from the layer and m_form. Load has to run before Exec, which fills no widget
 * itself.
 */
#include "app/layerpanels/form_layer_property.h"

#include "app/document/document.h"
#include "app/docwindow/doc_canvas.h"
#include "app/layerpanels/layer_strip.h"
#include "app/toolpanels/panel_host.h"
#include "app/widgets/colour_chooser_word.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"
#include "core/base/system_dialogs.h"
#include "core/control/main_config.h"
#include "core/control/manga_system.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>

namespace {

QLabel* PlaceUtf8Label(QWidget* parent, const char* name, const char* text, int x, int y, int w = 60) {
    return Placed(new QLabel(QString::fromUtf8(text), parent), name, QRect(x, y, w, 17));
}

} // namespace

TFormLayerProperty::TFormLayerProperty(kiln::CPanelHost& host, const kiln::CMangaSystem& system,
                                       QWidget* parent)
    : CFixedDialog(QStringLiteral("FormLayerProperty"), QStringLiteral("レイヤー属性"), parent),
      LabelName(PlaceUtf8Label(this, "LabelName", "名前", 8, 11)),
      EditName(Placed(new QLineEdit(this), "EditName", QRect(72, 8, 160, 21))),
      SpeedButton(Placed(new QToolButton(this), "SpeedButton", QRect(236, 8, 24, 21))),
      LabelTrans(PlaceUtf8Label(this, "LabelTrans", "不透明度", 8, 38)),
      PaintBoxAlpha(new CImagePaintBox(this, "PaintBoxAlpha", m_form.Alpha())),
      LabelAlpha(Placed(new QLabel(QStringLiteral("100%"), this), "LabelAlpha", QRect(222, 38, 40, 17))),
      LabelOp(PlaceUtf8Label(this, "LabelOp", "ブレンド", 8, 63)),
      ComboBoxMode(Placed(new QComboBox(this), "ComboBoxMode", QRect(72, 60, 188, 22))),
      LabelColor(PlaceUtf8Label(this, "LabelColor", "カラー", 8, 90)),
      PaintBoxGrad(new CImagePaintBox(this, "PaintBoxGrad", m_pickerSurface)),
      PaintBox(new CImagePaintBox(this, "PaintBox", m_swatch)),
      LabelR(Placed(new QLabel(QStringLiteral("R : 255"), this), "LabelR", QRect(222, 130, 50, 17))),
      LabelG(Placed(new QLabel(QStringLiteral("G : 255"), this), "LabelG", QRect(222, 148, 50, 17))),
      LabelB(Placed(new QLabel(QStringLiteral("B : 255"), this), "LabelB", QRect(222, 166, 50, 17))),
      LabelDensity(
          Placed(new QLabel(QStringLiteral("[ 100 % ]"), this), "LabelDensity", QRect(222, 190, 50, 17))),
      LabelHalftone(PlaceUtf8Label(this, "LabelHalftone", "ハーフトーン処理", 8, 230, 100)),
      CheckBoxHalftone(Placed(new QCheckBox(QStringLiteral("適用する"), this), "CheckBoxHalftone",
                              QRect(110, 228, 70, 20))),
      ComboBoxHalftoneLine(Placed(new QComboBox(this), "ComboBoxHalftoneLine", QRect(180, 226, 50, 22))),
      LabelLine(PlaceUtf8Label(this, "LabelLine", "線", 234, 229, 34)),
      ComboBoxHalftoneType(Placed(new QComboBox(this), "ComboBoxHalftoneType", QRect(270, 226, 90, 22))),
      CheckBoxDraft(Placed(new QCheckBox(QStringLiteral("下書き (参照・ラスタライズしない)"), this),
                           "CheckBoxDraft", QRect(8, 256, 260, 20))),
      LabelEffect(PlaceUtf8Label(this, "LabelEffect", "効果", 8, 285)),
      ComboBoxEffect(Placed(new QComboBox(this), "ComboBoxEffect", QRect(72, 282, 188, 22))),
      PaintBoxEffect(new CImagePaintBox(this, "PaintBoxEffect", m_form.EdgeWidth())),
      LabelEffectValue(
          Placed(new QLabel(QStringLiteral("1 px"), this), "LabelEffectValue", QRect(200, 310, 60, 17))),
      PaintBoxEffect2(new CImagePaintBox(this, "PaintBoxEffect2", m_form.EdgeAlpha())),
      LabelEffectValue2(
          Placed(new QLabel(QStringLiteral("100%"), this), "LabelEffectValue2", QRect(200, 334, 60, 17))),
      LabelAA(PlaceUtf8Label(this, "LabelAA", "アンチエイリアシング", 8, 362, 110)),
      ComboBoxAA(Placed(new QComboBox(this), "ComboBoxAA", QRect(120, 359, 140, 22))),
      PaintBoxPreview(new CImagePaintBox(this, "PaintBoxPreview", m_previewSurface)),
      StatusBar(Named(new QStatusBar(this), "StatusBar")), m_host(host), m_system(system) {
    setFixedSize(479, 401);
    PaintBoxAlpha->setGeometry(72, 36, 145, 21);
    PaintBoxGrad->setGeometry(72, 90, 145, 128);
    PaintBox->setGeometry(222, 90, 32, 32);
    PaintBox->setCursor(Qt::PointingHandCursor);
    PaintBoxEffect->setGeometry(72, 308, 120, 20);
    PaintBoxEffect2->setGeometry(72, 332, 120, 20);
    PaintBoxPreview->setGeometry(272, 8, 199, 216);
    PaintBoxPreview->setCursor(Qt::PointingHandCursor);
    BitBtnOk->setGeometry(300, 340, 80, 25);
    BitBtnCancel->setGeometry(388, 340, 80, 25);
    StatusBar->setGeometry(0, 381, 479, 20);
    StatusBar->setSizeGripEnabled(false);
    SpeedButton->setText(QStringLiteral(">>"));
    ComboBoxHalftoneLine->setEditable(true);
    for (const char* lines : {"80", "70", "60", "50", "40", "30", "20", "10"})
        ComboBoxHalftoneLine->addItem(QString::fromLatin1(lines));
    for (int id : {0, 1, 2}) ComboBoxHalftoneType->addItem(NStr(id));
    for (int id : {3, 4, 5}) ComboBoxEffect->addItem(NStr(id));
    ComboBoxAA->addItems(
        {QStringLiteral("個別設定"), QStringLiteral("強制オン"), QStringLiteral("強制オフ")});
    m_swatch.Resize(32, 32);
    m_pickerSurface.Resize(145, 128);
    m_previewSurface.Resize(199, 216);
    // The form is told the same size as m_previewSurface, 199 by 216, so the drawing and the
    // positions PreviewPress converts share one scale.
    m_form.SetPreviewSize(199, 216);

    // Sliders: the labels follow a drag, the layer takes the value at the release.
    struct TSlider {
        // One row per slider: the box that receives the mouse, the form slider's three handlers,
        // and a test for whether a drag is under way.
        CImagePaintBox* box;
        std::function<void(int, int)> down, move, up;
        std::function<bool()> dragging;
    };
    // The lambdas below capture this reference, which names the member m_form, so they stay valid
    // for as long as the dialog lives and not just during the constructor.
    kiln::CLayerPropertyForm& f = m_form;
    // The opacity row answers false to the drag test, so its release writes the property without
    // re-rendering the layer. The two edge rows report their real drag state, because an edge
    // change goes through the layer's OnUpdate.
    const TSlider sliders[] = {
        {PaintBoxAlpha, [&f](int x, int y) { f.Alpha().OnMouseDown(x, y); },
         [&f](int x, int y) { f.Alpha().OnMouseMove(x, y); },
         [&f](int x, int y) { f.Alpha().OnMouseUp(x, y); }, [] { return false; }},
        {PaintBoxEffect, [&f](int x, int y) { f.EdgeWidth().OnMouseDown(x, y); },
         [&f](int x, int y) { f.EdgeWidth().OnMouseMove(x, y); },
         [&f](int x, int y) { f.EdgeWidth().OnMouseUp(x, y); }, [&f] { return f.EdgeWidth().Dragging(); }},
        {PaintBoxEffect2, [&f](int x, int y) { f.EdgeAlpha().OnMouseDown(x, y); },
         [&f](int x, int y) { f.EdgeAlpha().OnMouseMove(x, y); },
         [&f](int x, int y) { f.EdgeAlpha().OnMouseUp(x, y); }, [&f] { return f.EdgeAlpha().Dragging(); }},
    };
    for (const TSlider& s : sliders) {
        // The handlers copy s, since the sliders array is gone once the constructor returns while
        // the boxes go on calling them.
        s.box->OnMouseDown = [this, s](int x, int y) {
            s.down(x, y);
            UpdateView();
        };
        s.box->OnMouseMove = [this, s](int x, int y) {
            s.move(x, y);
            UpdateView();
        };
        s.box->OnMouseUp = [this, s](int x, int y) {
            // Asked before the release is passed on, because the slider's drag state may end with
            // it. The answer decides whether ControlsToLayer re-renders the layer.
            const bool edge = s.dragging();
            s.up(x, y);
            ControlsToLayer(edge);
        };
    }
    // The layer colour follows the picker only when the press was on the picker itself.
    PaintBoxGrad->OnMouseDown = [this](int x, int y) {
        m_form.Picker().OnMouseDown(x, y, kiln::ButtonLeft);
        TakePickerColour();
    };
    PaintBoxGrad->OnMouseMove = [this](int x, int y) {
        m_form.Picker().OnMouseMove(x, y, kiln::ButtonLeft);
        TakePickerColour();
    };
    PaintBoxGrad->OnMouseUp = [this](int x, int y) {
        // TakePickerColour writes to the layer only while the picker reports a drag, so the last
        // colour is taken before the picker hears of the release. In the other order the final
        // position could be lost.
        TakePickerColour();
        m_form.Picker().OnMouseUp(x, y, kiln::ButtonLeft);
        UpdateView();
    };
    PaintBox->OnMouseUp = [this](int, int) { PaintBoxClick(); };
    PaintBoxPreview->OnMouseDown = [this](int x, int y) { PreviewPress(x, y); };
    // A press or a drag with the left button recentres the page; plain hovering over the preview
    // must not move the canvas.
    PaintBoxPreview->OnMouseMove = [this](int x, int y) {
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) PreviewPress(x, y);
    };
    connect(SpeedButton, &QToolButton::clicked, this, &TFormLayerProperty::SpeedButtonClick);
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
    // setting these lists in code does not call back into ControlsToLayer. The effect list passes
    // true because a changed effect needs the layer rendered again.
    connect(ComboBoxMode, &QComboBox::activated, this, [this] { ControlsToLayer(false); });
    connect(ComboBoxAA, &QComboBox::activated, this, [this] { ControlsToLayer(false); });
    connect(ComboBoxEffect, &QComboBox::activated, this, [this] { ControlsToLayer(true); });
    connect(CheckBoxDraft, &QCheckBox::toggled, this, [this] { ControlsToLayer(false); });
    // This check switches the line and type lists and leaves the layer alone. The halftone values
    // reach m_form in ReadCallerControls, after the dialog has closed.
    connect(CheckBoxHalftone, &QCheckBox::toggled, this, [this](bool on) {
        ComboBoxHalftoneLine->setEnabled(on);
        LabelLine->setEnabled(on);
        ComboBoxHalftoneType->setEnabled(on);
    });
}

kiln::CMangaLayer* TFormLayerProperty::ActiveLayer() const {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    return child ? child->Page().ActiveLayer() : nullptr;
}

// The form is initialised first, since the widgets are then filled from its controls. The layer
// passed in should be the active one: UpdateView and the later edits look it up through
// ActiveLayer and do not remember this argument.
void TFormLayerProperty::Load(kiln::CMangaLayer& layer, const kiln::CMangaEngine& page) {
    kiln::CWaitCursor wait;
    m_form.Initialize(layer, page);
    const kiln::TLayerPropertyControls& c = m_form.Controls();
    EditName->setText(Wide(c.name));
    kiln::SetBlendCombo(ComboBoxMode, &layer);
    LabelColor->setEnabled(c.colorApplies);
    LabelAA->setEnabled(c.aaEnabled);
    ComboBoxAA->setEnabled(c.aaEnabled);
    ComboBoxAA->setCurrentIndex(c.aaIndex);
    CheckBoxDraft->setChecked(c.draft);
    LabelHalftone->setEnabled(c.halftoneEnabled);
    CheckBoxHalftone->setEnabled(c.halftoneEnabled);
    CheckBoxHalftone->setChecked(c.halftoneChecked);
    ComboBoxHalftoneLine->setEditText(Wide(c.halftoneLines));
    ComboBoxHalftoneType->setCurrentIndex(c.halftoneTypeIndex);
    // Set here as well as in the toggled handler, because setChecked emits nothing when the check
    // already has the wanted state.
    ComboBoxHalftoneLine->setEnabled(c.halftoneChecked);
    LabelLine->setEnabled(c.halftoneChecked);
    ComboBoxHalftoneType->setEnabled(c.halftoneChecked);
    LabelEffect->setEnabled(c.effectEnabled);
    ComboBoxEffect->setEnabled(c.effectEnabled);
    ComboBoxEffect->setCurrentIndex(c.effectIndex);
    m_form.EdgeWidth().enabled = m_form.EdgeAlpha().enabled = m_form.EdgeEnabled();
    StatusBar->showMessage(Wide(c.status));
    UpdateView();
}

// The controls are read back after Cancel too, so the return value is what tells the caller
// whether OK was pressed. Changes made live have already reached the layer by then, and nothing
// here takes them back.
bool TFormLayerProperty::Exec() {
    const bool ok = exec() == QDialog::Accepted;
    ReadCallerControls();
    return ok;
}

void TFormLayerProperty::ReadCallerControls() {
    kiln::TLayerPropertyControls& c = m_form.Controls();
    c.name = EditName->text().toStdWString();
    // A disabled check box counts as unchecked, so a layer that cannot take a halftone does not
    // report one even if the box still shows a tick.
    c.halftoneChecked = CheckBoxHalftone->isEnabled() && CheckBoxHalftone->isChecked();
    // Passed on as typed, without a check that it is a number; whoever reads the controls has to
    // parse it.
    c.halftoneLines = ComboBoxHalftoneLine->currentText().toStdWString();
    c.halftoneTypeIndex = ComboBoxHalftoneType->currentIndex();
}

// Gathers the list and check choices into the form, has the form write them to the layer's prop,
// then redraws canvas and dialog. Slider values need no copying, since the sliders live inside
// m_form. With no active layer nothing is stored at all, not even in the form.
void TFormLayerProperty::ControlsToLayer(bool render) {
    kiln::CMangaLayer* layer = ActiveLayer();
    if (!layer) return;
    kiln::TLayerPropertyControls& c = m_form.Controls();
    c.modeIndex = ComboBoxMode->currentIndex();
    c.aaIndex = ComboBoxAA->currentIndex();
    c.draft = CheckBoxDraft->isChecked();
    c.effectIndex = ComboBoxEffect->currentIndex();
    // Follows the storing of the effect index, so both edge sliders are switched according to the
    // choice just read.
    m_form.EdgeWidth().enabled = m_form.EdgeAlpha().enabled = m_form.EdgeEnabled();
    {
        kiln::CWaitCursor wait;
        m_form.ControlToProp(layer->prop, layer->type == kiln::LayerFolder);
        // Effect choices and edge slider releases ask for this. Opacity, blend, draft and
        // anti-alias changes leave it out and rely on the FormResize below to show them.
        if (render) layer->OnUpdate();
    }
    if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->FormResize();
    UpdateView();
}

void TFormLayerProperty::TakePickerColour() {
    kiln::CMangaLayer* layer = ActiveLayer();
    const kiln::CColorPalette& picker = m_form.Picker();
    // All three conditions guard the layer: there must be one, its colour must apply, and the
    // picker must be in a drag of its field or hue. Otherwise the dialog is redrawn and the
    // layer's colour stays as it is.
    if (layer && m_form.Controls().colorApplies && (picker.DraggingField() || picker.DraggingHue())) {
        layer->prop.color = picker.GetColor();
        if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->FormResize();
    }
    UpdateView();
}

void TFormLayerProperty::UpdateView() {
    const kiln::CMangaLayer* layer = ActiveLayer();
    if (!layer) return;
    const bool applies = m_form.Controls().colorApplies;
    kiln::CLayerPropertyForm::DrawSwatch(m_swatch, layer->prop.color, applies);
    m_form.DrawPreview(m_previewSurface);
    kiln::CColorPalette& picker = m_form.Picker();
    // The picker has to draw itself before its surface is copied below, or the box would show the
    // previous colour.
    picker.RefreshView(false);
    picker.UpdateView(m_system.FormColor());
    if (applies) {
        // The copy takes the picker's own size first, so the whole picture fits whatever size the
        // picker draws at.
        m_pickerSurface.Resize(picker.Surface().width, picker.Surface().height);
        m_pickerSurface.Blt(0, 0, &picker.Surface());
    } else {
        kiln::CLayerPropertyForm::DrawSwatch(m_pickerSurface, {}, false);
    }
    const kiln::TColorLabels labels = kiln::CLayerPropertyForm::ColorLabels(layer->prop.color, applies);
    LabelR->setText(Wide(labels.red));
    LabelG->setText(Wide(labels.green));
    LabelB->setText(Wide(labels.blue));
    LabelDensity->setText(Wide(labels.density));
    for (QLabel* label : {LabelR, LabelG, LabelB, LabelDensity}) label->setEnabled(applies);
    m_form.Alpha().UpdateView();
    m_form.EdgeWidth().UpdateView();
    m_form.EdgeAlpha().UpdateView();
    LabelAlpha->setText(Wide(m_form.AlphaLabel()));
    // The edge labels are worked out from the layer's prop as well as the slider, so they are set
    // after the sliders have been updated.
    LabelEffectValue->setText(Wide(m_form.EdgeWidthLabel(layer->prop)));
    LabelEffectValue2->setText(Wide(m_form.EdgeAlphaLabel(layer->prop)));
    for (QWidget* box :
         {PaintBoxAlpha, PaintBoxGrad, PaintBox, PaintBoxEffect, PaintBoxEffect2, PaintBoxPreview})
        box->update();
}

// Lets the user choose the layer colour in the system dialog. The colour is converted to the
// dialog's word format as the starting value, and the word left in the same variable is converted
// back into the layer.
void TFormLayerProperty::PaintBoxClick() {
    kiln::CMangaLayer* layer = ActiveLayer();
    if (!layer || !m_form.Controls().colorApplies) return;
    uint32_t colour = kiln::ChooserWord(layer->prop.color);
    kiln::ColorDialog(kiln::kFullColourChooser, &colour);
    layer->prop.color = kiln::FromChooserWord(colour);
    // Moves the picker to the new colour; without this the picker and the swatch would disagree,
    // and UpdateView would draw the old position.
    m_form.Picker().OnSpoit(layer->prop.color);
    UpdateView();
    if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->FormResize();
}

// Offers the configured layer names in a popup under the cursor. A choice only fills the edit
// field, and the layer's name is left to the caller after OK. The menu lives on the stack, which
// works because exec blocks until it closes and the actions go with it.
void TFormLayerProperty::SpeedButtonClick() {
    QMenu menu(this);
    const auto& names = m_host.DocHost().window.Config().LayerName;
    for (size_t i = 0; i < names.size(); ++i) {
        QAction* item = menu.addAction(Wide(names[i]));
        item->setObjectName(QStringLiteral("LayerItem%1").arg(i));
        connect(item, &QAction::triggered, this,
                [this, i] { EditName->setText(Wide(m_host.DocHost().window.Config().LayerName[i])); });
    }
    menu.exec(QCursor::pos());
}

void TFormLayerProperty::PreviewPress(int x, int y) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    int pageX = 0, pageY = 0;
    // Converts a point in the preview into page coordinates, using the page width for the scale,
    // so that the view can centre on the spot that was pressed.
    m_form.PreviewToPage(x, y, child->Page().width, &pageX, &pageY);
    child->View().OnCenter(child->ViewWindow(), pageX, pageY);
    // The navigator panel may not exist; when it does, it is refreshed to follow the moved view.
    if (kiln::CNaviPanel* navi = m_host.Panels().FormNavi) navi->UpdateView();
}

void TFormLayerProperty::showEvent(QShowEvent* event) {
    // The first showing may put the anti-aliasing list in another language, which selects its first
    // item; the layer's own choice, loaded before, must stay shown, or the next change writes it.
    const int aa = ComboBoxAA->currentIndex();
    CFixedDialog::showEvent(event);
    if (ComboBoxAA->currentIndex() != aa) {
        const QSignalBlocker quiet(ComboBoxAA);
        ComboBoxAA->setCurrentIndex(aa);
    }
    kiln::CentreOnScreen(this);
    // The whole name is selected, so typing replaces it at once.
    EditName->setFocus();
    EditName->selectAll();
}
