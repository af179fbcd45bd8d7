/*
 * Edits a brush's properties on a working copy, m_work, with a live pressure graph and a sample
 * stroke. GetBrushInfo copies a brush in and fills the controls; SetBrushInfo writes the outcome
 * to a brush, partly from the controls and partly from m_work. SetFolders has to come before both,
 * since script and tip files are looked up in those folders. Most handlers change m_work and then
 * call UpdatePreview for the stroke and UpdateView for the rest, but drags leave the costlier
 * preview until the button is released.
 */
#include "app/toolpanels/form_brush_design.h"

#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_design_rules.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/base/file_path.h"
#include "core/base/number_text.h"
#include "core/base/path_text.h"
#include "core/brush/brush_preview.h"
#include "core/control/wait_cursor.h"
#include "core/image/draw_line.h"
#include "platform/image_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>

#include <chrono>
#include <initializer_list>
#include <system_error>

namespace {

// Wider than the preview needs, so the English switch captions fit beside the graph.
constexpr int kBrushDesignClientWidth = 488;
constexpr int kSwitchColumn = 330;
constexpr int kBrushDesignClientHeight = 366;
constexpr int kStatusHeight = 19;
constexpr int kGraphTextSize = 12;
// Only suggestions: the box is editable and other sizes can be typed.
const char* const kSizeItems[] = {"0.5", "0.7", "1",   "1.5", "2",   "3",   "4",    "5",    "7",
                                  "10",  "12",  "15",  "20",  "30",  "40",  "50",   "70",   "100",
                                  "150", "200", "300", "400", "500", "700", "1000", "1500", "2000"};

QLabel* PlaceFittedLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QCheckBox* PlaceCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* box = Named(new QCheckBox(caption, parent), name);
    box->move(left, top);
    box->adjustSize();
    return box;
}

// The slider's value as its label shows it.
QString PercentLabel(const kiln::CMultiTrackBar& bar) {
    // The cast cuts off the fraction, so a position of 49.9 reads 49 %.
    return QString::number(int(bar.Pos(0))) + QStringLiteral(" %");
}

} // namespace

// The labels, boxes and fields are created as children of the dialog, so Qt deletes them with it.
// The body then gives the fields their places, sets up the two sliders and connects the handlers.
TFormBrushDesign::TFormBrushDesign(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormBrushDesign"), QStringLiteral("ブラシプロパティ"), parent),
      LabelName(PlaceFittedLabel(this, "LabelName", QStringLiteral("名前"), 8, 16)),
      EditName(Named(new QLineEdit(this), "EditName")),
      LabelStyle(PlaceFittedLabel(this, "LabelStyle", QStringLiteral("スタイル"), 8, 44)),
      ComboBoxType(Named(new QComboBox(this), "ComboBoxType")),
      LabelSize(PlaceFittedLabel(this, "LabelSize", QStringLiteral("サイズ"), 8, 72)),
      ComboBoxWidth(Named(new QComboBox(this), "ComboBoxWidth")),
      UpDownSize(Named(new TClampingSpinBox(this), "UpDownSize")),
      LabelPixle(PlaceFittedLabel(this, "LabelPixle", QStringLiteral("pixel"), 146, 72)),
      LabelMin(PlaceFittedLabel(this, "LabelMin", QStringLiteral("最小幅"), 8, 98)),
      LabelMinValue(PlaceFittedLabel(this, "LabelMinValue", QStringLiteral("---%"), 170, 100)),
      LabelAlpha(PlaceFittedLabel(this, "LabelAlpha", QStringLiteral("不透明度"), 8, 124)),
      LabelAlphaValue(PlaceFittedLabel(this, "LabelAlphaValue", QStringLiteral("---%"), 170, 124)),
      LabelPressure(PlaceFittedLabel(this, "LabelPressure", QStringLiteral("筆圧調整"), 216, 44)),
      CheckBoxPressSize(
          PlaceCheckBox(this, "CheckBoxPressSize", QStringLiteral("筆圧サイズ"), kSwitchColumn, 11)),
      CheckBoxPressTrans(
          PlaceCheckBox(this, "CheckBoxPressTrans", QStringLiteral("筆圧透明度"), kSwitchColumn, 31)),
      CheckBoxIrinuki(PlaceCheckBox(this, "CheckBoxIrinuki", QStringLiteral("入り抜き"), kSwitchColumn, 51)),
      CheckBoxSoft(PlaceCheckBox(this, "CheckBoxSoft", QStringLiteral("ソフトエッジ"), kSwitchColumn, 71)),
      LabelStabi(
          PlaceFittedLabel(this, "LabelStabi", QStringLiteral("手ぶれ補正 (ブラシ別)"), kSwitchColumn, 107)),
      ComboBoxStabi(Named(new QComboBox(this), "ComboBoxStabi")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")),
      m_pressImage(PaintBoxPress.width(), PaintBoxPress.height()),
      m_previewImage(PaintBoxPrev.width(), PaintBoxPrev.height()) {
    setFixedSize(kBrushDesignClientWidth, kBrushDesignClientHeight);
    EditName->setGeometry(64, 13, 233, 20);
    ComboBoxType->setGeometry(64, 39, 133, 22);
    ComboBoxType->setMaxVisibleItems(9);
    ComboBoxWidth->setGeometry(64, 68, 57, 22);
    ComboBoxWidth->setEditable(true);
    // Pressing Enter on a typed size does not add it to the list.
    ComboBoxWidth->setInsertPolicy(QComboBox::NoInsert);
    // Without this, Qt would complete a typed number to a listed one that starts with the same
    // digits, such as 1 to 1.5.
    ComboBoxWidth->setCompleter(nullptr);
    ComboBoxWidth->setMaxVisibleItems(40);
    ComboBoxWidth->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const char* item : kSizeItems) ComboBoxWidth->addItem(QLatin1String(item));
    // Only its arrows count: the position goes back to the middle after every click.
    UpDownSize->setGeometry(123, 68, 17, 22);
    UpDownSize->setRange(0, 10000);
    UpDownSize->setValue(kUpDownMiddle);
    // A click on the arrows leaves the keyboard focus where it is.
    UpDownSize->setFocusPolicy(Qt::NoFocus);
    ComboBoxStabi->setGeometry(kSwitchColumn, 125, 65, 22);
    ComboBoxStabi->setMaxVisibleItems(50);
    // One entry per correction item, in order, so the box's index is the item number that
    // CorrectionItem and CorrectionOfItem convert from and to.
    for (int item = 0; item < kiln::kCorrectionItems; ++item)
        ComboBoxStabi->addItem(QString::fromStdWString(kiln::CorrectionItemText(item)));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setGeometry(0, kBrushDesignClientHeight - kStatusHeight, kBrushDesignClientWidth,
                           kStatusHeight);
    BitBtnOk->setGeometry(108, 316, 128, 25);
    BitBtnCancel->setGeometry(252, 316, 128, 25);
    setTabOrder(EditName, ComboBoxType);

    // The sliders are not widgets but images painted by the dialog. They are placed in the
    // dialog's own coordinates, so the mouse handlers can pass positions on unshifted.
    for (auto* bar : {&MinTrackBar, &AlphaTrackBar}) {
        const QRect& box = bar == &MinTrackBar ? PaintBoxMin : PaintBoxAlpha;
        bar->InitPos(box.x(), box.y(), box.width(), box.height());
        bar->InitRange(0, 100, 100);
        bar->AddPos(100);
    }
    MinTrackBar.SetMinOp(100 * kiln::CBrushInfo::MinRMin());
    m_pressImage.Fill(kiln::Bpp32(0xFFFFFFFF));
    m_previewImage.Fill(kiln::Bpp32(0xFFFFFFFF));

    connect(EditName, &QLineEdit::textChanged, this, &TFormBrushDesign::EditNameKeyUp);
    // QComboBox sends activated only when the user chooses. Setting the index in GetBrushInfo
    // therefore does not reset the loaded brush to its kind's defaults.
    connect(ComboBoxType, &QComboBox::activated, this, &TFormBrushDesign::ComboBoxTypeSelect);
    connect(ComboBoxWidth, &QComboBox::activated, this, &TFormBrushDesign::UpdateWidth);
    // textEdited comes from typing only; setEditText calls in this class do not come back through
    // UpdateWidth.
    connect(ComboBoxWidth->lineEdit(), &QLineEdit::textEdited, this, &TFormBrushDesign::UpdateWidth);
    // Unlike the signals used for the boxes, valueChanged is also sent when code sets the value,
    // hence the blockers wherever the position is put back to the middle.
    connect(UpDownSize, &QSpinBox::valueChanged, this, &TFormBrushDesign::UpDownSizeChanged);
    // clicked is not sent by setChecked, so loading a brush does not run the handler.
    connect(CheckBoxPressSize, &QCheckBox::clicked, this,
            [this] { CheckBoxClick(CheckBoxPressSize, &kiln::CBrushInfo::pressWidth); });
    connect(CheckBoxPressTrans, &QCheckBox::clicked, this,
            [this] { CheckBoxClick(CheckBoxPressTrans, &kiln::CBrushInfo::pressTrans); });
    connect(CheckBoxSoft, &QCheckBox::clicked, this,
            [this] { CheckBoxClick(CheckBoxSoft, &kiln::CBrushInfo::softEdge); });
}

// tips may be null; a bitmap brush then keeps the tips it has when SetBrushType runs.
void TFormBrushDesign::SetFolders(const std::filesystem::path& scriptFolder,
                                  const std::filesystem::path& bitmapFolder,
                                  kiln::CStrokeMaterialMulti* tips) {
    m_scriptFolder = scriptFolder;
    m_bitmapFolder = bitmapFolder;
    m_tips = tips;
}

void TFormBrushDesign::GetBrushInfo(const kiln::CBrushInfo* brush) {
    // From here on the dialog works on the copy. The caller's brush is not touched until it is
    // passed to SetBrushInfo.
    m_work.Copy(brush);
    const kiln::TBrushType type = m_work.type;
    CheckBoxPressTrans->setEnabled(type != kiln::BrushProgram);
    CheckBoxPressSize->setChecked(m_work.pressWidth);
    CheckBoxPressTrans->setChecked(m_work.pressTrans);
    CheckBoxIrinuki->setEnabled(type == kiln::BrushPen);
    CheckBoxIrinuki->setChecked(m_work.iriNuki);
    CheckBoxSoft->setChecked(m_work.softEdge);
    CheckBoxSoft->setEnabled(m_work.SoftEdgeEnabled());
    // OK follows the name loaded here (through textChanged), whatever the last use left.
    EditName->setText(QString::fromStdWString(m_work.name));
    // The entries depend on the brush's group, so the list is refilled before its index is set
    // further down.
    UpdateBrushTypeCombo(type);
    // Cleared before the file check, so a message left in the bar belongs to this brush.
    StatusBar->clearMessage();
    switch (kiln::GetBrushGroup(type)) {
    case kiln::BrushGroupScript:
        // The name is passed by reference: when the script is missing, CheckBrushFile empties it
        // in m_work.
        CheckBrushFile(m_work.scriptFile, m_scriptFolder);
        break;
    case kiln::BrushGroupBitmap:
        CheckBrushFile(m_work.tipFile, m_bitmapFolder);
        break;
    case kiln::BrushGroupNormal:
        break;
    }
    ComboBoxType->setCurrentIndex(kiln::BrushTypeIndex(type));
    MinTrackBar.SetMinOp(100 * kiln::CBrushInfo::MinRMin());
    MinTrackBar.SetPos(0, kiln::PercentOf(m_work.minRatio));
    AlphaTrackBar.SetPos(0, kiln::PercentOf(m_work.opacity));
    ComboBoxWidth->setEditText(QString::fromStdWString(kiln::BrushSizeText(m_work.size)));
    ComboBoxStabi->setCurrentIndex(kiln::CorrectionItem(m_work.correction));
    UpdateView();
}

// Shows the file's name in the status bar, and replaces it with a notice and clears name when the
// file does not exist. An empty name means no file, and nothing is shown.
void TFormBrushDesign::CheckBrushFile(std::wstring& name, const std::filesystem::path& folder) {
    if (name.empty()) return;
    StatusBar->showMessage(QString::fromStdWString(name));
    // A full path is taken as it stands, any other name is looked up in the folder.
    const std::filesystem::path path =
        kiln::IsFullBrushFilePath(name) ? kiln::WidePath(name) : folder / kiln::WidePath(name);
    // With an error_code, exists does not throw when the path cannot be examined.
    std::error_code error;
    if (std::filesystem::exists(path, error)) return;
    StatusBar->showMessage(QString::fromStdWString(kiln::BrushDesignStr(11) + L" [" + name + L"]"));
    name.clear();
}

// Puts the kind's defaults into both the controls and m_work, because setting a control from code
// does not run the handlers that would copy the value over.
void TFormBrushDesign::SetDefaultSetting(kiln::TBrushType type) {
    const kiln::TBrushDefaults defaults = kiln::BrushDefaults(type);
    CheckBoxPressTrans->setChecked(defaults.pressTrans);
    m_work.pressTrans = defaults.pressTrans;
    // Such kinds take over only the pressure opacity switch; size, minimum width and correction
    // stay as they are.
    if (defaults.keepsShape) return;
    ComboBoxWidth->setEditText(QString::number(defaults.size));
    m_work.SetR(defaults.size);
    MinTrackBar.SetPos(0, defaults.minPercent);
    // Single precision, as the ratio of a new brush has always been stored.
    m_work.minRatio = double(float(defaults.minPercent) / 100.0f);
    // Not copied to m_work: SetBrushInfo reads the correction straight from this box.
    ComboBoxStabi->setCurrentIndex(defaults.correctionItem);
}

void TFormBrushDesign::SetBrushInfo(kiln::CBrushInfo* brush) {
    // Goes first because it can change the type, which the next line tests.
    SetBrushType(brush);
    // Only a program brush keeps a script file; on any other kind a leftover name is dropped.
    if (brush->type != kiln::BrushProgram) brush->scriptFile.clear();
    brush->pressWidth = CheckBoxPressSize->isChecked();
    brush->pressTrans = CheckBoxPressTrans->isChecked();
    // A switch the kind does not offer keeps what the brush had.
    if (CheckBoxSoft->isEnabled()) brush->softEdge = CheckBoxSoft->isChecked();
    if (CheckBoxIrinuki->isEnabled()) brush->iriNuki = CheckBoxIrinuki->isChecked();
    brush->name = EditName->text().toStdWString();
    // The slider counts in percent and the brush in fractions: position 35 is stored as 0.35.
    brush->minRatio = MinTrackBar.Pos(0) / 100.0;
    brush->opacity = AlphaTrackBar.Pos(0) / 100.0;
    // These two have no field to read back, so they come from m_work, where the pressure graph has
    // put the exponent.
    brush->control = m_work.control;
    brush->property = m_work.property;
    brush->correction = kiln::CorrectionOfItem(ComboBoxStabi->currentIndex());
    // Text that is no size leaves both values of the brush as they were. Otherwise both are set,
    // so the brush's reset goes back to the size chosen here.
    if (const auto size = kiln::ParseBrushSize(ComboBoxWidth->currentText().toStdWString()))
        brush->size = brush->registeredSize = *size;
}

// Used on the target brush when the result is written and on m_work itself when a type is picked,
// so brush and m_work may be the same object.
void TFormBrushDesign::SetBrushType(kiln::CBrushInfo* brush) {
    const kiln::TBrushGroup group = kiln::GetBrushGroup(brush->type);
    // The list's index counts within one group, so it is read with the brush's present group. A
    // normal or bitmap brush takes its new type from that group.
    const kiln::TBrushType chosen = kiln::BrushTypeAt(group, ComboBoxType->currentIndex());
    switch (group) {
    case kiln::BrushGroupScript:
        brush->SetProgram();
        // A full path is a script from elsewhere: it is copied into the script folder, and the
        // brush then refers to the copy.
        if (kiln::IsFullBrushFilePath(m_work.scriptFile)) {
            const std::filesystem::path source = kiln::WidePath(m_work.scriptFile);
            // copy_file without options fails when the target exists, so a free name is sought
            // first.
            const std::filesystem::path target = kiln::NoDuplicatePath(m_scriptFolder / source.filename());
            // A failed copy is not the artist's to handle here: the brush reports the missing
            // script when it draws.
            std::error_code error;
            std::filesystem::copy_file(source, target, error);
            // Only the file name is kept, which CheckBrushFile later looks up in the script
            // folder. When brush is m_work, this also replaces the full path, so the next call
            // does not copy the script again.
            brush->scriptFile = kiln::PathText(target.filename());
        } else if (brush->scriptFile.empty()) {
            // A new brush made from a script template takes the template's script.
            brush->scriptFile = m_work.scriptFile;
        }
        break;
    case kiln::BrushGroupBitmap:
        brush->SetType(chosen);
        brush->tipFile = m_work.tipFile;
        if (m_tips) brush->tips = m_tips;
        break;
    case kiln::BrushGroupNormal:
        brush->SetType(chosen);
        break;
    }
    MinTrackBar.SetMinOp(100 * kiln::CBrushInfo::MinRMin());
}

void TFormBrushDesign::UpdateBrushTypeCombo(kiln::TBrushType type) {
    // Clearing and refilling moves the current index; the blocker keeps the box from reporting
    // that while the list is half built.
    const QSignalBlocker blocker(ComboBoxType);
    ComboBoxType->clear();
    for (const std::wstring& item : kiln::BrushTypeItems(kiln::GetBrushGroup(type)))
        ComboBoxType->addItem(QString::fromStdWString(item));
}

void TFormBrushDesign::EditNameKeyUp() {
    // A brush needs a name: with the field empty, OK is disabled.
    BitBtnOk->setEnabled(!EditName->text().isEmpty());
}

void TFormBrushDesign::ComboBoxTypeSelect() {
    // The order matters: the type is settled first, then the defaults are looked up for it, and
    // the soft edge switch is enabled by it.
    SetBrushType(&m_work);
    SetDefaultSetting(m_work.type);
    CheckBoxSoft->setEnabled(m_work.SoftEdgeEnabled());
    UpdatePreview();
    UpdateView();
}

void TFormBrushDesign::UpdateWidth() {
    // While a number is being retyped the text may be no size for a moment, and the last good size
    // then stays in m_work.
    if (const auto size = kiln::ParseBrushSize(ComboBoxWidth->currentText().toStdWString()))
        m_work.size = m_work.registeredSize = *size;
    UpdatePreview();
    UpdateView();
}

void TFormBrushDesign::UpDownSizeChanged(int position) {
    // Only the side of the middle counts: one above gives 1, one below gives -1.
    const int direction = position > kUpDownMiddle ? 1 : -1;
    {
        // Putting the position back would otherwise send valueChanged again, and as the middle is
        // not above itself, each click would be followed by a step down.
        const QSignalBlocker blocker(UpDownSize);
        UpDownSize->setValue(kUpDownMiddle);
    }
    UpDownSizeClick(direction);
}

void TFormBrushDesign::UpDownSizeClick(int direction) {
    // Steps from the text in the box, so a size just typed is the starting point. When it cannot
    // be read, nothing is stepped.
    if (const auto size = kiln::ParseBrushSize(ComboBoxWidth->currentText().toStdWString())) {
        const double stepped = kiln::StepBrushSize(*size, direction);
        m_work.size = m_work.registeredSize = stepped;
        ComboBoxWidth->setEditText(QString::fromStdWString(kiln::BrushSizeText(stepped)));
    }
    UpdatePreview();
    UpdateView();
}

// The pointer to member names the field the box stands for, so one handler serves several
// switches.
void TFormBrushDesign::CheckBoxClick(QCheckBox* box, bool kiln::CBrushInfo::*flag) {
    m_work.*flag = box->isChecked();
    UpdatePreview();
    UpdateView();
}

void TFormBrushDesign::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // The first showing may have put the captions in another language: the placed ones fit again.
    for (QWidget* caption : std::initializer_list<QWidget*>{
             LabelName, LabelStyle, LabelSize, LabelMin, LabelAlpha, LabelPressure, CheckBoxPressSize,
             CheckBoxPressTrans, CheckBoxIrinuki, CheckBoxSoft, LabelStabi})
        caption->adjustSize();
    // Follows the caption fitting and happens at every showing, so the dialog does not stay where
    // it was last left.
    kiln::CentreOnScreen(this);
    {
        // Blocked, as otherwise a position off the middle would count as a click and change the
        // size.
        const QSignalBlocker blocker(UpDownSize);
        UpDownSize->setValue(kUpDownMiddle);
    }
    // Random brushes draw the same sample while the dialog stays open, another one next time.
    m_previewSeed = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
    // Needs the seed set just above, and draws the loaded brush before the user has changed
    // anything.
    UpdatePreview();
    UpdateView();
    EditName->setFocus();
    // With the whole name selected, typing replaces it at once.
    EditName->selectAll();
}

void TFormBrushDesign::UpdatePreview() {
    const kiln::CWaitCursor wait;
    // A copy, so the cap below does not reach the edited brush: a size of 300 is drawn as 100
    // while m_work keeps 300.
    kiln::CBrushInfo sample = m_work;
    // Larger sizes would only fill the box.
    if (sample.size > 100) sample.size = 100;
    m_previewImage.Fill(kiln::Bpp32(0xFFFFFFFF));
    kiln::BrushPreview(&sample, &m_previewImage, m_previewSeed, true, 0);
    // The frame is drawn after the stroke, so a wide stroke does not cover it.
    DrawFrame(m_previewImage);
}

void TFormBrushDesign::DrawFrame(kiln::CImage32& image) {
    const kiln::TBpp32 black = kiln::Bpp32(0xFF000000);
    const int right = std::max(image.width - 1, 1), bottom = std::max(image.height - 1, 1);
    kiln::DrawLine(&image, 0, 0, right, 0, black, 128);
    kiln::DrawLine(&image, 0, bottom, right, bottom, black, 128);
    // The upright lines start at 1 and stop at bottom - 1. The corners already belong to the level
    // lines, and drawing the half-transparent black over them twice would make them darker.
    kiln::DrawLine(&image, 0, 1, 0, bottom - 1, black, 128);
    kiln::DrawLine(&image, right, 1, right, bottom - 1, black, 128);
}

// Redraws the whole graph from m_work.control: white ground, frame, the two middle lines, the
// curve in short segments, and the exponent as text on top.
void TFormBrushDesign::DrawPressGraph() {
    kiln::CImage32& image = m_pressImage;
    const int w = image.width, h = image.height;
    image.Fill(kiln::Bpp32(0xFFFFFFFF));
    DrawFrame(image);
    const kiln::TBpp32 blue = kiln::Bpp32(0xFF0000FF);
    kiln::DrawLine(&image, w / 2, 0, w / 2, h - 1, blue, 64);
    kiln::DrawLine(&image, 0, h / 2, w - 1, h / 2, blue, 64);
    // Adding 0.5 before the cast rounds to the nearest whole pixel for values from zero up: 12.6
    // becomes 13.
    const auto rounded = [](double v) { return double(int(v + 0.5)); };
    double px = 0, py = w;
    for (int x = 0; x <= w; x += 4) {
        // Image rows count downwards, so the value is taken from w: in a graph 100 wide, a
        // pressure result of 0.25 is drawn at 75.
        const double nx = rounded(x + 4), ny = rounded(w - m_work.Control(double(x + 4) / w) * w);
        kiln::DrawLineAA(&image, px, py, 255, nx, ny, 255, kiln::Bpp32(0xFF000000));
        // The end of this segment is the start of the next, which keeps the curve unbroken.
        px = nx;
        py = ny;
    }
    m_texts.Draw(&image, kiln::DoubleToStringN(m_work.control, 2), 3, 3, kGraphTextSize, false,
                 kiln::Bpp32(0xFF000000));
}

// Redraws everything but the sample stroke, which UpdatePreview makes; a drag can call this on
// every move without drawing the stroke each time.
void TFormBrushDesign::UpdateView() {
    DrawPressGraph();
    MinTrackBar.UpdateView();
    AlphaTrackBar.UpdateView();
    LabelMinValue->setText(PercentLabel(MinTrackBar));
    // The text changes length, from 5 % to 100 % for instance, so the label is fitted again.
    LabelMinValue->adjustSize();
    LabelAlphaValue->setText(PercentLabel(AlphaTrackBar));
    LabelAlphaValue->adjustSize();
    update();
}

// Only copies finished images. They must be up to date beforehand, which is what UpdateView and
// UpdatePreview do.
void TFormBrushDesign::paintEvent(QPaintEvent* event) {
    CFixedDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(PaintBoxPress.topLeft(), kiln::OpaqueImage(m_pressImage));
    painter.drawImage(PaintBoxMin.topLeft(), kiln::OpaqueImage(MinTrackBar));
    painter.drawImage(PaintBoxAlpha.topLeft(), kiln::OpaqueImage(AlphaTrackBar));
    painter.drawImage(PaintBoxPrev.topLeft(), kiln::OpaqueImage(m_previewImage));
}

void TFormBrushDesign::ApplyPressExponent(int x) {
    // x counts from the graph's left edge, so callers take off PaintBoxPress.left() first.
    m_work.control = kiln::PressureExponentAt(x, m_pressImage.width);
}

void TFormBrushDesign::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (PaintBoxMin.contains(at) || PaintBoxAlpha.contains(at)) {
        if (event->button() != Qt::LeftButton) return;
        // Both sliders are given the position; afterwards Dragging() tells which of them took the
        // press.
        MinTrackBar.OnMouseDown(at.x(), at.y());
        AlphaTrackBar.OnMouseDown(at.x(), at.y());
        UpdateView();
        return;
    }
    if (!PaintBoxPress.contains(at)) return;
    // Any button but the left one puts the exponent back to 1. No release with new values follows,
    // so the preview is drawn right away.
    if (event->button() != Qt::LeftButton) {
        m_work.control = 1.0;
        UpdatePreview();
        UpdateView();
        return;
    }
    m_pressDragging = true;
    ApplyPressExponent(at.x() - PaintBoxPress.left());
    UpdateView();
}

void TFormBrushDesign::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A slider drag goes on even when the pointer leaves the slider's box, since only Dragging()
    // is asked.
    if (MinTrackBar.Dragging() || AlphaTrackBar.Dragging()) {
        MinTrackBar.OnMouseMove(at.x(), at.y());
        AlphaTrackBar.OnMouseMove(at.x(), at.y());
        UpdateView();
        return;
    }
    const int x = at.x() - PaintBoxPress.left();
    // The graph's drag needs the left button still down and the pointer within the graph's width.
    // Its height is not tested, so the pointer may wander above or below. Outside the width, the
    // last exponent stays.
    if (!m_pressDragging || !(event->buttons() & Qt::LeftButton) || x < 0 || x >= PaintBoxPress.width())
        return;
    ApplyPressExponent(x);
    UpdateView();
}

void TFormBrushDesign::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (auto* bar : {&MinTrackBar, &AlphaTrackBar}) {
        // Asked before OnMouseUp, while the slider still counts as dragged.
        if (!bar->Dragging()) continue;
        bar->OnMouseUp(at.x(), at.y());
        double& value = bar == &MinTrackBar ? m_work.minRatio : m_work.opacity;
        // During the drag only the slider moved; m_work gets the value here, and the preview after
        // it shows the result. Position 40 becomes 0.4.
        value = bar->Pos(0) / 100.0;
        UpdatePreview();
        UpdateView();
        return;
    }
    // A release that ends no drag, such as one after a click elsewhere in the dialog, needs no
    // redraw.
    if (!m_pressDragging) return;
    m_pressDragging = false;
    // The exponent has followed the pointer all along, but the sample stroke is drawn with it only
    // now.
    UpdatePreview();
    UpdateView();
}
