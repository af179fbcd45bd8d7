/*
 * Lays out the pattern fill dialog and turns its sliders, edits, arrows and pattern box into
 * changes of one CTextureFillSettings. A typical handler changes m_settings, redraws the slider
 * pictures and then calls Preview, which hands the work to the OnPreview callback. During a drag
 * the preview is the quick one, and the release asks for the final one. Values set from code go
 * through SyncControls, which writes them to the controls without starting a preview. ViewZoom and
 * OnPreview may be left unset; the dialog then still keeps its settings but previews nothing.
 */
#include "app/toolpanels/form_texture_property.h"

#include "app/widgets/arrow_stepper.h"
#include "app/widgets/image_paint_box.h"
#include "core/control/wait_cursor.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/panel_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStatusBar>

namespace {

constexpr int kTextureClientWidth = 574;
constexpr int kTextureClientHeight = 330;
// The pattern box's frame: black at this opacity along its edge.
constexpr uint8_t kFrameOpacity = 196;

// The kind of mouse event that the four slider handlers get as an int, so one handler can cover a
// whole drag.
enum TMouse { Press, Move, Release };

QLabel* PlaceLabelInRect(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    // A null name is for plain unit labels such as the percent signs, which get no object name.
    if (name) label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

} // namespace

TFormTextureProperty::TFormTextureProperty(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormTextureProperty"), QStringLiteral("パターン貼り付け"), parent) {
    BitBtnOk->setText(QStringLiteral("貼り付け"));
    BitBtnCancel->setText(QStringLiteral("Cancel"));
    PaintBox = new CImagePaintBox(this, "PaintBox", m_display);
    PaintBox->setGeometry(8, 8, kPaintBoxWidth, kPaintBoxHeight);
    PaintBox->OnMouseDown = [this](int x, int y) { PaintBoxMouseDown(x, y); };
    PaintBox->OnMouseMove = [this](int x, int y) { PaintBoxMouseMove(x, y); };
    PaintBox->OnMouseUp = [this](int x, int y) { PaintBoxMouseUp(x, y); };

    auto* group = new QGroupBox(QStringLiteral("設定"), this);
    group->setObjectName(QStringLiteral("GroupBox"));
    group->setGeometry(316, 4, 250, 256);
    PlaceLabelInRect(group, "LabelDensity", QStringLiteral("濃度"), {8, 24, 44, 16});
    PaintBoxFillAlpha = new CImagePaintBox(group, "PaintBoxFillAlpha", m_settings.densityBar);
    PaintBoxFillAlpha->setGeometry(52, 22, kiln::CTextureFillSettings::kDensityWidth,
                                   kiln::CTextureFillSettings::kDensityHeight);
    EditFillAlpha = new QLineEdit(group);
    EditFillAlpha->setObjectName(QStringLiteral("EditFillAlpha"));
    EditFillAlpha->setGeometry(158, 22, 40, 21);
    UpDownFillAlpha = new CArrowStepper(group, "UpDownFillAlpha");
    UpDownFillAlpha->setGeometry(198, 22, 16, 21);
    PlaceLabelInRect(group, nullptr, QStringLiteral("%"), {218, 24, 16, 16});

    LabelHue = PlaceLabelInRect(group, "LabelHue", QStringLiteral("色相"), {8, 54, 44, 16});
    PaintBoxColor = new CImagePaintBox(group, "PaintBoxColor", m_settings.hueBar);
    PaintBoxColor->setGeometry(52, 52, kiln::CTextureFillSettings::kHueWidth,
                               kiln::CTextureFillSettings::kHueHeight);
    LabelColor = PlaceLabelInRect(group, "LabelColor", {}, {158, 54, 60, 16});

    PlaceLabelInRect(group, "LabelAngle", QStringLiteral("角度"), {8, 86, 44, 16});
    PaintBoxDeg = new CImagePaintBox(group, "PaintBoxDeg", m_degPicture);
    PaintBoxDeg->setGeometry(52, 84, kDegWidth, kDegHeight);
    EditDeg = new QLineEdit(group);
    EditDeg->setObjectName(QStringLiteral("EditDeg"));
    EditDeg->setGeometry(52, 110, 48, 21);
    UpDownDeg = new CArrowStepper(group, "UpDownDeg");
    UpDownDeg->setGeometry(100, 110, 16, 21);
    LabelDeg = PlaceLabelInRect(group, "LabelDeg", QStringLiteral("度"), {120, 112, 28, 16});
    ButtonResetRad =
        kiln::PlaceButton(group, "ButtonResetRad", QStringLiteral("角度のリセット"), {150, 108, 92, 25});

    PlaceLabelInRect(group, "LabelZoom", QStringLiteral("倍率"), {8, 146, 44, 16});
    PaintBoxZoom = new CImagePaintBox(group, "PaintBoxZoom", m_zoomPicture);
    PaintBoxZoom->setGeometry(52, 144, kZoomWidth, kZoomHeight);
    ComboBoxZoom = new QComboBox(group);
    ComboBoxZoom->setObjectName(QStringLiteral("ComboBoxZoom"));
    ComboBoxZoom->setEditable(true);
    // NoInsert keeps typed magnifications out of the drop-down list, which stays at the seven
    // fixed values.
    ComboBoxZoom->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxZoom->addItems({"25", "50", "75", "100", "200", "300", "400"});
    ComboBoxZoom->setGeometry(52, 168, 72, 22);
    PlaceLabelInRect(group, nullptr, QStringLiteral("%"), {128, 171, 16, 16});

    LabelX = PlaceLabelInRect(group, "LabelX", {}, {8, 200, 100, 16});
    LabelY = PlaceLabelInRect(group, "LabelY", {}, {120, 200, 100, 16});
    CheckBoxSelect = new QCheckBox(QStringLiteral("選択範囲を適用してプレビュー"), group);
    CheckBoxSelect->setObjectName(QStringLiteral("CheckBoxSelect"));
    CheckBoxSelect->setGeometry(8, 224, 236, 20);

    ButtonReset = kiln::PlaceButton(this, "ButtonReset", QStringLiteral("全てリセット"), {316, 268, 100, 27});
    BitBtnOk->setGeometry(424, 268, 68, 27);
    BitBtnCancel->setGeometry(498, 268, 68, 27);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setGeometry(0, kTextureClientHeight - 22, kTextureClientWidth, 22);
    setFixedSize(kTextureClientWidth, kTextureClientHeight);

    // Folds the three mouse callbacks of a box into one handler that is told which event it was.
    // The handler is copied into each callback, so the lambdas passed in below may be temporaries.
    const auto slider = [](CImagePaintBox* box, auto handler) {
        box->OnMouseDown = [handler](int x, int y) { handler(Press, x, y); };
        box->OnMouseMove = [handler](int x, int y) { handler(Move, x, y); };
        box->OnMouseUp = [handler](int x, int y) { handler(Release, x, y); };
    };
    slider(PaintBoxFillAlpha, [this](int k, int x, int y) { PaintBoxFillAlphaMouse(k, x, y); });
    slider(PaintBoxColor, [this](int k, int x, int y) { PaintBoxColorMouse(k, x, y); });
    slider(PaintBoxDeg, [this](int k, int x, int y) { PaintBoxDegMouse(k, x, y); });
    slider(PaintBoxZoom, [this](int k, int x, int y) { PaintBoxZoomMouse(k, x, y); });
    // The edits and the check box are connected to signals that only the user's own input raises.
    // SyncControls and the slider handlers can therefore set text or the check mark without coming
    // back here and starting another preview.
    connect(EditFillAlpha, &QLineEdit::textEdited, this, [this] { EditFillAlphaKeyUp(); });
    UpDownFillAlpha->OnStep = [this](bool up) { UpDownFillAlphaClick(up); };
    connect(EditDeg, &QLineEdit::textEdited, this, [this] { EditDegKeyUp(); });
    UpDownDeg->OnStep = [this](bool up) { UpDownDegClick(up); };
    // textActivated covers a choice from the list and textEdited, on the next line, covers typing
    // in the same box; both end in one handler.
    connect(ComboBoxZoom, &QComboBox::textActivated, this, [this] { ComboBoxZoomChange(); });
    connect(ComboBoxZoom->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBoxZoomChange(); });
    connect(ButtonResetRad, &QPushButton::clicked, this, [this] { ButtonResetRadClick(); });
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    connect(CheckBoxSelect, &QCheckBox::clicked, this, [this] { CheckBoxSelectClick(); });
    // Has to come last, because it writes to controls and draws slider pictures that must exist by
    // then.
    SyncControls();
}

void TFormTextureProperty::Initialize() {
    m_settings.Initialize();
    SyncControls();
}

// Copies the settings one way, into the controls. Callers that changed something visible on the
// canvas have to call Preview themselves, as ButtonResetClick does.
void TFormTextureProperty::SyncControls() {
    EditFillAlpha->setText(QString::number(m_settings.densitySpinner));
    EditDeg->setText(QString::number(m_settings.angleSpinner));
    ComboBoxZoom->setEditText(QString::number(m_settings.magnification));
    CheckBoxSelect->setChecked(m_settings.useSelection);
    UpdateCaption();
    UpdateSliders();
}

void TFormTextureProperty::showEvent(QShowEvent* event) {
    // The test asks whether there is a zoom at all, not whether it is nonzero. Without the
    // callback, or without a value from it, the forbidden cursor shows that the pattern can't be
    // dragged.
    PaintBox->setCursor(ViewZoom && ViewZoom() ? Qt::SizeAllCursor : Qt::ForbiddenCursor);
    UpdateView();
    CFixedDialog::showEvent(event);
}

void TFormTextureProperty::SetStatus(const QString& text) {
    StatusBar->showMessage(text);
}

void TFormTextureProperty::UpdateCaption() {
    // The cast drops the fraction toward zero, so an offset of 12.7 shows as 12 and -0.6 as 0. The
    // setting itself keeps its fraction.
    LabelX->setText(QStringLiteral("X : ") + QString::number(int(m_settings.offsetX)));
    LabelY->setText(QStringLiteral("Y : ") + QString::number(int(m_settings.offsetY)));
    LabelColor->setText(QString::number(m_settings.Hue()));
}

// The density and hue bars redraw themselves from their own positions, while the angle and zoom
// sliders are drawn here from the plain setting values. All four boxes are repainted whichever
// value changed, so a handler needs no other call to keep them right.
void TFormTextureProperty::UpdateSliders() {
    m_settings.densityBar.UpdateView();
    m_settings.hueBar.UpdateView();
    kiln::DrawSlider(&m_degPicture, kiln::PosFromDeg(kDegWidth, m_settings.angle));
    kiln::DrawSlider(&m_zoomPicture, kiln::PosFromZoom(kZoomWidth, m_settings.magnification));
    for (QWidget* box : {static_cast<QWidget*>(PaintBoxFillAlpha), static_cast<QWidget*>(PaintBoxColor),
                         static_cast<QWidget*>(PaintBoxDeg), static_cast<QWidget*>(PaintBoxZoom)})
        box->update();
}

void TFormTextureProperty::UpdateView() {
    // The white fill removes the previous pattern and stays as the background when none is set.
    // The frame is drawn last so that the pattern can't cover it.
    m_display.Fill(kiln::Bpp32(0xFFFFFFFF));
    if (m_pattern) m_pattern->DrawPreview(&m_display);
    kiln::DrawFrame(&m_display, 0, 0, m_display.width, m_display.height, kiln::Bpp32(0xFF000000),
                    kFrameOpacity);
    PaintBox->update();
    UpdateSliders();
}

// Only a final preview with waitCursor left true shows the wait cursor. Preview(true) and
// Preview(false, false) both call OnPreview directly, and without a callback nothing happens at
// all.
void TFormTextureProperty::Preview(bool dragging, bool waitCursor) {
    if (!OnPreview) return;
    if (dragging || !waitCursor) {
        OnPreview(dragging);
        return;
    }
    // Lives to the end of the function, so the wait cursor covers the whole OnPreview call.
    const kiln::CWaitCursor wait;
    OnPreview(false);
}

void TFormTextureProperty::EditFillAlphaKeyUp() {
    // Text that TypeDensity turns down changes neither the bars nor the canvas. The edit is not
    // rewritten in either case, so a half-typed number is left alone under the user's caret.
    if (!m_settings.TypeDensity(EditFillAlpha->text().toStdString())) return;
    UpdateSliders();
    Preview(false);
}

void TFormTextureProperty::UpDownFillAlphaClick(bool up) {
    m_settings.SetDensitySpinner(m_settings.densitySpinner + (up ? 1 : -1));
    // The density has both a spinner number and a bar position, and the bar is moved here to match
    // the new number; otherwise the slider would stay where the last drag left it.
    m_settings.densityBar.SetPosForce(0, m_settings.densitySpinner);
    EditFillAlpha->setText(QString::number(m_settings.densitySpinner));
    UpdateSliders();
    Preview(false);
}

void TFormTextureProperty::EditDegKeyUp() {
    if (!m_settings.TypeAngle(EditDeg->text().toStdString())) return;
    UpdateSliders();
    Preview(false);
}

void TFormTextureProperty::UpDownDegClick(bool up) {
    m_settings.SetAngleSpinner(m_settings.angleSpinner + (up ? 1 : -1));
    // The text is read back from the setting instead of being worked out from the step, so the
    // edit shows what SetAngleSpinner really stored.
    EditDeg->setText(QString::number(m_settings.angleSpinner));
    UpdateSliders();
    Preview(false);
}

void TFormTextureProperty::ComboBoxZoomChange() {
    if (!m_settings.TypeMagnification(ComboBoxZoom->currentText().toStdString())) return;
    UpdateSliders();
    // Zoom changes never ask for the wait cursor, here or when the zoom slider is released.
    Preview(false, false);
}

void TFormTextureProperty::ButtonResetRadClick() {
    m_settings.SetAngleSpinner(0);
    EditDeg->setText(QStringLiteral("0"));
    UpdateSliders();
    Preview(false);
    UpdateCaption();
}

void TFormTextureProperty::ButtonResetClick() {
    m_settings.Reset();
    // The controls are brought in line before the preview starts, so they already show the reset
    // values while a slow final preview runs.
    SyncControls();
    Preview(false);
}

void TFormTextureProperty::CheckBoxSelectClick() {
    m_settings.useSelection = CheckBoxSelect->isChecked();
    Preview(true);
}

// Only notes where the drag begins. The pattern doesn't move and no preview runs until the first
// mouse move.
void TFormTextureProperty::PaintBoxMouseDown(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    m_dragging = true;
}

void TFormTextureProperty::PaintBoxMouseMove(int x, int y) {
    if (!m_dragging) return;
    // Passes the step since the last event, not the distance from the press. A press at (10, 10)
    // followed by moves to (15, 12) and (18, 12) gives steps of (5, 2) and (3, 0), which is why
    // the last point is updated on each move.
    m_settings.DragPattern(x - m_lastX, y - m_lastY, ViewZoom ? ViewZoom() : std::nullopt);
    m_lastX = x;
    m_lastY = y;
    Preview(true);
    UpdateCaption();
}

void TFormTextureProperty::PaintBoxMouseUp(int, int) {
    m_dragging = false;
    Preview(false);
    UpdateCaption();
}

void TFormTextureProperty::PaintBoxFillAlphaMouse(int kind, int x, int y) {
    kiln::CMultiTrackBar& bar = m_settings.densityBar;
    if (kind == Press) bar.OnMouseDown(x, y);
    if (kind == Move) {
        // Moves that come without a press on the bar are dropped, so hovering neither redraws nor
        // previews.
        if (!bar.Dragging()) return;
        bar.OnMouseMove(x, y);
    }
    if (kind == Release) bar.OnMouseUp(x, y);
    UpdateSliders();
    if (kind != Release) {
        Preview(true);
        return;
    }
    Preview(false);
    // The number in the edit stays as it was during the drag. It is refreshed once, on release,
    // after DensityReleased has run on the settings.
    m_settings.DensityReleased();
    EditFillAlpha->setText(QString::number(m_settings.densitySpinner));
}

void TFormTextureProperty::PaintBoxColorMouse(int kind, int x, int y) {
    kiln::CMultiTrackBar& bar = m_settings.hueBar;
    if (kind == Press) bar.OnMouseDown(x, y);
    if (kind == Move) {
        if (!bar.Dragging()) return;
        bar.OnMouseMove(x, y);
    }
    if (kind == Release) bar.OnMouseUp(x, y);
    UpdateSliders();
    // Only a colour pattern has a hue to turn.
    if (m_pattern && m_pattern->Depth() == 32) Preview(kind != Release);
    UpdateCaption();
}

// The angle has no track bar object, so m_degDragging takes the place of its dragging state. Moves
// and releases without a press in this box are ignored, and the angle depends on x alone.
void TFormTextureProperty::PaintBoxDegMouse(int kind, int x, int) {
    if (kind == Press) m_degDragging = true;
    if (!m_degDragging) return;
    m_settings.angle = kiln::DegFromPos(kDegWidth, x);
    UpdateSliders();
    if (kind == Release) {
        m_degDragging = false;
        Preview(false);
        // The spinner value has to follow the slider, because the arrows count from it: after a
        // drag to 90 the next up click asks for 91.
        m_settings.angleSpinner = m_settings.angle;
        EditDeg->setText(QString::number(m_settings.angleSpinner));
        return;
    }
    if (kind == Move) {
        m_settings.angleSpinner = m_settings.angle;
        EditDeg->setText(QString::number(m_settings.angleSpinner));
    }
    Preview(true);
    UpdateCaption();
}

// Works like the angle slider with its own flag, but writes the number into the combo box on
// press, move and release alike.
void TFormTextureProperty::PaintBoxZoomMouse(int kind, int x, int) {
    if (kind == Press) m_zoomDragging = true;
    if (!m_zoomDragging) return;
    m_settings.magnification = kiln::ZoomFromPos(kZoomWidth, x);
    UpdateSliders();
    ComboBoxZoom->setEditText(QString::number(m_settings.magnification));
    // The flag is cleared before the final preview, so the drag is already over while OnPreview
    // runs.
    if (kind == Release) m_zoomDragging = false;
    Preview(kind != Release, false);
}
