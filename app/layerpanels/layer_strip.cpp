/*
 * Shows the active layer's blend mode, opacity and flags, and turns user actions on them into
 * changes of the document. A handler changes the layer first and then refreshes what shows it,
 * either through the panels or with FormUpdate bits. UpdateControl goes the other way, from layer
 * to controls, and starts no command because the handlers hang on signals of user action.
 * m_blendFolder carries the kind of blend list from UpdateControl to the next selection. Keys and
 * wheel turns over the hooked controls are passed on instead of changing them.
 */
#include "app/layerpanels/layer_strip.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/input_router.h"
#include "app/document/panels.h"
#include "app/docwindow/key_front.h"
#include "app/layerpanels/layer_strip_commands.h"
#include "app/widgets/named.h"
#include "core/base/opacity_percent.h"
#include "core/commands/layer_property_commands.h"
#include "core/control/manga_control.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/panelviews/layer_blend_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace kiln {

void SetBlendCombo(QComboBox* box, const CMangaLayer* layer) {
    const std::vector<std::wstring> texts = BlendListTexts(layer && layer->type == LayerFolder);
    // Filled again only when the list differs, so that a refresh leaves an open list alone.
    bool same = box->count() == int(texts.size());
    for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i).toStdWString() == texts[size_t(i)];
    if (!same) {
        box->clear();
        for (const std::wstring& text : texts) box->addItem(QString::fromStdWString(text));
    }
    // Without a layer the index is -1, which leaves the combo with nothing selected.
    const int index = layer ? LayerMode2Index(layer->type, layer->prop.mode) : -1;
    if (box->currentIndex() != index) box->setCurrentIndex(index);
}

} // namespace kiln

namespace {

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = Named(new QLabel(text, parent), name);
    label->move(x, y);
    return label;
}

QCheckBox* PlaceCheckBox(QWidget* parent, const char* name, const QString& text, const QRect& place,
                         bool tabStop) {
    auto* box = Named(new QCheckBox(text, parent), name);
    box->setGeometry(place);
    // The boxes stand side by side at fixed places: the caption steps down in size until it
    // fits its box under this desktop's font.
    QFont font = box->font();
    // If 9 pixels is still too wide, the caption stays at 9.
    for (int pixels = 12; pixels >= 9; --pixels) {
        font.setPixelSize(pixels);
        box->setFont(font);
        if (box->sizeHint().width() <= place.width()) break;
    }
    // ClickFocus takes the box out of the Tab order.
    if (!tabStop) box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// The bits the main window refreshes after a layer's colour or clipping changed.
constexpr int kColourBits = kiln::muLayerView | kiln::muNaviResize | kiln::muCanvasResize;
constexpr int kClippingBits = kiln::muLayerView | kiln::muNaviResize | kiln::muCanvasView;

} // namespace

CLayerStrip::CLayerStrip(QWidget* panel, const kiln::TDocHost& host, kiln::CMangaControl& control,
                         const kiln::TPanels* panels)
    : QObject(panel), LabelMode(PlaceLabel(panel, "LabelMode", QStringLiteral("ブレンド"), 8, 10)),
      ComboBoxBlend(Named(new QComboBox(panel), "ComboBoxBlend")),
      LabelAlpha(PlaceLabel(panel, "LabelAlpha", QStringLiteral("不透明度"), 8, 32)),
      PaintBoxAlpha(new CImagePaintBox(panel, "PaintBoxAlpha", m_slider)),
      LabelAlphaValue(PlaceLabel(panel, "LabelAlphaValue", QStringLiteral("100%"), 174, 32)),
      CheckBoxProtect(
          PlaceCheckBox(panel, "CheckBoxProtect", QStringLiteral("透明度保護"), QRect(8, 51, 74, 17), false)),
      CheckBoxClipping(PlaceCheckBox(panel, "CheckBoxClipping", QStringLiteral("クリッピング"),
                                     QRect(85, 51, 74, 17), true)),
      CheckBoxLock(
          PlaceCheckBox(panel, "CheckBoxLock", QStringLiteral("ロック"), QRect(160, 51, 48, 17), false)),
      m_panel(panel), m_host(host), m_control(control), m_panels(panels) {
    ComboBoxBlend->setGeometry(68, 6, 100, ComboBoxBlend->sizeHint().height());
    ComboBoxBlend->setMaxVisibleItems(20);
    ComboBoxBlend->setFocusPolicy(Qt::ClickFocus);
    ComboBoxBlend->setAttribute(Qt::WA_InputMethodEnabled, false);
    PaintBoxAlpha->setGeometry(68, 28, 100, 17);
    // Reads the paint box's size, so setGeometry has to come first; the slider then covers the
    // box, 100 by 17.
    m_slider.InitPos(0, 0, PaintBoxAlpha->width(), PaintBoxAlpha->height());
    m_slider.InitRange(0, 255, 255);
    m_slider.AddPos(255);
    m_slider.UpdateView();

    // The activated signal comes from the user's choice, not from setCurrentIndex, so
    // SetBlendCombo does not start a blend change.
    connect(ComboBoxBlend, &QComboBox::activated, this, &CLayerStrip::ComboBoxBlendSelect);
    PaintBoxAlpha->OnMouseDown = [this](int x, int y) { PaintBoxAlphaMouseDown(x, y); };
    PaintBoxAlpha->OnMouseMove = [this](int x, int y) { PaintBoxAlphaMouseMove(x, y); };
    PaintBoxAlpha->OnMouseUp = [this](int x, int y) { PaintBoxAlphaMouseUp(x, y); };
    // The boxes act on the click alone: UpdateControl checking them starts nothing.
    connect(CheckBoxProtect, &QCheckBox::clicked, this, &CLayerStrip::OnProtectAlpha);
    connect(CheckBoxClipping, &QCheckBox::clicked, this, &CLayerStrip::OnClipping);
    connect(CheckBoxLock, &QCheckBox::clicked, this, &CLayerStrip::OnLock);

    m_hooked = {ComboBoxBlend, CheckBoxProtect, CheckBoxLock, CheckBoxClipping};
    for (QWidget* control : m_hooked) control->installEventFilter(this);
}

CLayerStrip::~CLayerStrip() {
    // The paint box shows the slider, which goes with the strip.
    delete PaintBoxAlpha;
}

kiln::CDocument* CLayerStrip::ActiveDocument() const {
    return m_host.active.AC();
}

// Returns true for keys and the wheel, so the control itself sees neither; a wheel turn over the
// combo would otherwise change the blend mode. Other events pass through, which leaves mouse
// clicks working.
bool CLayerStrip::eventFilter(QObject* watched, QEvent* event) {
    if (std::find(m_hooked.begin(), m_hooked.end(), watched) == m_hooked.end()) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The strip's keys are the document's; none reaches its list.
        OnKeyEvent(m_host.input, m_host.active.AC(), *static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::Wheel:
        // When the panel is its own window, nothing is sent on and the turn is dropped.
        if (QWidget* window = m_panel->window(); window != m_panel)
            QCoreApplication::sendEvent(window, event);
        return true;
    default:
        return false;
    }
}

// Sets the controls from the active layer. Without a document they are switched off and the slider
// goes to 255; a page without an active layer also shows 255, with the boxes unchecked.
void CLayerStrip::UpdateControl() {
    kiln::CDocument* document = ActiveDocument();
    if (!document) {
        ComboBoxBlend->clear();
        ComboBoxBlend->setEnabled(false);
        m_slider.SetPos(0, 255);
        LabelAlphaValue->hide();
        LabelAlphaValue->setText(QStringLiteral("255"));
        for (QCheckBox* box : {CheckBoxProtect, CheckBoxClipping, CheckBoxLock}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        UpdateView();
        return;
    }
    const kiln::CMangaEngine& page = document->Page();
    const kiln::CMangaLayer* layer = page.ActiveLayer();
    // The blend list is offered for a single selected layer; with none, or with two or more, it is
    // disabled.
    const bool one = page.layers.selected_count() == 1;
    if (ComboBoxBlend->isEnabled() != one) ComboBoxBlend->setEnabled(one);
    kiln::SetBlendCombo(ComboBoxBlend, layer);
    // Kept with the list just filled, so that ComboBoxBlendSelect reads the index against the list
    // the user saw.
    m_blendFolder = layer && layer->type == kiln::LayerFolder;
    const int alpha = layer ? layer->prop.alpha : 255;
    m_slider.SetPos(0, alpha);
    LabelAlphaValue->setText(QString::fromStdString(kiln::Per(alpha)));
    LabelAlphaValue->adjustSize();
    LabelAlphaValue->show();
    CheckBoxLock->setEnabled(true);
    CheckBoxLock->setChecked(layer && layer->prop.locked);
    CheckBoxClipping->setEnabled(page.CanClippingLayer(page.ActiveIndex()));
    CheckBoxClipping->setChecked(layer && layer->prop.clipping);
    // Alpha protection is offered on 32-bit layers; on others the box shows unchecked, whatever
    // the flag holds.
    const bool colour = layer && layer->type == kiln::Layer32bpp;
    CheckBoxProtect->setEnabled(colour);
    CheckBoxProtect->setChecked(colour && layer->prop.protectAlpha);
    UpdateView();
}

void CLayerStrip::UpdateView() {
    m_slider.UpdateView();
    PaintBoxAlpha->update();
}

void CLayerStrip::ComboBoxBlendSelect(int index) {
    kiln::CDocument* document = ActiveDocument();
    if (!document) return;
    kiln::CWaitCursor wait;
    if (!kiln::SetLayerBlend(document->Page(), document->History(), index, m_blendFolder)) return;
    document->UpdateViewDirty();
    UpdateNavi();
    UpdateLayerList();
}

// Passes the press on as a move, so a click without motion already updates the slider and the
// label.
void CLayerStrip::PaintBoxAlphaMouseDown(int x, int y) {
    if (!ActiveDocument()) return;
    m_slider.OnMouseDown(x, y);
    PaintBoxAlphaMouseMove(x, y);
}

// Shows the new value while the knob is dragged; the layer keeps its opacity until the release, so
// one drag runs one command.
void CLayerStrip::PaintBoxAlphaMouseMove(int x, int y) {
    m_slider.OnMouseMove(x, y);
    if (!m_slider.Dragging()) return;
    UpdateView();
    LabelAlphaValue->setText(QString::fromStdString(kiln::Per(kiln::OpacityAt(m_slider.Pos(0)))));
    LabelAlphaValue->adjustSize();
}

void CLayerStrip::PaintBoxAlphaMouseUp(int x, int y) {
    kiln::CDocument* document = ActiveDocument();
    // A release without a drag, or with no active layer, runs no command; the slider still hears
    // of the release below.
    if (m_slider.Dragging() && document && document->Page().ActiveLayer()) {
        kiln::CWaitCursor wait;
        document->Run(kiln::EventLayerAlpha, uint8_t(kiln::OpacityAt(m_slider.Pos(0))));
        document->UpdateViewDirty();
        document->Page().Edit();
        UpdateLayerList();
        UpdateNavi();
        UpdateUndo();
    }
    // Comes after the commit, which needs Dragging() still true and reads the knob's last
    // position.
    m_slider.OnMouseUp(x, y);
    UpdateView();
}

void CLayerStrip::OnProtectAlpha() {
    if (kiln::CDocument* document = ActiveDocument()) {
        document->Run(kiln::EventLayerProtectAlpha);
        AfterFlag();
    }
}

void CLayerStrip::OnLock() {
    if (kiln::CDocument* document = ActiveDocument()) {
        document->Run(kiln::EventLayerLocked);
        AfterFlag();
    }
}

void CLayerStrip::OnClipping() {
    if (kiln::CDocument* document = ActiveDocument()) {
        document->Run(kiln::EventLayerClipping);
        // Clipping changes the picture, so the canvas and navigator are refreshed too; lock and
        // alpha protection go through AfterFlag, which leaves both alone.
        m_host.status.FormUpdate(kClippingBits | kiln::muUndoList);
    }
}

// The click has already flipped the box, so UpdateControl reads the flag back: if the command left
// the layer unchanged, the box returns to the layer's state.
void CLayerStrip::AfterFlag() {
    UpdateControl();
    UpdateLayerList();
    UpdateUndo();
}

void CLayerStrip::OnFore2Layer() {
    if (kiln::CDocument* document = ActiveDocument()) Fore2Layer(document->Page().ActiveIndex());
}

void CLayerStrip::OnLayer2Fore() {
    if (kiln::CDocument* document = ActiveDocument()) Layer2Fore(document->Page().ActiveIndex());
}

void CLayerStrip::Fore2Layer(int layer) {
    // A false from SetLayerColor ends the call without a refresh.
    kiln::CDocument* document = ActiveDocument();
    if (!document || !kiln::SetLayerColor(document->Page(), document->History(), layer, m_control.Color()))
        return;
    m_host.status.FormUpdate(kColourBits | kiln::muUndoList);
}

// Copies the layer's colour into the control and changes nothing in the document, so there is no
// undo refresh. If LayerColor returns false, the control's colour stays.
void CLayerStrip::Layer2Fore(int layer) {
    kiln::CDocument* document = ActiveDocument();
    kiln::TBpp32 colour{};
    if (!document || !kiln::LayerColor(document->Page(), layer, &colour)) return;
    m_control.SetColor(colour);
    if (m_panels && m_panels->FormColor) m_panels->FormColor->OnSpoit();
}

// m_panels may be null, and so may a panel in it; the refresh is then skipped.
void CLayerStrip::UpdateLayerList() {
    if (m_panels && m_panels->FormLayer) m_panels->FormLayer->UpdateView();
}

void CLayerStrip::UpdateNavi() {
    if (m_panels && m_panels->FormNavi) m_panels->FormNavi->FormResize();
}

// Goes through the status host rather than m_panels, so it does not depend on panels having been
// given.
void CLayerStrip::UpdateUndo() {
    m_host.status.FormUpdate(kiln::muUndoList);
}
