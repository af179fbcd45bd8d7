/*
 * Runs the modal text style dialog around m_form, which holds the settings while the widgets only
 * show and edit them. ShowControls copies the form into the widgets and ReadControls copies them
 * back; m_showing marks the first direction, so that signals fired by the copying are not taken
 * for the artist's edits. An edit goes through Changed, which reads the widgets first and then
 * either previews at once through UpdateChild or notes the time through RecordChange. While Exec
 * runs, the timer turns a noted change into a preview once it is due. The face list must be filled
 * before ShowControls can select a face.
 */
#include "app/layerpanels/form_object_text.h"

#include "app/document/document.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/toolpanels/panel_host.h"
#include "app/widgets/arrow_stepper.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/colour_chooser_word.h"
#include "app/widgets/dialog_kit.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/tick.h"
#include "core/control/main_config.h"
#include "core/control/wait_cursor.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/panelviews/panel_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using kiln::InterfaceCaption;

QLabel* PlaceLabelInRect(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    return Placed(new QLabel(text, parent), name, place);
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    return Placed(new QCheckBox(text, parent), name, place);
}

// The list only offers values, since the artist may type others. The completer goes because it
// would finish typed digits into a listed entry, and NoInsert keeps Enter from adding the typed
// text to the list. setCompleter has to follow setEditable, which creates the line edit it works
// on.
QComboBox* EditableCombo(QWidget* parent, const char* name, const QRect& place,
                         std::initializer_list<const char*> items) {
    auto* combo = Placed(new QComboBox(parent), name, place);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : items) combo->addItem(QString::fromLatin1(item));
    return combo;
}

// The memo's lines as the text keeps them: none for an empty memo, no empty line after a
// final line break.
std::vector<std::wstring> MemoLines(const QString& text) {
    std::vector<std::wstring> lines;
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdWString());
    // split gives one empty piece after a final break: "a\n" becomes "a" and "", and the last is
    // dropped. Only one goes, so "a\n\n" keeps "a" and "". The size test keeps the sole line of a
    // text that has no break.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

// A swatch: the colour framed twice in red.
void DrawSwatch(kiln::CImage32& swatch, kiln::TBpp32 colour) {
    swatch.Fill(colour);
    const kiln::TBpp32 red = kiln::Bpp32(0xFFFF0000);
    // At 24 by 24 the outer frame runs from 0 to 23 and the inner one from 1 to 22. The max calls
    // keep each far corner beyond its near one on a tiny swatch.
    kiln::DrawFrameEdges(&swatch, 0, 0, std::max(swatch.width - 1, 1), std::max(swatch.height - 1, 1), red);
    kiln::DrawFrameEdges(&swatch, 1, 1, 1 + std::max(swatch.width - 3, 1), 1 + std::max(swatch.height - 3, 1),
                         red);
}

} // namespace

// The order matters: the widgets exist before Connect uses them, and the swatches have their size
// before ShowControls draws into them.
TFormObjectText::TFormObjectText(kiln::CPanelHost& host, const kiln::CFontList& fonts, QWidget* parent)
    : QDialog(parent), m_host(host), m_fonts(fonts), m_form(fonts), m_clock([] { return kiln::NTick(); }) {
    setObjectName(QStringLiteral("FormObjectText"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("テキスト"));
    BuildControls();
    Connect();
    // Its callers title it at every use, so the captions go on at once, not at the first showing.
    kiln::Translate(*this, kiln::ObjectTextDialogCaptions());
    // Taken after Translate, so the title that Exec puts back is the translated one.
    m_defaultTitle = windowTitle();
    // These are the starting size handed to LoadConfig, which gets their addresses and may replace
    // them; SaveConfig hands over the width and height in turn.
    int w = 523, h = 316;
    m_form.LoadConfig(m_host.DocHost().window.Config().config, &w, &h);
    resize(w, h);
    ShowControls();
}

void TFormObjectText::BuildControls() {
    Panel = Named(new QWidget(this), "Panel");
    // The children sit at fixed coordinates and the lowest, the buttons, end at 91 + 25 = 116, so
    // a row added below them needs a greater height here.
    Panel->setFixedHeight(125);
    QWidget* p = Panel;
    LabelFont = PlaceLabelInRect(p, "LabelFont", QStringLiteral("フォント名"), QRect(8, 11, 60, 17));
    ComboBoxFont = Placed(new QComboBox(p), "ComboBoxFont", QRect(70, 8, 190, 22));
    ComboBoxFont->setMaxVisibleItems(25);
    UpDownFont = new CArrowStepper(p, "UpDownFont");
    UpDownFont->setGeometry(262, 8, 16, 22);
    SpeedButton = Placed(new QToolButton(p), "SpeedButton", QRect(280, 8, 24, 22));
    SpeedButton->setText(QStringLiteral(">>"));
    LabelSize = PlaceLabelInRect(p, "LabelSize", QStringLiteral("サイズ"), QRect(312, 11, 36, 17));
    ComboBoxSize = EditableCombo(
        p, "ComboBoxSize", QRect(350, 8, 60, 22),
        {"3", "6", "8", "9", "10", "11", "12", "14", "18", "24", "30", "36", "48", "60", "72", "100"});
    ComboBoxSize->setMaxVisibleItems(20);
    UpDownSize = new CArrowStepper(p, "UpDownSize");
    UpDownSize->setGeometry(412, 8, 16, 22);
    LabelUnit = PlaceLabelInRect(p, "LabelUnit", QStringLiteral("単位"), QRect(432, 11, 30, 17));
    ComboBoxUnit = Placed(new QComboBox(p), "ComboBoxUnit", QRect(462, 8, 55, 22));
    // The row is the form's unitIndex, 0 for pt and 1 for pixel, so the order must stay.
    // ComboBoxAlign's rows serve as alignIndex in the same way.
    ComboBoxUnit->addItems({QStringLiteral("pt"), QStringLiteral("pixel")});

    CheckBoxBold = Check(p, "CheckBoxBold", QStringLiteral("太字"), QRect(8, 36, 70, 20));
    CheckBoxItalic = Check(p, "CheckBoxItalic", QStringLiteral("イタリック"), QRect(80, 36, 80, 20));
    CheckBoxUnder = Check(p, "CheckBoxUnder", QStringLiteral("下線"), QRect(162, 36, 86, 20));
    CheckBoxStrike = Check(p, "CheckBoxStrike", QStringLiteral("打ち消し"), QRect(250, 36, 86, 20));
    CheckBoxAA = Check(p, "CheckBoxAA", QStringLiteral("Anti-aliasing"), QRect(338, 36, 100, 20));
    CheckBoxColumn = Check(p, "CheckBoxColumn", QStringLiteral("縦書き"), QRect(440, 36, 80, 20));

    LabelColor = PlaceLabelInRect(p, "LabelColor", QStringLiteral("文字色"), QRect(8, 65, 50, 17));
    PaintBoxColor = new CImagePaintBox(p, "PaintBoxColor", m_colorSwatch);
    PaintBoxColor->setGeometry(60, 62, 24, 24);
    PaintBoxColor->setCursor(Qt::PointingHandCursor);
    CheckBoxEdge = Check(p, "CheckBoxEdge", QStringLiteral("ふち取り"), QRect(94, 64, 100, 20));
    LabelCharMargin = PlaceLabelInRect(p, "LabelCharMargin", QStringLiteral("字間"), QRect(200, 65, 52, 17));
    ComboBoxCharMargin =
        EditableCombo(p, "ComboBoxCharMargin", QRect(254, 62, 50, 22), {"0", "1", "2", "3", "4", "5"});
    UpDownCM = new CArrowStepper(p, "UpDownCM");
    UpDownCM->setGeometry(306, 62, 16, 22);
    LabelLineMargin = PlaceLabelInRect(p, "LabelLineMargin", QStringLiteral("行間"), QRect(330, 65, 56, 17));
    ComboBoxLineMargin = EditableCombo(p, "ComboBoxLineMargin", QRect(388, 62, 50, 22),
                                       {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    UpDownLM = new CArrowStepper(p, "UpDownLM");
    UpDownLM->setGeometry(440, 62, 16, 22);

    LabelAlign = PlaceLabelInRect(p, "LabelAlign", QStringLiteral("文字揃え"), QRect(8, 95, 60, 17));
    ComboBoxAlign = Placed(new QComboBox(p), "ComboBoxAlign", QRect(70, 92, 100, 22));
    for (int id : {0, 1, 2}) ComboBoxAlign->addItem(NStr(id));
    LabelRot = PlaceLabelInRect(p, "LabelRot", QStringLiteral("回転"), QRect(176, 95, 30, 17));
    EditRot = Placed(new TClampingSpinBox(p), "EditRot", QRect(206, 92, 50, 22));
    EditRot->setRange(-180, 180);
    LabelDeg = PlaceLabelInRect(p, "LabelDeg", QStringLiteral("度"), QRect(258, 95, 26, 17));
    CheckBoxPreview = Check(p, "CheckBoxPreview", QStringLiteral("プレビュー"), QRect(286, 94, 72, 20));
    // The Tab key passes over this box; it takes the focus by a click only.
    CheckBoxPreview->setFocusPolicy(Qt::ClickFocus);
    BitBtnOk = kiln::PlaceButton(p, "BitBtnOk", QStringLiteral("OK"), QRect(360, 91, 76, 25));
    BitBtnOk->setDefault(true);
    BitBtnCancel = kiln::PlaceButton(p, "BitBtnCancel", QStringLiteral("キャンセル"), QRect(440, 91, 76, 25));

    PanelEdge = Named(new QWidget(this), "PanelEdge");
    PanelEdge->setFixedHeight(32);
    // The layout gives a hidden row no height, so the memo has that space until the edge is
    // switched on.
    PanelEdge->hide();
    LabelEdgeColor =
        PlaceLabelInRect(PanelEdge, "LabelEdgeColor", QStringLiteral("ふち色"), QRect(8, 8, 76, 17));
    PaintBoxEdge = new CImagePaintBox(PanelEdge, "PaintBoxEdge", m_edgeSwatch);
    PaintBoxEdge->setGeometry(86, 4, 24, 24);
    PaintBoxEdge->setCursor(Qt::PointingHandCursor);
    LabelEdgeWidth =
        PlaceLabelInRect(PanelEdge, "LabelEdgeWidth", QStringLiteral("ふち幅"), QRect(124, 8, 80, 17));
    EditEdge = Placed(new TClampingSpinBox(PanelEdge), "EditEdge", QRect(206, 5, 50, 22));
    // The width starts at 1 because having no edge is CheckBoxEdge's business, not a width of 0.
    EditEdge->setRange(1, 64);
    LabelEdgeUnit =
        PlaceLabelInRect(PanelEdge, "LabelEdgeUnit", QStringLiteral("pixel"), QRect(258, 8, 40, 17));

    Memo = Named(new QPlainTextEdit(this), "Memo");
    // A line in the memo is a line of the text, so a wrapped one would look like a break the
    // artist never typed.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont memoFont(QStringLiteral("Tahoma"));
    memoFont.setPixelSize(21);
    Memo->setFont(memoFont);
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(true);
    Timer = Named(new QTimer(this), "Timer");
    Timer->setInterval(100);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel);
    column->addWidget(PanelEdge);
    // Only the memo stretches; the two panels above have fixed heights, so a taller dialog gives
    // its extra room to the text.
    column->addWidget(Memo, 1);
    column->addWidget(StatusBar);
    m_colorSwatch.Resize(24, 24);
    m_edgeSwatch.Resize(24, 24);
}

// The form is up to date before then runs, so the handlers can work from m_form alone. While
// ShowControls is filling the widgets nothing is read, as half of them would still hold old values
// and would overwrite the form.
void TFormObjectText::Changed(const std::function<void()>& then) {
    if (m_showing) return;
    ReadControls();
    then();
}

// On/off styles, alignment and the unit preview at once, being single clicks. Size, spacings,
// memo, edge width and rotation change in quick runs, so they only record the time and leave the
// preview to the timer.
void TFormObjectText::Connect() {
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer, &QTimer::timeout, this, &TFormObjectText::TimerTimer);
    const auto previewNow = [this] { Changed([this] { UpdateChild(); }); };
    for (QCheckBox* box :
         {CheckBoxBold, CheckBoxItalic, CheckBoxUnder, CheckBoxStrike, CheckBoxColumn, CheckBoxEdge})
        connect(box, &QCheckBox::toggled, this, previewNow);
    // The controls are read even while the dialog is hidden; only the preview is left out then.
    const auto previewIfShown = [this] {
        Changed([this] {
            if (isVisible()) UpdateChild();
        });
    };
    // activated fires for the artist's choice only, not for setCurrentIndex, while toggled and
    // valueChanged also fire for changes made by code and so depend on m_showing.
    connect(ComboBoxAlign, &QComboBox::activated, this, previewIfShown);
    connect(CheckBoxAA, &QCheckBox::toggled, this, previewIfShown);
    // Switching the preview off only stores the new state; nothing is drawn for it.
    connect(CheckBoxPreview, &QCheckBox::toggled, this, [this](bool on) {
        Changed([this, on] {
            if (on) UpdateChild();
        });
    });
    connect(ComboBoxUnit, &QComboBox::activated, this, [this] {
        Changed([this] {
            UpdateMemoStyle();
            UpdateChild();
        });
    });
    connect(ComboBoxSize, &QComboBox::activated, this, [this] {
        Changed([this] {
            UpdateMemoStyle();
            RecordChange();
        });
    });
    const auto record = [this] { Changed([this] { RecordChange(); }); };
    for (QComboBox* combo : {ComboBoxCharMargin, ComboBoxLineMargin})
        connect(combo, &QComboBox::activated, this, record);
    connect(Memo, &QPlainTextEdit::textChanged, this, record);
    connect(EditEdge, &QSpinBox::valueChanged, this, record);
    connect(EditRot, &QSpinBox::valueChanged, this, record);
    // A size or spacing the artist types or pastes counts as one chosen from the list.
    for (QComboBox* combo : {ComboBoxSize, ComboBoxCharMargin, ComboBoxLineMargin})
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo] {
            Changed([this, combo] {
                if (combo == ComboBoxSize) UpdateMemoStyle();
                RecordChange();
            });
        });
    Memo->installEventFilter(this);
    EditRot->installEventFilter(this);

    const auto step = [this](QComboBox* combo, bool size) {
        return [this, combo, size](bool up) {
            std::wstring text = combo->currentText().toStdWString();
            const bool moved = size ? kiln::CObjectTextForm::StepSize(text, up)
                                    : kiln::CObjectTextForm::StepSpacing(text, up);
            if (!moved) return;
            // setEditText does not fire textEdited or activated, so the step has to report the
            // change itself through Changed.
            combo->setEditText(Wide(text));
            Changed([this] {
                UpdateMemoStyle();
                RecordChange();
            });
        };
    };
    UpDownSize->OnStep = step(ComboBoxSize, true);
    UpDownCM->OnStep = step(ComboBoxCharMargin, false);
    UpDownLM->OnStep = step(ComboBoxLineMargin, false);
    connect(ComboBoxFont, &QComboBox::activated, this, [this](int index) {
        if (m_showing) return;
        ReadControls();
        m_form.SelectFont(index);
        AfterFontSelect();
    });
    // Up goes towards the start of the list. At either end the step does nothing; with no face
    // selected the index is -1, so down picks row 0 and up, giving -2, is refused.
    UpDownFont->OnStep = [this](bool up) {
        const int index = ComboBoxFont->currentIndex() + (up ? -1 : 1);
        if (index < 0 || index >= ComboBoxFont->count()) return;
        // Reading comes before SelectFont because the combo still shows the old face: the other
        // way round, ReadControls would put the old index back over the new one.
        ReadControls();
        m_form.SelectFont(index);
        AfterFontSelect();
    };
    PaintBoxColor->OnMouseDown = [this](int, int) { PickColour(false); };
    PaintBoxEdge->OnMouseDown = [this](int, int) { PickColour(true); };
    connect(SpeedButton, &QToolButton::clicked, this, &TFormObjectText::SpeedButtonClick);
}

void TFormObjectText::UpdateFontList() {
    m_form.UpdateFontList();
    FillFontCombo();
    ShowControls();
}

// Adding the first item to an empty combo makes it current, so row 0 is selected afterwards
// whatever the form holds. Both callers therefore go on to ShowControls, which selects the form's
// face.
void TFormObjectText::FillFontCombo() {
    if (m_fontsListed) return;
    m_fontsListed = true;
    const bool showing = std::exchange(m_showing, true);
    for (int i = 0; i < m_fonts.FontNum(); ++i) ComboBoxFont->addItem(Wide(m_fonts.FontName(i)));
    m_showing = showing;
}

void TFormObjectText::ShowControls() {
    // The earlier value is put back at the end instead of false, so a call made inside another
    // guarded stretch does not lift that guard early.
    const bool showing = std::exchange(m_showing, true);
    const kiln::TObjectTextControls& c = m_form.controls;
    // An index beyond the list, as when the list is not filled yet, shows no face. A ReadControls
    // after that would store -1 in the form, which is why Exec fills the list first.
    ComboBoxFont->setCurrentIndex(c.fontIndex < ComboBoxFont->count() ? c.fontIndex : -1);
    ComboBoxSize->setEditText(Wide(c.size));
    ComboBoxUnit->setCurrentIndex(c.unitIndex);
    CheckBoxBold->setChecked(c.bold);
    CheckBoxItalic->setChecked(c.italic);
    CheckBoxUnder->setChecked(c.under);
    CheckBoxStrike->setChecked(c.strike);
    CheckBoxAA->setChecked(c.aa);
    CheckBoxColumn->setChecked(c.column);
    CheckBoxEdge->setChecked(c.edge);
    ComboBoxCharMargin->setEditText(Wide(c.charMargin));
    ComboBoxLineMargin->setEditText(Wide(c.lineMargin));
    ComboBoxAlign->setCurrentIndex(c.alignIndex);
    EditRot->setValue(c.rotation);
    EditEdge->setValue(c.edgeWidth);
    CheckBoxPreview->setChecked(c.preview);
    CheckBoxPreview->setEnabled(c.previewEnabled);
    Memo->setVisible(c.memoVisible);
    QStringList lines;
    for (const std::wstring& line : c.memo) lines << Wide(line);
    // setPlainText would move the cursor to the start and drop the undo history, so it runs only
    // when the lines differ. A memo showing "a\n" already matches the single line "a" and is left
    // alone.
    if (MemoLines(Memo->toPlainText()) != c.memo) Memo->setPlainText(lines.join(QLatin1Char('\n')));
    PanelEdge->setVisible(c.edge);
    BitBtnOk->setEnabled(m_form.OkEnabled());
    UpdateView();
    m_showing = showing;
}

// The two colours are missing here because no widget holds them: PickColour writes them straight
// into the form, and reading the rest does not disturb them.
void TFormObjectText::ReadControls() {
    kiln::TObjectTextControls& c = m_form.controls;
    c.fontIndex = ComboBoxFont->currentIndex();
    c.size = ComboBoxSize->currentText().toStdWString();
    // A combo with nothing selected gives -1, which becomes the first row for unit and alignment.
    // The face index is passed on as it is, so -1 there means no face.
    c.unitIndex = std::max(ComboBoxUnit->currentIndex(), 0);
    c.bold = CheckBoxBold->isChecked();
    c.italic = CheckBoxItalic->isChecked();
    c.under = CheckBoxUnder->isChecked();
    c.strike = CheckBoxStrike->isChecked();
    c.aa = CheckBoxAA->isChecked();
    c.column = CheckBoxColumn->isChecked();
    c.edge = CheckBoxEdge->isChecked();
    c.charMargin = ComboBoxCharMargin->currentText().toStdWString();
    c.lineMargin = ComboBoxLineMargin->currentText().toStdWString();
    c.alignIndex = std::max(ComboBoxAlign->currentIndex(), 0);
    c.rotation = EditRot->value();
    c.edgeWidth = EditEdge->value();
    c.preview = CheckBoxPreview->isChecked();
    c.memo = MemoLines(Memo->toPlainText());
}

bool TFormObjectText::ConfirmMissingFace(const std::wstring& message) {
    return kiln::ShowDialog(message, kiln::DT_Warning, kiln::DB_OKCancel) == kiln::DA_OK;
}

void TFormObjectText::SetCaption(const std::wstring& caption) {
    setWindowTitle(Wide(caption));
}

// Blocks until the dialog closes and returns true for OK only. The controls are read back after
// Cancel too, so a caller that gets false still finds the last edits in the form.
bool TFormObjectText::Exec() {
    FillFontCombo();
    ShowControls();
    SpeedButton->setEnabled(
        kiln::CObjectTextForm::EnabledRecentFont(m_host.DocHost().window.Config().RecentFont));
    Timer->start();
    const bool ok = exec() == QDialog::Accepted;
    Timer->stop();
    // A caption set by SetCaption lasts for one run, so the next caller that sets none gets the
    // default title.
    setWindowTitle(m_defaultTitle);
    ReadControls();
    return ok;
}

void TFormObjectText::TimerTimer() {
    if (!isVisible()) return;
    // A child of a hidden dialog counts as hidden itself, so this comparison means something only
    // after the isVisible test above.
    if (PanelEdge->isVisible() != CheckBoxEdge->isChecked()) PanelEdge->setVisible(CheckBoxEdge->isChecked());
    ReadControls();
    const bool ok = m_form.OkEnabled();
    // OK is settled before the preview, since UpdateChild does nothing while the button is
    // disabled.
    if (BitBtnOk->isEnabled() != ok) BitBtnOk->setEnabled(ok);
    if (m_form.PreviewDue(m_clock())) UpdateChild();
}

void TFormObjectText::RecordChange() {
    m_form.RecordChange(m_clock());
}

// Needs an open document, an enabled OK and a layer: the form's target if one is set, otherwise
// the page's active layer. A result of 0 from Preview ends it there; any other refreshes the
// document window, and 2 the object panel as well.
void TFormObjectText::UpdateChild() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child || !BitBtnOk->isEnabled()) return;
    kiln::CMangaLayer* layer = m_form.target ? m_form.target : child->Page().ActiveLayer();
    if (!layer) return;
    int what = 0;
    {
        const kiln::CWaitCursor wait;
        what = m_form.Preview(*layer);
    }
    if (what == 0) return;
    child->FormResize();
    if (kiln::CObjectPanel* objects = m_host.Panels().FormObject; objects && what == 2) objects->FormResize();
}

void TFormObjectText::UpdateMemoStyle() {
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    // Without a document the size is judged at 300 dpi.
    const int dpi = child ? child->Page().Dpi() : 300;
    StatusBar->showMessage(
        m_form.SizeTooLarge(dpi)
            ? InterfaceCaption({L"最大文字サイズ(512px) を越えています",
                                L"Exceeds the maximum character size (512px)", L"超过最大字符大小 (512px)"})
            : QString());
    // Only the family follows the chosen face. The memo keeps its 21 pixel letters whatever size
    // the text has, so it stays readable at 3 pt and at 100.
    QFont font = Memo->font();
    font.setFamily(Wide(m_form.FontText()));
    Memo->setFont(font);
}

void TFormObjectText::AfterFontSelect() {
    {
        // The combo must show the new face before the column box changes, because that box's
        // toggle runs ReadControls, which would otherwise read the old face back into the form.
        const bool showing = std::exchange(m_showing, true);
        ComboBoxFont->setCurrentIndex(m_form.controls.fontIndex);
        m_showing = showing;
    }
    // The face may have turned column writing on or off; that box previews at once.
    CheckBoxColumn->setChecked(m_form.controls.column);
    UpdateMemoStyle();
    RecordChange();
}

// colour refers into the form and is written only when the chooser is confirmed. The other
// controls are read before the preview, so that text typed a moment ago is in it too.
void TFormObjectText::PickColour(bool edge) {
    kiln::TBpp32& colour = edge ? m_form.controls.edgeColor : m_form.controls.textColor;
    uint32_t chosen = kiln::ChooserWord(colour);
    if (kiln::ColorDialog(kiln::kFullColourChooser, &chosen)) {
        colour = kiln::FromChooserWord(chosen);
        ReadControls();
        UpdateChild();
    }
    UpdateView();
}

void TFormObjectText::UpdateView() {
    DrawSwatch(m_colorSwatch, m_form.controls.textColor);
    DrawSwatch(m_edgeSwatch, m_form.controls.edgeColor);
    PaintBoxColor->update();
    PaintBoxEdge->update();
}

void TFormObjectText::SpeedButtonClick() {
    ReadControls();
    QMenu menu(this);
    const kiln::TRecentFonts& recent = m_host.DocHost().window.Config().RecentFont;
    const auto items = m_form.RecentMenu(recent);
    // Hidden entries are added as well, so i stays the position in the recent list that
    // SelectRecentFont is given.
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* item = menu.addAction(Wide(items[i].caption));
        item->setObjectName(QStringLiteral("RecentFontItem%1").arg(i));
        item->setVisible(items[i].visible);
        item->setEnabled(items[i].enabled);
        connect(item, &QAction::triggered, this, [this, i] {
            if (m_form.SelectRecentFont(m_host.DocHost().window.Config().RecentFont, int(i)))
                AfterFontSelect();
        });
    }
    menu.exec(QCursor::pos());
}

void TFormObjectText::SaveConfig() {
    m_form.SaveConfig(m_host.DocHost().window.Config().config, width(), height());
}

bool TFormObjectText::eventFilter(QObject* watched, QEvent* event) {
    // Keys in the memo, and keys let go in the rotation box, hold a pending preview back.
    const QEvent::Type type = event->type();
    if (!m_showing && ((watched == Memo && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) ||
                       (watched == EditRot && type == QEvent::KeyRelease)))
        m_form.Touch(m_clock());
    // The event is passed on, so the key still reaches the memo or the rotation box.
    return QDialog::eventFilter(watched, event);
}

void TFormObjectText::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    // The warning stays when the size shown is already too large.
    StatusBar->clearMessage();
    UpdateMemoStyle();
    // The form can hide the memo through memoVisible, and then the focus stays where Qt put it.
    if (Memo->isVisible() && Memo->isEnabled()) Memo->setFocus();
}

void TFormObjectText::closeEvent(QCloseEvent* event) {
    // Exec stops the timer too; stopping a stopped QTimer does nothing, so both may run.
    Timer->stop();
    QDialog::closeEvent(event);
}
