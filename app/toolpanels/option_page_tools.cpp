/*
 * Builds five small option pages and handles the few controls on them that act at once. The path
 * buttons change the tool's mode and refresh the active document's caption, the move button
 * commits pending moves, and the division box switches the gap controls on or off. The other
 * controls get no handler here. Actions that need a document look up the active one at each call
 * and allow for there being none.
 */
#include "app/toolpanels/option_page_tools.h"

#include "app/document/document.h"
#include "app/toolpanels/form_control.h"
#include "app/toolpanels/option_widgets.h"
#include "app/widgets/named.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kiln::TOptionPage;

struct TPathButton {
    const char* name;
    const char* caption;
};
// The row index is the mode number handed to SetPathMode as well as the button's place on the
// page, so reordering the rows would change what each button does.
constexpr TPathButton kPathButtons[] = {
    {"RadioButtonVertex", "選択・操作"},
    {"RadioButtonVertexAdd", "(+) 頂点の追加"},
    {"RadioButtonVertexDelete", "(-) 頂点の削除"},
    {"RadioButtonVertexPick", "線の変形"},
};

} // namespace

CToolsOptionPages::CToolsOptionPages(TFormControl& form) : CToolOptionPage(form) {
    BuildPath();
    BuildMove();
    BuildSpoit();
    BuildDiv();
    BuildText();
}

void CToolsOptionPages::BuildPath() {
    QWidget* page = m_form.Page(TOptionPage::Path);
    for (int mode = 0; mode < int(std::size(kPathButtons)); ++mode) {
        // Buttons are 22 pixels apart, which puts mode 3 at 4 + 22 * 3 = 70.
        auto* button = Placed(new QRadioButton(QString::fromUtf8(kPathButtons[mode].caption), page),
                              kPathButtons[mode].name, QRect(4, 4 + 22 * mode, 176, 20));
        button->setChecked(mode == 0);
        // The mode is captured by value because the loop variable is gone by the time a button is
        // clicked.
        QObject::connect(button, &QRadioButton::clicked, [this, mode] { SetPathMode(mode); });
    }
}

void CToolsOptionPages::BuildMove() {
    QWidget* page = m_form.Page(TOptionPage::Move);
    OptionCheck(page, "CheckBoxMoveActive", "クリック位置のレイヤーを選択", QRect(4, 4, 176, 20));
    OptionCheck(page, "CheckBoxMoveUndo", "ドラッグごとに位置を確定", QRect(4, 26, 176, 20));
    m_layerDone = Placed(new QPushButton(QStringLiteral("位置を確定"), page), "ButtonLayerDone",
                         QRect(30, 54, 125, 26));
    // Nothing is pending at the start; EnableDisable turns the button on when the active document
    // has a move to commit.
    m_layerDone->setEnabled(false);
    QObject::connect(m_layerDone, &QPushButton::clicked, [this] { ButtonLayerDoneClick(); });
}

void CToolsOptionPages::BuildSpoit() {
    QWidget* page = m_form.Page(TOptionPage::Spoit);
    OptionCheck(page, "CheckBoxSpoitIgnore", "レイヤーカラーを無視する", QRect(4, 6, 176, 20));
    OptionCheck(page, "CheckBoxSpoitDraft", "下書きレイヤーを無視する", QRect(4, 30, 176, 20));
}

void CToolsOptionPages::BuildDiv() {
    QWidget* page = m_form.Page(TOptionPage::Div);
    QCheckBox* env = OptionCheck(page, "CheckBoxEnvDiv", "環境設定の値を使う", QRect(4, 4, 176, 20));
    QObject::connect(env, &QCheckBox::clicked, [this] { UpdateDivControl(); });
    OptionLabel(page, "LabelDivWidth", "左右の間隔", QRect(4, 33, 64, 16));
    OptionSpin(page, "UpDownDivWidth", QRect(70, 30, 60, 22));
    OptionList(page, "ComboBoxDivWidthUnit", {"px", "mm"}, QRect(134, 30, 46, 22));
    OptionLabel(page, "LabelDivHeight", "上下の間隔", QRect(4, 61, 64, 16));
    OptionSpin(page, "UpDownDivHeight", QRect(70, 58, 60, 22));
    OptionList(page, "ComboBoxDivHeightUnit", {"px", "mm"}, QRect(134, 58, 46, 22));
}

void CToolsOptionPages::BuildText() {
    OptionCheck(m_form.Page(TOptionPage::Text), "CheckBoxTextAA", "アンチエイリアシング",
                QRect(4, 8, 176, 20));
}

bool kiln::NewTextAntiAlias(const TPanels& panels) {
    // The cast gives null both for a null pointer and for a panel of another type. Either case,
    // like a missing check box, falls through to the default of true below.
    const auto* form = dynamic_cast<const TFormControl*>(panels.FormControl);
    const CToolOptionControl* box = form ? form->Option("CheckBoxTextAA") : nullptr;
    return box ? box->Value() != 0 : true;
}

void CToolsOptionPages::SetPathMode(int mode) {
    // The mode is set before the caption is refreshed, since the caption's default text is that of
    // the current mode.
    m_form.Tool().SetMode(mode);
    UpdateChildCaption();
}

void CToolsOptionPages::UpdateChildCaption() {
    kiln::CDocument* child = m_form.Host().DocHost().active.AC();
    // Without an active document there is no caption to refresh, but the mode set by SetPathMode
    // still stands.
    if (!child) return;
    child->Run(&kiln::CMangaEvent::SetCaptionDefault);
    child->UpdateCaption();
}

void CToolsOptionPages::ButtonLayerDoneClick() {
    m_form.Host().DocHost().active.EndFloatingLayerMove();
    // The commit changes the pending flags that the button depends on, so they are read again at
    // once instead of leaving the button lit.
    m_form.EnableDisable();
}

void CToolsOptionPages::UpdateDivControl() {
    // A ticked box means the preferences' gaps are used, so the page's own gaps are enabled only
    // at value 0. The labels are switched along with their fields.
    const bool own = m_form.Option("CheckBoxEnvDiv")->Value() == 0;
    m_form.EnableControls({"LabelDivWidth", "UpDownDivWidth", "ComboBoxDivWidthUnit", "LabelDivHeight",
                           "UpDownDivHeight", "ComboBoxDivHeightUnit"},
                          own);
}

void CToolsOptionPages::EnableDisable() {
    // The button's state matters only on the move page, so it is left alone for other tools.
    if (!m_form.Tool().IsMove()) return;
    const kiln::CDocument* child = m_form.Host().DocHost().active.AC();
    // A pending turn alone is committed by the transform's own buttons.
    const kiln::CMangaEventMouse* mouse = child ? &child->Mouse() : nullptr;
    // With no active document the pointer is null and the button goes off. Otherwise one pending
    // move, of a layer or of a part, is enough to turn it on.
    m_layerDone->setEnabled(mouse && (mouse->layerMovePending || mouse->partMovePending));
}
