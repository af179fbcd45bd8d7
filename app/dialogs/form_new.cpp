/*
 * Puts a new-document model on screen and feeds the user's input back into it. Slots pass an edit
 * to m_model and then, as a rule, call ShowModel, which writes the model's state into the
 * controls, so the rules stay in the model and the controls hold no state of their own that
 * counts. ShowModel touches widgets of both tabs and the profile row, so it may run only once they
 * all exist. A request goes through AskNewDocument, whose exec() triggers showEvent before the
 * user can act.
 */
#include "app/dialogs/form_new.h"

#include "app/dialogs/paper_formats.h"
#include "app/widgets/bitmap_box.h"
#include "app/widgets/named.h"
#include "app/widgets/shown_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"

#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QUrl>

namespace {

using kiln::CNewDocumentModel;

QLabel* NamedLabel(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QLabel(caption, parent), name);
}

QString Q(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// Refills the box only when the count or some text differs, so an unchanged list keeps its current
// item and scroll position. The comparison stops at the first difference.
void ShowItems(QComboBox* box, const std::vector<std::wstring>& items) {
    if (box->count() == int(items.size())) {
        bool same = true;
        for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == Q(items[size_t(i)]);
        if (same) return;
    }
    box->clear();
    for (const std::wstring& item : items) box->addItem(Q(item));
}

// Same rule as for the combo box. Clearing a list also moves its current row, so the caller must
// have the list's signals blocked, or the row slot would run halfway through the refill.
void ShowItems(QListWidget* list, const std::vector<std::wstring>& items) {
    if (list->count() == int(items.size())) {
        bool same = true;
        for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == Q(items[size_t(i)]);
        if (same) return;
    }
    list->clear();
    for (const std::wstring& item : items) list->addItem(Q(item));
}

// The dashes stand in until ShowModel writes the profile label from the model.
QLabel* BoldDashes(const char* name, QWidget* parent) {
    QLabel* label = NamedLabel(name, QStringLiteral("-----"), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The model gets the first character of the default locale's decimal separator, such as a comma
// under a German locale. The config is kept by reference and used again in SaveConfig, so it must
// outlive the dialog. Both bitmaps are members and thus exist before the body hands their
// addresses to the bitmap boxes.
TFormNew::TFormNew(const kiln::CColorProfiles& profiles, const std::filesystem::path& templateFolder,
                   kiln::CConfigFile& config, std::filesystem::path stylePath, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormNew"), QStringLiteral("新規作成"), parent),
      m_model(profiles, templateFolder, QLocale().decimalPoint().at(0).unicode()), m_config(config),
      m_stylePath(std::move(stylePath)), m_templateFolder(templateFolder),
      m_preview(CNewDocumentModel::kPreviewWidth, CNewDocumentModel::kPreviewHeight),
      m_swatch(CNewDocumentModel::kSwatchWidth, CNewDocumentModel::kSwatchHeight) {
    // Must exist before the two build calls, which use it as the parent of their pages.
    PageControl = Named(new QTabWidget(this), "PageControl");
    TabSheetSize = Named(BuildSizeTab(), "TabSheetSize");
    TabSheetTemplate = Named(BuildTemplateTab(), "TabSheetTemplate");
    PageControl->addTab(TabSheetSize, QStringLiteral("サイズ"));
    PageControl->addTab(TabSheetTemplate, QStringLiteral("テンプレート"));

    GroupBoxRGB = Named(new QGroupBox(QStringLiteral("RGBプロファイル"), this), "GroupBoxRGB");
    LabelProfileRGB = BoldDashes("LabelProfileRGB", GroupBoxRGB);
    ComboBoxProfileRGB = Named(new QComboBox(GroupBoxRGB), "ComboBoxProfileRGB");
    ComboBoxProfileRGB->setMaxVisibleItems(30);
    GroupBoxCMYK = Named(new QGroupBox(QStringLiteral("CMYKプロファイル"), this), "GroupBoxCMYK");
    LabelProfileCMYK = BoldDashes("LabelProfileCMYK", GroupBoxCMYK);
    ComboBoxProfileCMYK = Named(new QComboBox(GroupBoxCMYK), "ComboBoxProfileCMYK");
    for (auto [group, label, box] : {std::tuple{GroupBoxRGB, LabelProfileRGB, ComboBoxProfileRGB},
                                     std::tuple{GroupBoxCMYK, LabelProfileCMYK, ComboBoxProfileCMYK}}) {
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(label);
        inner->addWidget(box);
    }
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    auto* profilesRow = new QHBoxLayout;
    profilesRow->addWidget(GroupBoxRGB, 1);
    profilesRow->addWidget(GroupBoxCMYK, 1);
    layout->addLayout(profilesRow);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // Connected only now because adding the first tab already emits currentChanged; the slot would
    // call ShowModel while the profile controls and the status bar were still uninitialised
    // pointers.
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormNew::PageControlChange);
    connect(ComboBoxProfileRGB, &QComboBox::activated, this, &TFormNew::ComboBoxProfileRGBSelect);
    connect(ComboBoxProfileCMYK, &QComboBox::activated, this, &TFormNew::ComboBoxProfileCMYKSelect);

    // The model is filled before the first ShowModel, so the controls start from the stored
    // settings.
    m_model.FormCreate(m_config, m_stylePath);
    ShowModel();
}

// Creates the size page, lays it out in three columns (fields, preview, recent styles) and
// connects it. Item positions in the combo boxes are handed to the model as plain indexes, so
// their order is part of the contract with it.
QWidget* TFormNew::BuildSizeTab() {
    auto* tab = new QWidget(PageControl);
    EditWidth = Named(new QLineEdit(tab), "EditWidth");
    EditHeight = Named(new QLineEdit(tab), "EditHeight");
    ComboBoxX = Named(new QComboBox(tab), "ComboBoxX");
    ComboBoxY = Named(new QComboBox(tab), "ComboBoxY");
    for (QComboBox* units : {ComboBoxX, ComboBoxY})
        units->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    ComboBoxType = Named(new QComboBox(tab), "ComboBoxType");
    ComboBoxType->setMaxVisibleItems(25);
    // The item position is the paper format's index, both for PaperFormatName here and for
    // SelectFormat later, so the box must not be sorted or given extra items in front.
    for (int i = 0; i < kiln::kPaperFormatCount; ++i) ComboBoxType->addItem(Q(kiln::PaperFormatName(i)));
    ComboBoxDpi = Named(new QComboBox(tab), "ComboBoxDpi");
    ComboBoxDpi->setEditable(true);
    // Without this, typing "3" could be completed to a listed value such as "350", and the user
    // would have to fight the completion to enter another number.
    ComboBoxDpi->setCompleter(nullptr);
    // Enter in the field must not add the typed number to the fixed list.
    ComboBoxDpi->setInsertPolicy(QComboBox::NoInsert);
    for (const char* dpi : {"1200", "720", "600", "350", "300", "150", "96"})
        ComboBoxDpi->addItem(QLatin1String(dpi));
    ComboBoxLayer = Named(new QComboBox(tab), "ComboBoxLayer");
    // Layer captions are the messages with ids from 0 up to kLayerItems - 1, so the id equals the
    // layer index stored in the model.
    for (int id = 0; id < CNewDocumentModel::kLayerItems; ++id) ComboBoxLayer->addItem(NStr(id));
    ComboBoxAlpha = Named(new QComboBox(tab), "ComboBoxAlpha");
    ComboBoxAlpha->addItems({NStr(4), NStr(5)});
    PaintBoxColor = new CBitmapBox("PaintBoxColor", &m_swatch, CNewDocumentModel::kSwatchWidth,
                                   CNewDocumentModel::kSwatchHeight, tab);
    PaintBoxColor->setToolTip(QStringLiteral("クリックで色指定"));
    PaintBoxPreview = new CBitmapBox("PaintBoxPreview", &m_preview, CNewDocumentModel::kPreviewWidth,
                                     CNewDocumentModel::kPreviewHeight, tab);
    ListBoxStyle = Named(new QListWidget(tab), "ListBoxStyle");
    // Lets eventFilter turn the Delete key in this list into a click on the delete button.
    ListBoxStyle->installEventFilter(this);
    ButtonDelete = Named(new QPushButton(QStringLiteral("スタイルの削除"), tab), "ButtonDelete");

    auto* fields = new QGridLayout;
    fields->addWidget(NamedLabel("LabelWidth", QStringLiteral("幅"), tab), 0, 0);
    fields->addWidget(EditWidth, 0, 1);
    fields->addWidget(ComboBoxX, 0, 2);
    fields->addWidget(NamedLabel("LabelHeight", QStringLiteral("高さ"), tab), 1, 0);
    fields->addWidget(EditHeight, 1, 1);
    fields->addWidget(ComboBoxY, 1, 2);
    fields->addWidget(NamedLabel("LabelType", QStringLiteral("規格"), tab), 2, 0);
    fields->addWidget(ComboBoxType, 2, 1, 1, 2);
    fields->addWidget(NamedLabel("LabelReso", QStringLiteral("解像度"), tab), 3, 0);
    fields->addWidget(ComboBoxDpi, 3, 1);
    fields->addWidget(NamedLabel("LabelLayer", QStringLiteral("レイヤー"), tab), 4, 0);
    fields->addWidget(ComboBoxLayer, 4, 1, 1, 2);
    fields->addWidget(NamedLabel("LabelBG", QStringLiteral("背景"), tab), 5, 0);
    fields->addWidget(ComboBoxAlpha, 5, 1);
    fields->addWidget(PaintBoxColor, 5, 2);
    fields->setRowStretch(6, 1);
    auto* preview = new QVBoxLayout;
    preview->addWidget(NamedLabel("LabelPreview", QStringLiteral("プレビュー"), tab));
    preview->addWidget(PaintBoxPreview);
    preview->addStretch(1);
    auto* styles = new QVBoxLayout;
    styles->addWidget(NamedLabel("LabelStyle", QStringLiteral("最近使ったスタイル"), tab));
    styles->addWidget(ListBoxStyle, 1);
    styles->addWidget(ButtonDelete);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(fields);
    layout->addLayout(preview);
    layout->addLayout(styles);

    // textEdited reports the user's changes only, not setText, so ShowModel can write these fields
    // without calling the slots again. For the combo boxes, activated gives the same guarantee.
    connect(EditWidth, &QLineEdit::textEdited, this, &TFormNew::EditWidthKeyUp);
    connect(EditHeight, &QLineEdit::textEdited, this, &TFormNew::EditHeightKeyUp);
    connect(ComboBoxX, &QComboBox::activated, this, &TFormNew::ComboBoxXSelect);
    connect(ComboBoxY, &QComboBox::activated, this, &TFormNew::ComboBoxYSelect);
    connect(ComboBoxType, &QComboBox::activated, this, &TFormNew::ComboBoxTypeSelect);
    connect(ComboBoxDpi, &QComboBox::activated, this, &TFormNew::ComboBoxDpiSelect);
    // lineEdit() exists only because the box was made editable above; before that it returns null.
    connect(ComboBoxDpi->lineEdit(), &QLineEdit::textEdited, this, &TFormNew::ComboBoxDpiKeyUp);
    // Stored without a ShowModel call, since the box already shows the choice.
    connect(ComboBoxLayer, &QComboBox::activated, this, [this](int index) { m_model.layerIndex = index; });
    connect(ComboBoxAlpha, &QComboBox::activated, this, &TFormNew::ComboBoxAlphaChange);
    connect(PaintBoxColor, &CBitmapBox::pressed, this, &TFormNew::PaintBoxColorMouseDown);
    // Covers the arrow keys as well as the mouse. A click on a new row reaches ListBoxStyleClick
    // through this signal and again through itemClicked below, so taking the same style twice in a
    // row must stay harmless.
    connect(ListBoxStyle, &QListWidget::currentRowChanged, this, &TFormNew::ListBoxStyleClick);
    // A click on the selected preset takes it again, after the size was edited since.
    connect(ListBoxStyle, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBoxStyleClick(ListBoxStyle->row(item)); });
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormNew::ButtonDeleteClick);
    return tab;
}

// Creates the template page. Its preview box gets the same m_preview bitmap as the one on the size
// page, so a single DrawPreview serves both.
QWidget* TFormNew::BuildTemplateTab() {
    auto* tab = new QWidget(PageControl);
    ListBoxTemplate = Named(new QListWidget(tab), "ListBoxTemplate");
    ButtonTemplate =
        Named(new QPushButton(QStringLiteral("テンプレートフォルダを開く"), tab), "ButtonTemplate");
    PaintBoxPreview2 = new CBitmapBox("PaintBoxPreview2", &m_preview, CNewDocumentModel::kPreviewWidth,
                                      CNewDocumentModel::kPreviewHeight, tab);
    auto* list = new QVBoxLayout;
    list->addWidget(NamedLabel("LabelTemplateFile", QStringLiteral("テンプレート"), tab));
    list->addWidget(ListBoxTemplate, 1);
    list->addWidget(ButtonTemplate);
    auto* preview = new QVBoxLayout;
    preview->addWidget(NamedLabel("LabelPreview2", QStringLiteral("プレビュー"), tab));
    preview->addWidget(PaintBoxPreview2);
    preview->addStretch(1);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(list, 1);
    layout->addLayout(preview);

    // Follows the current row, so the preview changes with the arrow keys too.
    connect(ListBoxTemplate, &QListWidget::currentRowChanged, this, &TFormNew::ListBoxTemplateClick);
    connect(ListBoxTemplate, &QListWidget::itemDoubleClicked, this, &TFormNew::ListBoxTemplateDblClick);
    connect(ButtonTemplate, &QPushButton::clicked, this, &TFormNew::ButtonTemplateClick);
    return tab;
}

// The model is prepared and shown before exec(), which then runs showEvent for the rest of the
// preparation. Cancel returns a default-constructed request. After OK the model is shown once
// more, so that the controls, which live on until the next showing, match whatever Accept changed.
kiln::TNewDocumentRequest TFormNew::AskNewDocument() {
    m_model.BeforeShow();
    ShowModel();
    if (exec() != QDialog::Accepted) return {};
    kiln::TNewDocumentRequest request = m_model.Accept();
    ShowModel();
    return request;
}

// Shows one warning per failed file, each waiting for OK, before the result is returned. Failures
// and the result are independent: if one profile fails and another loads, the user sees a warning
// and the caller still gets true.
bool TFormNew::ApplyProfile(kiln::CMangaEngineCMS* cms) {
    const kiln::TProfileApply applied = m_model.ApplyProfile(cms);
    for (const std::wstring& failure : applied.failures)
        kiln::ShowDialog(failure, kiln::DT_Warning, kiln::DB_OK);
    return applied.loaded;
}

void TFormNew::SaveConfig() {
    m_model.SaveConfig(m_config, m_stylePath);
}

// Runs inside exec(), after BeforeShow. The wait cursor covers FormActivate alone and is ended
// before the controls are refreshed. The refresh comes before the base class handles the event, so
// the dialog appears with current values.
void TFormNew::showEvent(QShowEvent* event) {
    m_model.FormShow();
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    m_model.FormActivate();
    kiln::EndWaitCursor(cursor);
    ShowModel();
    CFixedDialog::showEvent(event);
    // Focus is set last, so that neither ShowModel nor the base class can take it away again.
    if (m_model.tab == CNewDocumentModel::TabSize) FocusWidth();
}

// The event type is tested before the cast, which is valid for key events only. Returning true
// swallows Delete, so the list itself does not handle it; everything else goes to the base class.
bool TFormNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBoxStyle && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ButtonDeleteClick();
        return true;
    }
    return CFixedDialog::eventFilter(watched, event);
}

// Runs when the user changes tabs; ShowModel's own setCurrentIndex is blocked and does not come
// back here.
void TFormNew::PageControlChange(int tab) {
    m_model.PageControlChange(tab);
    ShowModel();
    if (tab == CNewDocumentModel::TabSize) FocusWidth();
}

// Runs on every edit of the text, including a paste, not just on a key release. The full refresh
// keeps the other fields, the OK button, the status line and the preview in step with the
// half-typed number.
void TFormNew::EditWidthKeyUp(const QString& text) {
    m_model.EditWidthChanged(text.toStdWString());
    ShowModel();
}

void TFormNew::EditHeightKeyUp(const QString& text) {
    m_model.EditHeightChanged(text.toStdWString());
    ShowModel();
}

void TFormNew::ComboBoxXSelect(int unit) {
    m_model.SelectUnitX(unit);
    ShowModel();
}

void TFormNew::ComboBoxYSelect(int unit) {
    m_model.SelectUnitY(unit);
    ShowModel();
}

void TFormNew::ComboBoxTypeSelect(int index) {
    m_model.SelectFormat(index);
    ShowModel();
}

void TFormNew::ComboBoxDpiSelect(int) {
    // Enter in the field selects too, with what was typed rather than an item.
    m_model.DpiChanged(ComboBoxDpi->currentText().toStdWString());
    ShowModel();
}

// Typed text and a chosen item both end in DpiChanged, so the model sees one kind of input: the
// text.
void TFormNew::ComboBoxDpiKeyUp(const QString& text) {
    m_model.DpiChanged(text.toStdWString());
    ShowModel();
}

void TFormNew::ComboBoxAlphaChange(int index) {
    m_model.alphaIndex = index;
    ShowModel();
}

// Orange with r=255, g=128, b=0 is packed as 0x000080FF. Each channel is widened to 32 bits before
// its shift.
void TFormNew::PaintBoxColorMouseDown() {
    const kiln::TBpp32 current = m_model.background;
    // The chooser takes and gives 0x00BBGGRR.
    uint32_t colour = uint32_t(current.r) | uint32_t(current.g) << 8 | uint32_t(current.b) << 16;
    // The pixel is initialised in the order blue, green, red, alpha: 0x000080FF comes back as {0,
    // 128, 255, 255}, always opaque. If the chooser answers false, the background stays as it was.
    if (kiln::ColorDialog(258, &colour))
        m_model.ChooseBackground(
            kiln::TBpp32{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255});
    ShowModel();
}

void TFormNew::ListBoxStyleClick(int row) {
    m_model.SelectStyle(row);
    ShowModel();
}

// Reached from the button and from the Delete key. It passes no row, since the model already knows
// the selected style.
void TFormNew::ButtonDeleteClick() {
    m_model.DeleteStyle();
    ShowModel();
}

void TFormNew::ListBoxTemplateClick(int row) {
    m_model.SelectTemplate(row);
    ShowModel();
}

// The first click of the pair has already selected the row, so the index is current here. With no
// template selected the double click does nothing; otherwise accept() ends the exec() in
// AskNewDocument.
void TFormNew::ListBoxTemplateDblClick() {
    if (m_model.templateIndex >= 0) accept();
}

void TFormNew::ButtonTemplateClick() {
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    // decodeName turns the path's native bytes into a QString, and fromLocalFile builds a file URL
    // in which characters such as "#" stay part of the name.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(m_templateFolder.c_str())));
    kiln::EndWaitCursor(cursor);
}

// The index counts in the model's rgbItems, because ShowModel fills the box from that list in
// order. The CMYK box works the same way with cmykItems.
void TFormNew::ComboBoxProfileRGBSelect(int index) {
    m_model.SelectProfileRGB(index);
    ShowModel();
}

void TFormNew::ComboBoxProfileCMYKSelect(int index) {
    m_model.SelectProfileCMYK(index);
    ShowModel();
}

// Selecting the text lets the first typed digit replace the old width.
void TFormNew::FocusWidth() {
    EditWidth->setFocus();
    EditWidth->selectAll();
}

// Writes the complete model state, not just what changed, so slots need not know which fields
// depend on each other. Lists are filled before their indexes are set, because a refill loses the
// selection.
void TFormNew::ShowModel() {
    // Held until the function returns. Setting a tab or a list row emits the signals that users'
    // actions do, and the slots would change the model and call ShowModel again. The two line
    // edits need no blocker, as textEdited ignores text set by code.
    const QSignalBlocker blocks[] = {QSignalBlocker(PageControl),        QSignalBlocker(ComboBoxX),
                                     QSignalBlocker(ComboBoxY),          QSignalBlocker(ComboBoxType),
                                     QSignalBlocker(ComboBoxDpi),        QSignalBlocker(ComboBoxLayer),
                                     QSignalBlocker(ComboBoxAlpha),      QSignalBlocker(ListBoxStyle),
                                     QSignalBlocker(ListBoxTemplate),    QSignalBlocker(ComboBoxProfileRGB),
                                     QSignalBlocker(ComboBoxProfileCMYK)};
    PageControl->setCurrentIndex(m_model.tab);
    ShowText(EditWidth, m_model.widthEdit.shown);
    ShowText(EditHeight, m_model.heightEdit.shown);
    ComboBoxX->setCurrentIndex(m_model.unitX.index);
    ComboBoxY->setCurrentIndex(m_model.unitY.index);
    ComboBoxType->setCurrentIndex(m_model.formatIndex);
    // Rewriting equal text would send the caret to the end while the user is typing in the middle
    // of the number.
    if (ComboBoxDpi->currentText() != Q(m_model.dpiText)) ComboBoxDpi->setEditText(Q(m_model.dpiText));
    ComboBoxLayer->setCurrentIndex(m_model.layerIndex);
    ComboBoxAlpha->setCurrentIndex(m_model.alphaIndex);

    ShowItems(ListBoxStyle, m_model.styleLines);
    ListBoxStyle->setCurrentRow(m_model.styleIndex);
    ButtonDelete->setEnabled(m_model.deleteEnabled);
    if (ListBoxTemplate->count() != int(m_model.templates.size()))
        ShowItems(ListBoxTemplate, m_model.templates);
    ListBoxTemplate->setCurrentRow(m_model.templateIndex);

    ShowItems(ComboBoxProfileRGB, m_model.rgbItems);
    ShowItems(ComboBoxProfileCMYK, m_model.cmykItems);
    ComboBoxProfileRGB->setCurrentIndex(m_model.rgbIndex);
    ComboBoxProfileCMYK->setCurrentIndex(m_model.cmykIndex);
    LabelProfileRGB->setText(Q(m_model.labelRGB));
    LabelProfileCMYK->setText(Q(m_model.labelCMYK));
    // The element type is spelled out because the pointers are of different widget classes and no
    // common type could be deduced.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{GroupBoxRGB, LabelProfileRGB, ComboBoxProfileRGB, GroupBoxCMYK,
                                         LabelProfileCMYK, ComboBoxProfileCMYK})
        widget->setEnabled(m_model.profilesEnabled);

    BitBtnOk->setEnabled(m_model.OkEnabled());
    StatusBar->showMessage(Q(m_model.StatusText()));
    // The bitmaps are redrawn first; update() merely schedules a repaint, which then shows the new
    // pixels. Both preview boxes need one, as they share m_preview.
    m_model.DrawPreview(&m_preview);
    m_model.DrawSwatch(&m_swatch);
    PaintBoxPreview->update();
    PaintBoxPreview2->update();
    PaintBoxColor->update();
}
