/*
 * Builds three pages of selection options and passes some of their values on at once: the wand
 * tolerance to the drawing state and the pen mode to the system object. Created must run after the
 * constructor, because it writes both values for the first time. After that, slider and button
 * events keep them current, while EnableDisable sets which controls can be used from the tool, the
 * drawing state and the wand controls.
 */
#include "app/toolpanels/option_page_select.h"

#include "app/toolpanels/form_control.h"
#include "app/toolpanels/option_widgets.h"
#include "app/toolpanels/select_page_rules.h"
#include "app/toolpanels/tolerance_range.h"
#include "app/widgets/named.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using kiln::TOptionPage;

} // namespace

CSelectOptionPages::CSelectOptionPages(TFormControl& form) : CToolOptionPage(form) {
    BuildSelect();
    BuildWand();
    BuildSelectPen();
}

CSelectOptionPages::~CSelectOptionPages() = default;

void CSelectOptionPages::BuildSelect() {
    QWidget* page = m_form.Page(TOptionPage::Select);
    OptionCheck(page, "CheckBoxSelectAA", "アンチエイリアシング", QRect(4, 4, 176, 18));
    OptionCheck(page, "CheckBoxSelectCenter", "中央", QRect(4, 22, 86, 18));
    OptionCheck(page, "CheckBoxSelectOddEven", "奇偶規則", QRect(92, 22, 90, 18));
    OptionCheck(page, "CheckBoxSelectAspect", "縦横比固定", QRect(4, 40, 86, 18));
    m_checkRound = OptionCheck(page, "CheckBoxSelectRound", "丸める", QRect(92, 40, 90, 18));
    QObject::connect(m_checkRound, &QCheckBox::clicked, [this] { m_form.EnableDisable(); });
    OptionLabel(page, "LabelSelectRoundRatio", "曲率", QRect(4, 60, 30, 16));
    m_round = std::make_unique<COptionRoundRatio>(m_form, page, "ComboBoxSelectRound", "UpDownSelectRound",
                                                  QRect(36, 57, 60, 22));
    // Setting the tick by code does not emit clicked, so the handler connected to the box above
    // does not run and EnableDisable has to be called here as well.
    m_round->OnChosen = [this] {
        m_checkRound->setChecked(true);
        m_form.EnableDisable();
    };
    OptionLabel(page, "LabelSelectRoundRatioPercent", "%", QRect(114, 60, 16, 16));
}

void CSelectOptionPages::BuildWand() {
    QWidget* page = m_form.Page(TOptionPage::Wand);
    OptionLabel(page, "LabelRefWand", "参照", QRect(4, 7, 42, 16));
    QComboBox* type = OptionList(page, "ComboBoxWandType", 5, 6, QRect(48, 4, 132, 22));
    QObject::connect(type, &QComboBox::activated, [this] { m_form.EnableDisable(); });
    OptionLabel(page, "LabelWandExpand", "拡張", QRect(4, 33, 42, 16));
    OptionSpin(page, "UpDownWandExtend", QRect(48, 30, 60, 22));
    OptionLabel(page, "LabelWandExpandPixel", "px", QRect(112, 33, 20, 16));
    OptionCheck(page, "CheckBoxWandAA", "アンチエイリアシング", QRect(4, 56, 176, 20));
    OptionCheck(page, "CheckBoxWandRef", "選択範囲も参照する", QRect(4, 78, 176, 20));
    QCheckBox* leak = OptionCheck(page, "CheckBoxWandLeak", "隙間を塞ぐ", QRect(4, 100, 100, 20));
    QObject::connect(leak, &QCheckBox::clicked, [this] { m_form.EnableDisable(); });
    // Starts disabled; EnableDisable later sets it from the wand rules, which take the gap box's
    // tick as an input.
    GapLevelList(page, "ComboBoxWandLeak", QRect(106, 99, 74, 22))->setEnabled(false);
    OptionLabel(page, "LabelWandTole", "許容値", QRect(4, 131, 50, 16));
    m_wandTole =
        std::make_unique<COptionSlider>(page, "PaintBoxWandTole", QRect(56, 130, 90, 18), kiln::kToleranceLow,
                                        kiln::kToleranceHigh, kiln::kToleranceLow);
    // The released flag is ignored: press, drag and release all apply the value, so the tolerance
    // and its label follow the handle. The label is assigned just below, before a pointer event
    // can reach this handler.
    m_wandTole->OnChange = [this](bool) { ApplyWandTole(); };
    // The text here lasts only until Created calls ApplyWandTole, which writes the slider's real
    // value.
    m_wandToleValue = OptionLabel(page, "LabelWandToleValue", "255", QRect(150, 131, 30, 16));
}

void CSelectOptionPages::BuildSelectPen() {
    QWidget* page = m_form.Page(TOptionPage::SelectPen);
    auto* pen =
        Placed(new QRadioButton(QStringLiteral("ペン"), page), "RadioButtonSelectPen", QRect(4, 4, 176, 20));
    auto* erase = Placed(new QRadioButton(QStringLiteral("消しゴム"), page), "RadioButtonSelectErase",
                         QRect(4, 26, 176, 20));
    // This does not emit clicked, so no mode is stored yet; Created reads the buttons and stores
    // it.
    pen->setChecked(true);
    QObject::connect(pen, &QRadioButton::clicked, [this] { SetSelectPenMode(0); });
    QObject::connect(erase, &QRadioButton::clicked, [this] { SetSelectPenMode(1); });
    OptionCheck(page, "CheckBoxSelectPenAA", "アンチエイリアシング", QRect(4, 52, 176, 20));
}

// The signals report only later changes, so the starting values are pushed once here. The mode is
// read back from the eraser button instead of being assumed to be 0, which respects a button state
// set since construction.
void CSelectOptionPages::Created() {
    ApplyWandTole();
    SetSelectPenMode(m_form.Option("RadioButtonSelectErase")->Value() != 0 ? 1 : 0);
}

void CSelectOptionPages::ApplyWandTole() {
    // The conversion drops the fraction, so a handle at 12.7 gives 12; the stored number and the
    // label come from the same integer and cannot differ.
    const int tolerance = int(m_wandTole->Value());
    m_form.State().wandTolerance = tolerance;
    m_wandToleValue->setText(QString::number(tolerance));
}

void CSelectOptionPages::SetSelectPenMode(int mode) {
    m_form.System().selectPenErase = mode;
}

void CSelectOptionPages::EnableDisable() {
    const kiln::CMangaTool& tool = m_form.Tool();
    // With another kind of tool the controls keep their last state; they are worked out again by
    // the next call made with a selection tool.
    if (!tool.IsSelect()) return;
    // The rounded flag comes from the drawing state, so a new tick counts only once it has been
    // copied there. The wand's type and gap box are read straight from their controls.
    const kiln::TSelectPageEnables e = kiln::SelectPageEnables(
        tool, m_form.State().selectRound, int(m_form.Option("ComboBoxWandType")->Value()),
        m_form.Option("CheckBoxWandLeak")->Value() != 0);
    m_form.EnableControls({"CheckBoxSelectOddEven"}, e.oddEven);
    m_form.EnableControls({"CheckBoxSelectAspect", "CheckBoxSelectCenter"}, e.aspectCenter);
    // The ratio's labels stay enabled, unlike the fill page's.
    m_form.EnableControls({"CheckBoxSelectRound", "ComboBoxSelectRound", "UpDownSelectRound"}, e.round);
    m_form.EnableControls({"CheckBoxSelectAA"}, e.antiAlias);
    m_form.EnableControls({"CheckBoxWandRef"}, e.wandRef);
    m_form.EnableControls({"ComboBoxWandLeak"}, e.wandGapLevel);
}

void CSelectOptionPages::UpdateView() {
    // The slider is an engine-drawn picture, not a native widget, so it needs an explicit redraw;
    // this is skipped unless the wand is the current tool.
    if (m_form.Tool().IsSelectWand()) m_wandTole->Redraw();
}
