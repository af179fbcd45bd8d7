// TMDIChild: the free and mesh transform panels over the canvas's foot, beginning a transform,
// the panels' handlers, and applying or cancelling the transform.
#include "app/docwindow/mdi_child.h"

#include "app/document/debug_log.h"
#include "app/document/panels.h"
#include "app/document/transform_rules.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/material_icons.h"
#include "app/i18n/message_tables.h"
#include "core/commands/layer_transform_command.h"
#include "core/control/main_config.h"
#include "core/control/manga_event.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"
#include "core/view/manga_view_floating.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// What the layer panel, the object panel and the navigator's size take from a cancel.
constexpr int kCancelBits = 0x23;
constexpr int kFilterCount = 3;
constexpr int kBilinear = 1;

// The strip's controls, logical pixels: one row at the top right, the free transform's text in
// what is left at the left.
constexpr int kMargin = 6;
constexpr int kGap = 6;
constexpr int kRowTop = 7;
constexpr int kRowHeight = 26;
constexpr int kButtonWidth = 80;
constexpr int kFilterWidth = 190;
constexpr int kGlyphSide = 26;
constexpr int kGlyphPicture = 20;
constexpr int kPerspWidth = 110;
constexpr int kAnchorWidth = 120;
constexpr int kLockWidth = 220;
constexpr int kMeshLabelWidth = 60;
constexpr int kMeshListWidth = 56;

QString Text(int id) {
    return QString::fromStdWString(kiln::ChildStr(id));
}

int FilterIndex(int setting) {
    return std::clamp(setting, 0, kFilterCount - 1);
}

QComboBox* NewList(QWidget* panel, const char* name, TMDIChild* window, void (TMDIChild::*handler)()) {
    auto* list = new QComboBox(panel);
    list->setObjectName(QLatin1String(name));
    // Only the artist's choice runs the handler, not the list being set to a setting.
    QObject::connect(list, &QComboBox::activated, window, handler);
    return list;
}

QCheckBox* NewCheckBox(QWidget* panel, const char* name, TMDIChild* window, void (TMDIChild::*handler)()) {
    auto* box = new QCheckBox(panel);
    box->setObjectName(QLatin1String(name));
    QObject::connect(box, &QCheckBox::clicked, window, handler);
    return box;
}

// Buttons leave the keyboard with the canvas: a Space meant for the hand would press them.
template <class Button>
Button* NewButton(QWidget* panel, const char* name, TMDIChild* window, void (TMDIChild::*handler)()) {
    auto* button = new Button(panel);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &Button::clicked, window, handler);
    return button;
}

QToolButton* NewGlyphButton(QWidget* panel, const char* name, const char* picture, TMDIChild* window,
                            void (TMDIChild::*handler)()) {
    QToolButton* button = NewButton<QToolButton>(panel, name, window, handler);
    button->setIcon(ProgramButtonIcon(picture, kGlyphPicture));
    button->setIconSize(QSize(kGlyphPicture, kGlyphPicture));
    return button;
}

// Places the controls from the right edge of a strip of width leftwards, in the order given,
// each with its width. In a narrow window a control that would cross the left edge starts a
// second row under the first, from the right again, so that every control stays reachable.
// Answers the left edge of the last control, or 0 when a second row began: no room is left
// beside the controls then.
int PlaceFromRight(int width, std::initializer_list<std::pair<QWidget*, int>> controls) {
    int right = width - kMargin, top = kRowTop;
    bool wrapped = false;
    for (const auto& [control, controlWidth] : controls) {
        if (!wrapped && right - controlWidth < kMargin && right < width - kMargin) {
            wrapped = true;
            top = kRowTop + kRowHeight + 2;
            right = width - kMargin;
        }
        control->setGeometry(right - controlWidth, top, controlWidth, kRowHeight);
        right -= controlWidth + kGap;
    }
    return wrapped ? 0 : right + kGap;
}

} // namespace

// Most windows never transform: the panels are made when the first transform begins, with their
// texts in the interface language of that moment and their keys and wheel turns routed to the
// canvas.
void TMDIChild::MakeTransformPanels() {
    if (PanelTransform) return;
    BuildTransformPanels();
    FillTransformPanels();
    const std::array<QWidget*, 5> hooked = {ComboBoxFilter, ComboBoxFilter2, CheckBoxPersp, CheckBoxLock,
                                            ComboBoxAnchor};
    for (size_t i = 0; i < hooked.size(); ++i)
        m_hooks[i].Set(this, hooked[i],
                       kiln::CHookMessage::HM_Wheel | kiln::CHookMessage::HM_KeyDown |
                           kiln::CHookMessage::HM_KeyUp);
}

void TMDIChild::BuildTransformPanels() {
    PanelTransform = new QWidget(this);
    PanelTransform->setObjectName(QStringLiteral("PanelTransform"));
    LabelTransform = new QLabel(PanelTransform);
    LabelTransform->setObjectName(QStringLiteral("LabelTransform"));
    LabelTransform->setWordWrap(true);
    LabelTransform->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ComboBoxAnchor = NewList(PanelTransform, "ComboBoxAnchor", this, &TMDIChild::ComboBoxAnchorSelect);
    SpeedButtonFlip = NewGlyphButton(PanelTransform, "SpeedButtonFlip", "TransformFlip", this,
                                     &TMDIChild::SpeedButtonFlipClick);
    SpeedButtonLeft = NewGlyphButton(PanelTransform, "SpeedButtonLeft", "TransformLeft", this,
                                     &TMDIChild::SpeedButtonLeftClick);
    SpeedButtonRight = NewGlyphButton(PanelTransform, "SpeedButtonRight", "TransformRight", this,
                                      &TMDIChild::SpeedButtonRightClick);
    CheckBoxPersp = NewCheckBox(PanelTransform, "CheckBoxPersp", this, &TMDIChild::CheckBoxPerspClick);
    CheckBoxPersp->setChecked(true);
    ComboBoxFilter = NewList(PanelTransform, "ComboBoxFilter", this, &TMDIChild::ComboBoxFilterSelect);
    BitBtnOk = NewButton<QPushButton>(PanelTransform, "BitBtnOk", this, &TMDIChild::BitBtnOkClick);
    BitBtnCancel =
        NewButton<QPushButton>(PanelTransform, "BitBtnCancel", this, &TMDIChild::BitBtnCancelClick);

    PanelMesh = new QWidget(this);
    PanelMesh->setObjectName(QStringLiteral("PanelMesh"));
    CheckBoxLock = NewCheckBox(PanelMesh, "CheckBoxLock", this, &TMDIChild::CheckBoxLockClick);
    LabelMeshX = new QLabel(PanelMesh);
    LabelMeshX->setObjectName(QStringLiteral("LabelMeshX"));
    ComboBoxMeshX = NewList(PanelMesh, "ComboBoxMeshX", this, &TMDIChild::ComboBoxMeshXSelect);
    LabelMeshY = new QLabel(PanelMesh);
    LabelMeshY->setObjectName(QStringLiteral("LabelMeshY"));
    ComboBoxMeshY = NewList(PanelMesh, "ComboBoxMeshY", this, &TMDIChild::ComboBoxMeshYSelect);
    for (QComboBox* list : {ComboBoxMeshX, ComboBoxMeshY}) {
        for (int i = 1; i <= kiln::kMeshListItems; ++i) list->addItem(QString::number(i));
        list->setMaxVisibleItems(20);
    }
    for (QLabel* label : {LabelMeshX, LabelMeshY}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ComboBoxFilter2 = NewList(PanelMesh, "ComboBoxFilter2", this, &TMDIChild::ComboBoxFilterSelect);
    BitBtnOk2 = NewButton<QPushButton>(PanelMesh, "BitBtnOk2", this, &TMDIChild::BitBtnOkClick);
    BitBtnCancel2 = NewButton<QPushButton>(PanelMesh, "BitBtnCancel2", this, &TMDIChild::BitBtnCancelClick);

    for (QWidget* panel : {PanelTransform, PanelMesh}) {
        // A strip of its own over the canvas, not a window onto the page below it.
        panel->setAutoFillBackground(true);
        panel->hide();
    }
}

void TMDIChild::FillTransformPanels() {
    LabelTransform->setText(Text(30));
    CheckBoxPersp->setText(Text(31));
    CheckBoxLock->setText(Text(40));
    LabelMeshX->setText(Text(38));
    LabelMeshY->setText(Text(39));
    for (QPushButton* ok : {BitBtnOk, BitBtnOk2}) ok->setText(Text(33));
    for (QPushButton* cancel : {BitBtnCancel, BitBtnCancel2}) cancel->setText(Text(34));
    ComboBoxAnchor->clear();
    ComboBoxAnchor->addItems({Text(41), Text(42)});
    for (QComboBox* list : {ComboBoxFilter, ComboBoxFilter2}) {
        list->clear();
        list->addItems({Text(35), Text(36), Text(37)});
    }
}

void TMDIChild::LayOutTransformPanels(int canvasWidth, int canvasHeight) {
    if (!PanelTransform) return;
    for (QWidget* panel : {PanelTransform, PanelMesh})
        panel->setGeometry(0, canvasHeight - kTransformPanelHeight, canvasWidth, kTransformPanelHeight);
    const int left = PlaceFromRight(PanelTransform->width(), {{BitBtnCancel, kButtonWidth},
                                                              {BitBtnOk, kButtonWidth},
                                                              {ComboBoxFilter, kFilterWidth},
                                                              {CheckBoxPersp, kPerspWidth},
                                                              {SpeedButtonRight, kGlyphSide},
                                                              {SpeedButtonLeft, kGlyphSide},
                                                              {SpeedButtonFlip, kGlyphSide},
                                                              {ComboBoxAnchor, kAnchorWidth}});
    LabelTransform->setVisible(left > 0);
    LabelTransform->setGeometry(kMargin, kRowTop, std::max(0, left - kGap - kMargin),
                                kTransformPanelHeight - kRowTop - 2);
    PlaceFromRight(PanelMesh->width(), {{BitBtnCancel2, kButtonWidth},
                                        {BitBtnOk2, kButtonWidth},
                                        {ComboBoxFilter2, kFilterWidth},
                                        {ComboBoxMeshY, kMeshListWidth},
                                        {LabelMeshY, kMeshLabelWidth},
                                        {ComboBoxMeshX, kMeshListWidth},
                                        {LabelMeshX, kMeshLabelWidth},
                                        {CheckBoxLock, kLockWidth}});
}

void TMDIChild::BeginTransforming(int kind) {
    // A second lift would take the floating pixels for the layer's and lose them.
    if (m_document.TransformMode() || !PageRef().CanTransformLayer()) return;
    MakeTransformPanels();
    {
        const kiln::CWaitCursor wait;
        kiln::CMangaViewFloating& floating = View().Floating();
        const kiln::CMangaLayer* layer = PageRef().ActiveLayer();
        const bool oneBit = layer && layer->type == kiln::Layer1bpp;
        const kiln::CMainConfig& config = m_host.window.Config();
        if (kind == 1) {
            floating.BeginTransformMesh();
            PanelMesh->show();
            ComboBoxFilter2->setEnabled(!oneBit);
            ComboBoxFilter2->setCurrentIndex(FilterIndex(config.MeshFilter));
            BitBtnOk2->setEnabled(false);
            ComboBoxMeshX->setEnabled(true);
            ComboBoxMeshY->setEnabled(true);
            ComboBoxMeshX->setCurrentIndex(kiln::MeshListIndex(floating.meshW));
            ComboBoxMeshY->setCurrentIndex(kiln::MeshListIndex(floating.meshH));
        } else {
            floating.BeginTransform();
            PanelTransform->show();
            ComboBoxFilter->setEnabled(!oneBit);
            ComboBoxFilter->setCurrentIndex(FilterIndex(config.TransformFilter));
            ComboBoxAnchor->setCurrentIndex(config.TransformCenter ? 0 : 1);
            floating.SetTransformCenter(config.TransformCenter);
            BitBtnOk->setEnabled(false);
        }
    }
    UpdateDrawFilter();
    FormResize();
}

bool TMDIChild::ApplyTransform() {
    if (!m_document.TransformMode()) return true;
    int filter = ShownFilter();
    if (filter < 0) filter = kBilinear;
    int bits = 0;
    {
        kiln::CDebugLog& log = m_host.status.DebugLog();
        log.BeginProc();
        // A page-sized apply takes a while: it runs under the progress window, whose Cancel
        // leaves the transform open where the core can stop it (and stays grey where not).
        kiln::BeforeProgress(true);
        if (kiln::CProgressWindow* progress = kiln::ProgressWindow())
            progress->SetCancelEnabled(m_document.Run(kiln::TransformApplyStoppable));
        bits = m_document.Run(kiln::EventLayerTransform, filter, kiln::MangaCallback());
        kiln::AfterProgress();
        log.EndProc(L"");
    }
    // A hidden or locked layer keeps its transform open, and so its panel, to apply once the
    // layer takes it or to cancel: without the panel the lifted pixels would float with nothing
    // to end them. Whoever asked to settle it goes on only once it is closed.
    const bool closed = !m_document.TransformMode();
    if (closed) {
        HideTransformPanels();
        m_canvas->setFocus();
    }
    UpdateViewDirty();
    Apply(bits | kiln::muUndoList);
    return closed;
}

void TMDIChild::CancelTransform() {
    if (!m_document.TransformMode()) return;
    HideTransformPanels();
    m_canvas->setFocus();
    {
        const kiln::CWaitCursor wait;
        kiln::CMangaViewFloating& floating = View().Floating();
        const kiln::NRECT area = floating.area;
        floating.RestoreFloating(PageRef().ActiveLayer());
        floating.EndTransform();
        View().AddDirty(area.x, area.y, area.width, area.height);
        DoResize(true);
    }
    Apply(kCancelBits);
}

int TMDIChild::ShownFilter() const {
    int filter = -1;
    if (Shown(PanelTransform)) filter = ComboBoxFilter->currentIndex();
    if (Shown(PanelMesh)) filter = ComboBoxFilter2->currentIndex();
    return filter;
}

void TMDIChild::HideTransformPanels() {
    if (!PanelTransform) return;
    PanelTransform->hide();
    PanelMesh->hide();
}

void TMDIChild::EnableTransformApply(bool enabled) {
    if (!PanelTransform) return;
    BitBtnOk->setEnabled(enabled);
    BitBtnOk2->setEnabled(enabled);
}

void TMDIChild::UpdateDrawFilter() {
    const int filter = ShownFilter();
    if (filter >= 0) View().Draw().transformFilter = filter;
}

void TMDIChild::RedrawTransform() {
    const kiln::CWaitCursor wait;
    DoResize(true);
}

void TMDIChild::TransformRot(bool clockwise) {
    kiln::CMangaViewFloating& floating = View().Floating();
    if (!floating.TransformMode()) return;
    const bool mirrored = View().Info().UseMirror();
    if (floating.TypeFree()) {
        double cx = 0.0, cy = 0.0;
        floating.FreeCenter(&cx, &cy);
        floating.FreeRotate(cx, cy, kiln::TransformRotStep(clockwise, mirrored));
    } else if (floating.TypeRotZoom()) {
        floating.SetTransformRot(kiln::TransformRotClick(floating.TransformRot(), clockwise, mirrored));
        EnableTransformApply(floating.TransformEnabled());
    }
    RedrawTransform();
}

void TMDIChild::SpeedButtonFlipClick() {
    kiln::CMangaViewFloating& floating = View().Floating();
    if (!floating.TransformMode()) return;
    floating.Flip();
    EnableTransformApply(floating.TransformEnabled());
    RedrawTransform();
}

void TMDIChild::CheckBoxPerspClick() {
    View().Floating().perspective = CheckBoxPersp->isChecked();
    RedrawTransform();
}

void TMDIChild::CheckBoxLockClick() {
    View().Floating().meshLock = CheckBoxLock->isChecked();
}

void TMDIChild::ComboBoxFilterSelect() {
    kiln::CMainConfig& config = m_host.window.Config();
    if (Shown(PanelTransform) && ComboBoxFilter->currentIndex() >= 0)
        config.TransformFilter = ComboBoxFilter->currentIndex();
    if (Shown(PanelMesh) && ComboBoxFilter2->currentIndex() >= 0)
        config.MeshFilter = ComboBoxFilter2->currentIndex();
    const kiln::CWaitCursor wait;
    UpdateDrawFilter();
    DoResize(true);
}

void TMDIChild::ComboBoxAnchorSelect() {
    const bool centre = ComboBoxAnchor->currentIndex() != 1;
    View().Floating().SetTransformCenter(centre);
    m_host.window.Config().TransformCenter = centre;
}

void TMDIChild::MeshListSelect(bool chosenX) {
    const kiln::TMeshLists lists =
        kiln::MeshListsAfterChoice({ComboBoxMeshX->currentIndex(), ComboBoxMeshY->currentIndex()}, chosenX);
    ComboBoxMeshX->setCurrentIndex(lists.x);
    ComboBoxMeshY->setCurrentIndex(lists.y);
    View().Floating().MeshResize(lists.x + 2, lists.y + 2);
    RedrawTransform();
}

void TMDIChild::TransformPanelsAfterRelease() {
    if (!Shown(PanelTransform) && !Shown(PanelMesh)) return;
    EnableTransformApply(m_document.TransformEnabled());
    // A mesh once dragged keeps its divisions: a new count would lay the grid out afresh.
    if (Shown(PanelMesh)) {
        ComboBoxMeshX->setEnabled(false);
        ComboBoxMeshY->setEnabled(false);
    }
}
