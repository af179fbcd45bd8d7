/*
 * Builds the fill and bucket pages and ties their sliders, text boxes, arrows and lists together,
 * so that a change through one shows in the others. Opacity and tolerance go straight into the
 * drawing state, the round ratio is kept here and offered to the form as an option, and the width
 * goes through the form's unit converter. Handlers hang on signals that only the user's own input
 * sends, so the setters can write to the widgets without calling themselves again. EnableDisable
 * then greys what the tool and the other controls rule out.
 */
#include "app/toolpanels/option_page_fill.h"

#include "app/toolpanels/form_control.h"
#include "app/toolpanels/option_controls.h"
#include "app/toolpanels/option_page_rules.h"
#include "app/toolpanels/option_widgets.h"
#include "app/toolpanels/tolerance_range.h"
#include "app/widgets/arrow_stepper.h"
#include "app/widgets/named.h"
#include "core/base/opacity_percent.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

namespace {

using kiln::TOptionPage;

// The opacity box and its arrows stop at 1, while the slider is built with a range from 0.
constexpr int kAlphaLow = 1;
constexpr int kAlphaHigh = 100;
constexpr int kRoundStep = 5;
constexpr int kRoundHigh = 100;

} // namespace

CFillOptionPages::CFillOptionPages(TFormControl& form) : CToolOptionPage(form) {
    BuildFill();
    BuildBucket();
}

// Defined here because unique_ptr needs the complete types of the sliders and adapters it deletes,
// which the includes above supply.
CFillOptionPages::~CFillOptionPages() = default;

void CFillOptionPages::BuildFill() {
    QWidget* page = m_form.Page(TOptionPage::Fill);
    OptionLabel(page, "LabelFillOpacity", "濃度", QRect(4, 6, 30, 16));
    m_fillAlpha =
        std::make_unique<COptionSlider>(page, "PaintBoxFillAlpha", QRect(36, 5, 62, 18), 0, 100, 100);
    // During a drag only the slider moves; the percent box and the drawing state follow on
    // release.
    m_fillAlpha->OnChange = [this](bool released) {
        if (released) FillAlphaReleased();
    };
    m_editFillAlpha =
        Placed(new QLineEdit(QStringLiteral("100"), page), "EditFillAlpha", QRect(102, 2, 36, 22));
    // textEdited reports typing but not setText, so SetFillAlphaPosition can rewrite this box
    // without starting the handler again.
    QObject::connect(m_editFillAlpha, &QLineEdit::textEdited, [this] { EditFillAlphaKeyUp(); });
    auto* alphaStep = new CArrowStepper(page, "UpDownFillAlpha");
    alphaStep->setGeometry(138, 2, 14, 22);
    alphaStep->OnStep = [this](bool up) { UpDownFillAlphaClick(up); };
    OptionLabel(page, "LabelFillAlphaPercent", "%", QRect(156, 6, 20, 16));

    OptionCheck(page, "CheckBoxFillAA", "アンチエイリアシング", QRect(4, 26, 176, 18));
    OptionCheck(page, "CheckBoxFillCenter", "中央", QRect(4, 44, 86, 18));
    OptionCheck(page, "CheckBoxFillOddEven", "奇偶規則", QRect(92, 44, 90, 18));
    OptionCheck(page, "CheckBoxFillAspect", "縦横比固定", QRect(4, 62, 86, 18));
    m_checkFillRound = OptionCheck(page, "CheckBoxFillRound", "丸める", QRect(92, 62, 90, 18));
    QObject::connect(m_checkFillRound, &QCheckBox::clicked, [this] { m_form.EnableDisable(); });

    OptionLabel(page, "LabelFillRoundRate", "曲率", QRect(4, 85, 30, 16));
    m_comboFillRound =
        OptionList(page, "ComboBoxFillRound", {"100", "80", "60", "40", "20"}, QRect(36, 82, 60, 22));
    // Must come before the connection to lineEdit() below, as a list that is not editable has no
    // line edit and returns null.
    m_comboFillRound->setEditable(true);
    QObject::connect(m_comboFillRound, &QComboBox::activated, [this] { ComboBoxFillRoundSelect(); });
    // Typing a ratio moves the up-down without ticking Round.
    QObject::connect(m_comboFillRound->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        int position = 0;
        if (kiln::TypedPosition(text.toStdWString(), 0, kRoundHigh, &position)) m_roundPosition = position;
    });
    auto* roundStep = new CArrowStepper(page, "UpDownFillRound");
    roundStep->setGeometry(96, 82, 14, 22);
    roundStep->OnStep = [this](bool up) { UpDownFillRoundClick(up); };
    OptionLabel(page, "LabelFillRoundRatePercent", "%", QRect(114, 85, 16, 16));
    // The arrows hold no value of their own, so the form reads and sets m_roundPosition through
    // these two functions. Setting it also rewrites the text in the list.
    m_form.AddOption("UpDownFillRound",
                     std::make_unique<kiln::CFunctionOption>(
                         [this] { return double(m_roundPosition); },
                         [this](double value) { SetRoundPosition(int(std::lround(value))); }));

    OptionLabel(page, "LabelFillWidth", "線幅", QRect(4, 108, 30, 16));
    m_editFillWidth =
        Placed(new QLineEdit(QStringLiteral("15"), page), "EditFillWidth", QRect(36, 105, 50, 22));
    QObject::connect(m_editFillWidth, &QLineEdit::textEdited, [this] { EditFillWidthKeyUp(); });
    m_upDownFillWidth = new CArrowStepper(page, "UpDownFillWidth");
    m_upDownFillWidth->setGeometry(86, 105, 14, 22);
    m_upDownFillWidth->OnStep = [this](bool up) { UpDownFillWidthClick(up); };
    m_comboFillWidth =
        OptionList(page, "ComboBoxFillWidth", {"pixel", "cm", "inch"}, QRect(104, 105, 76, 22));
    QObject::connect(m_comboFillWidth, &QComboBox::activated, [this] { ComboBoxFillWidthSelect(); });
    // The converter is given bare pointers to these adapters, so they are kept as members and not
    // as locals, which would be gone when this method returns.
    m_widthText = std::make_unique<kiln::CLineText>(m_editFillWidth);
    m_widthUnit = std::make_unique<kiln::CListChoice>(m_comboFillWidth);
    kiln::CUnitSizeManager& width = m_form.FillWidthConverter();
    width.Init(m_widthText.get(), m_widthUnit.get(), nullptr, nullptr);
    // Starts the converter at the same 15 pixels that the box was created with.
    width.SetX(kiln::CUnitSizeManager::UnitPixel, 15, TFormControl::kDefaultDpi);
}

void CFillOptionPages::BuildBucket() {
    QWidget* page = m_form.Page(TOptionPage::Bucket);
    OptionLabel(page, "LabelRefBucket", "参照", QRect(4, 7, 42, 16));
    OptionList(page, "ComboBoxBucketType", 5, 6, QRect(48, 4, 132, 22));
    OptionLabel(page, "LabelBucketExpand", "拡張", QRect(4, 33, 42, 16));
    OptionSpin(page, "UpDownBucketExtend", QRect(48, 30, 60, 22));
    OptionLabel(page, "LabelBucketExpandPixel", "px", QRect(112, 33, 20, 16));
    OptionCheck(page, "CheckBoxBucketAA", "アンチエイリアシング", QRect(4, 56, 176, 20));
    OptionCheck(page, "CheckBoxBucketProtect", "主線の保護", QRect(4, 78, 176, 20));
    QCheckBox* leak = OptionCheck(page, "CheckBoxBucketLeak", "隙間を塞ぐ", QRect(4, 100, 100, 20));
    QObject::connect(leak, &QCheckBox::clicked, [this] { m_form.EnableDisable(); });
    // Disabled from the start; EnableDisable later sets it from the tool and the leak box.
    GapLevelList(page, "ComboBoxBucketLeak", QRect(106, 99, 74, 22))->setEnabled(false);
    OptionLabel(page, "LabelBucketTole", "許容値", QRect(4, 131, 50, 16));
    m_bucketTole =
        std::make_unique<COptionSlider>(page, "PaintBoxBucketTole", QRect(56, 130, 90, 18),
                                        kiln::kToleranceLow, kiln::kToleranceHigh, kiln::kToleranceLow);
    // Unlike the opacity slider, this one applies its value on every change, during the drag as
    // well.
    m_bucketTole->OnChange = [this](bool) { ApplyBucketTole(); };
    m_bucketToleValue = OptionLabel(page, "LabelBucketToleValue", "255", QRect(150, 131, 30, 16));
}

void CFillOptionPages::FillAlphaReleased() {
    // The box shows the whole percent the opacity is made from; it cannot go below 1, though the
    // slider writes 0.
    const int percent = int(std::lround(m_fillAlpha->Value()));
    // The clamped position is what the arrows continue from. With the slider at 0 the box shows 1,
    // and one step up gives 2; a slider value of 43.6 gives 44 in both the box and the opacity.
    m_fillAlphaPosition = std::clamp(percent, kAlphaLow, kAlphaHigh);
    m_editFillAlpha->setText(QString::number(m_fillAlphaPosition));
    m_form.State().fillOpacity = kiln::OpacityFromPercent(percent);
}

// The common path for typing and arrows: one clamped number goes to the box, the slider and the
// drawing state. A step up from 100 asks for 101 and stays at 100.
void CFillOptionPages::SetFillAlphaPosition(int position) {
    m_fillAlphaPosition = std::clamp(position, kAlphaLow, kAlphaHigh);
    m_editFillAlpha->setText(QString::number(m_fillAlphaPosition));
    m_fillAlpha->SetValue(m_fillAlphaPosition);
    m_form.State().fillOpacity = kiln::OpacityFromPercent(m_fillAlphaPosition);
    m_fillAlpha->Redraw();
}

void CFillOptionPages::UpDownFillAlphaClick(bool up) {
    SetFillAlphaPosition(m_fillAlphaPosition + (up ? 1 : -1));
}

void CFillOptionPages::EditFillAlphaKeyUp() {
    int position = 0;
    // Text that TypedPosition turns down changes nothing, so the last accepted opacity stays in
    // force while the user goes on typing.
    if (kiln::TypedPosition(m_editFillAlpha->text().toStdWString(), kAlphaLow, kAlphaHigh, &position))
        SetFillAlphaPosition(position);
}

// Clamps and shows the ratio without touching the Round box, since the form also comes this way
// when it sets the option. The edit text is set from code, so the typing handler does not run.
void CFillOptionPages::SetRoundPosition(int position) {
    m_roundPosition = std::clamp(position, 0, kRoundHigh);
    m_comboFillRound->setEditText(QString::number(m_roundPosition));
}

void CFillOptionPages::ComboBoxFillRoundSelect() {
    int position = 0;
    if (kiln::TypedPosition(m_comboFillRound->currentText().toStdWString(), 0, kRoundHigh, &position))
        m_roundPosition = position;
    // Picking a ratio implies that rounding is wanted. setChecked does not send the clicked
    // signal, so EnableDisable has to be called by hand.
    m_checkFillRound->setChecked(true);
    m_form.EnableDisable();
}

void CFillOptionPages::UpDownFillRoundClick(bool up) {
    // Steps of 5 are clamped at both ends: 98 goes up to 100, and 3 goes down to 0. A typed 42
    // steps to 47, not to a multiple of 5.
    SetRoundPosition(m_roundPosition + (up ? kRoundStep : -kRoundStep));
    m_checkFillRound->setChecked(true);
    m_form.EnableDisable();
}

void CFillOptionPages::EditFillWidthKeyUp() {
    // The converter reads the box and the unit through the adapters it got in BuildFill; only the
    // document resolution is passed here.
    m_form.FillWidthConverter().OnWidthKeyUp(m_form.Dpi());
}

void CFillOptionPages::ComboBoxFillWidthSelect() {
    m_form.FillWidthConverter().OnSelectUnitX(m_form.Dpi());
    // The arrows step by pixels, so they are enabled for that unit only.
    m_upDownFillWidth->setEnabled(m_comboFillWidth->currentIndex() == kiln::CUnitSizeManager::UnitPixel);
}

void CFillOptionPages::UpDownFillWidthClick(bool up) {
    // Checked here too, as the list's index can be changed from code without running the handler
    // that disables the arrows.
    if (m_comboFillWidth->currentIndex() != kiln::CUnitSizeManager::UnitPixel) return;
    int width = 0;
    // Text that cannot be stepped leaves the box and the converter as they are.
    if (!kiln::SteppedWidth(m_editFillWidth->text().toStdWString(), up, &width)) return;
    m_editFillWidth->setText(QString::number(width));
    // setText does not send textEdited, so the converter must be told of the new width explicitly.
    EditFillWidthKeyUp();
}

// The cast drops the fraction, so a slider at 12.9 gives 12, and the label shows the same whole
// number that the drawing state gets.
void CFillOptionPages::ApplyBucketTole() {
    const int tolerance = int(m_bucketTole->Value());
    m_form.State().bucketTolerance = tolerance;
    m_bucketToleValue->setText(QString::number(tolerance));
}

// Rounding is read from the drawing state but the leak box from the control itself, so the state
// must already hold the controls' values when this runs. With a tool outside the fill family the
// controls keep their last enabled state.
void CFillOptionPages::EnableDisable() {
    const kiln::CMangaTool& tool = m_form.Tool();
    if (!tool.IsFill()) return;
    const kiln::CMangaControl& state = m_form.State();
    const kiln::TFillPageEnables e =
        kiln::FillPageEnables(tool, state.fillRound, m_form.Option("CheckBoxBucketLeak")->Value() != 0);
    m_form.EnableControls({"EditFillWidth", "LabelFillWidth", "ComboBoxFillWidth"}, e.width);
    m_form.EnableControls({"CheckBoxFillRound", "ComboBoxFillRound", "UpDownFillRound", "LabelFillRoundRate",
                           "LabelFillRoundRatePercent"},
                          e.round);
    m_form.EnableControls({"CheckBoxFillAspect", "CheckBoxFillCenter"}, e.aspectCenter);
    m_form.EnableControls({"CheckBoxFillAA"}, e.antiAlias);
    m_form.EnableControls({"CheckBoxFillOddEven"}, e.oddEven);
    // The list of gap levels follows the leak box, which is why a click on that box calls
    // EnableDisable.
    m_form.EnableControls({"ComboBoxBucketLeak"}, e.gapLevel);
}

// Redraws a slider only when its tool is the current one.
void CFillOptionPages::UpdateView() {
    const kiln::CMangaTool& tool = m_form.Tool();
    if (tool.IsFill()) m_fillAlpha->Redraw();
    if (tool.IsFillBucket()) m_bucketTole->Redraw();
}
