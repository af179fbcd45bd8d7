/*
 * Builds the five-tab preferences dialog and moves settings between its widgets and a TEnvControls
 * record. The constructor has the Build functions create the pages and fill the widget members,
 * and connects signals only afterwards, since the pointers are not set before. Execute is the way
 * in: Load fills the widgets, UpdateControl works out what is greyed, and Store writes back once
 * the user accepts. Between those steps UpdateControl runs again on each change to the thumbnail
 * and backup options, and it also decides whether OK is available.
 */
#include "app/projects/form_env.h"

#include "app/projects/utf8_label.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The controls' texts are the Japanese layout's; the caption table gives the others at the first
// showing.
QCheckBox* Utf8CheckBox(const char* name, const char* text, QWidget* parent) {
    // The caption arrives as a narrow string, so it is decoded as UTF-8 explicitly to keep the
    // Japanese text intact.
    return Named(new QCheckBox(QString::fromUtf8(text), parent), name);
}

QLineEdit* Edit(const char* name, QWidget* parent) {
    return Named(new QLineEdit(parent), name);
}

QComboBox* List(const char* name, QWidget* parent) {
    return Named(new QComboBox(parent), name);
}

QGroupBox* Group(const char* name, const char* text, QWidget* parent) {
    return Named(new QGroupBox(QString::fromUtf8(text), parent), name);
}

// Used twice by position: as the row labels of the group page and as the texts the reset button
// puts back. It needs an entry for every element of EditPalette.
const wchar_t* const kPaletteDefaults[] = {L"--", L"A", L"B", L"C", L"D", L"E"};

} // namespace

TFormEnv::TFormEnv(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormEnv"), QStringLiteral("環境設定"), parent),
      PageControl(Named(new QTabWidget(this), "PageControl")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    StatusBar->setSizeGripEnabled(false);
    // The order of these calls is the order of the tabs.
    PageControl->addTab(BuildSavePage(), QStringLiteral("保存"));
    PageControl->addTab(BuildGroupPage(), QStringLiteral("グループ名"));
    PageControl->addTab(BuildLayerPage(), QStringLiteral("レイヤー"));
    PageControl->addTab(BuildOtherPage(), QStringLiteral("その他"));
    PageControl->addTab(BuildOther2Page(), QStringLiteral("その他2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // clicked and textEdited fire for the user's actions and not for setChecked or setText.
    // Filling the dialog in Load therefore triggers none of this, and Execute has to call
    // UpdateControl itself.
    connect(CheckBoxThumb, &QCheckBox::clicked, this, &TFormEnv::UpdateControl);
    connect(CheckBoxBackup, &QCheckBox::clicked, this, &TFormEnv::UpdateControl);
    connect(EditFolderThumb, &QLineEdit::textEdited, this, &TFormEnv::UpdateControl);
    connect(EditFolderBackup, &QLineEdit::textEdited, this, &TFormEnv::UpdateControl);
    // This box has its own slot because it also explains the choice in the status bar.
    connect(CheckBoxThumbFolder, &QCheckBox::clicked, this, &TFormEnv::CheckBoxThumbFolderClick);
    // Resets the edit boxes alone; the stored names change only if the dialog is then accepted.
    // The names play no part in the greying, so UpdateControl is not needed.
    connect(ButtonLabelInit, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < int(EditPalette.size()); ++i)
            EditPalette[size_t(i)]->setText(Wide(kPaletteDefaults[i]));
    });
}

// The controls are first created as children of the page. Adding them to a group box's layout
// moves them under that box, so the page ends up owning the groups and the groups their controls.
QWidget* TFormEnv::BuildSavePage() {
    auto* page = Named(new QWidget(this), "TabSheetSave");
    CheckBoxThumb = Utf8CheckBox("CheckBoxThumb", "サムネイルを自動保存", page);
    CheckBoxThumbFolder = Utf8CheckBox("CheckBoxThumbFolder", "フォルダを作成", page);
    EditFolderThumb = Edit("EditFolderThumb", page);
    ComboBoxLong = List("ComboBoxLong", page);
    // The four sizes are suggestions and another may be typed. NoInsert keeps typed text out of
    // the list, and Store takes whatever the edit line shows, as text.
    ComboBoxLong->setEditable(true);
    ComboBoxLong->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxLong->addItems(
        {QStringLiteral("1024"), QStringLiteral("512"), QStringLiteral("256"), QStringLiteral("128")});
    CheckBoxBackup = Utf8CheckBox("CheckBoxBackup", "保存時にバックアップを作成", page);
    EditFolderBackup = Edit("EditFolderBackup", page);
    CheckBoxText = Utf8CheckBox("CheckBoxText", "テキストを自動保存", page);
    CheckBoxAutoSave = Utf8CheckBox("CheckBoxAutoSave", "自動保存機能を有効にする", page);

    auto* thumb = Group("GroupBoxThumb", "サムネイルの自動保存 (wqm/wqd の保存時)", page);
    auto* thumbGrid = new QGridLayout(thumb);
    thumbGrid->addWidget(CheckBoxThumb, 0, 0, 1, 3);
    thumbGrid->addWidget(CheckBoxThumbFolder, 1, 0);
    thumbGrid->addWidget(Utf8Label("LabelFolder", "フォルダ名", page), 1, 1);
    thumbGrid->addWidget(EditFolderThumb, 1, 2);
    thumbGrid->addWidget(Utf8Label("LabelLong", "最大幅/高さ", page), 2, 0);
    thumbGrid->addWidget(ComboBoxLong, 2, 1);
    thumbGrid->addWidget(new QLabel(QStringLiteral("pixel"), page), 2, 2);
    auto* backup = Group("GroupBoxBackup", "自動バックアップ (wqm/wqd の保存時)", page);
    auto* backupRows = new QGridLayout(backup);
    backupRows->addWidget(CheckBoxBackup, 0, 0, 1, 2);
    backupRows->addWidget(Utf8Label("LabelFolderBackup", "フォルダ名", page), 1, 0);
    backupRows->addWidget(EditFolderBackup, 1, 1);
    auto* text = Group("GroupBoxText", "テキストの自動保存 (wqm/wqd の保存時)", page);
    (new QVBoxLayout(text))->addWidget(CheckBoxText);
    auto* autoSave = Group("GroupBoxAutoSave", "自動保存", page);
    (new QVBoxLayout(autoSave))->addWidget(CheckBoxAutoSave);
    auto* rows = new QVBoxLayout(page);
    for (QGroupBox* group : {thumb, backup, text, autoSave}) rows->addWidget(group);
    rows->addStretch();
    return page;
}

// The six object names follow the order of kPaletteDefaults, so the box named EditPalette__ stands
// beside the label "--" and EditPaletteA beside "A". The same index picks the entry of groupNames
// in Load and Store.
QWidget* TFormEnv::BuildGroupPage() {
    auto* page = Named(new QWidget(this), "TabSheetGroup");
    auto* fields = new QFormLayout;
    const char* const names[] = {"EditPalette__", "EditPaletteA", "EditPaletteB",
                                 "EditPaletteC",  "EditPaletteD", "EditPaletteE"};
    for (int i = 0; i < int(EditPalette.size()); ++i) {
        EditPalette[size_t(i)] = Edit(names[i], page);
        fields->addRow(Wide(kPaletteDefaults[i]), EditPalette[size_t(i)]);
    }
    ButtonLabelInit = Named(new QPushButton(QStringLiteral("初期化"), page), "ButtonLabelInit");
    auto* rows = new QVBoxLayout(page);
    rows->addWidget(Utf8Label("LabelPalette", "パレット", page));
    // The form layout was made without a parent and gets one here, which also makes the page the
    // owner of its row labels.
    rows->addLayout(fields);
    rows->addWidget(ButtonLabelInit, 0, Qt::AlignRight);
    rows->addStretch();
    return page;
}

QWidget* TFormEnv::BuildLayerPage() {
    auto* page = Named(new QWidget(this), "TabSheetLayer");
    auto* names = Group("GroupBoxLayer", "レイヤー名の候補", page);
    auto* grid = new QGridLayout(names);
    // Fills downwards, seven names to a column pair, with the number on the left and its box on
    // the right. Index 8, for example, is labelled 9 and goes to row 1, columns 2 and 3. The
    // object name is a temporary string that lives until the end of the statement, so Edit must be
    // done with the pointer when it returns.
    for (int i = 0; i < int(EditLayer.size()); ++i) {
        EditLayer[size_t(i)] = Edit(("EditLayer" + std::to_string(i + 1)).c_str(), page);
        grid->addWidget(new QLabel(QString::number(i + 1), page), i % 7, (i / 7) * 2);
        grid->addWidget(EditLayer[size_t(i)], i % 7, (i / 7) * 2 + 1);
    }
    auto* rows = new QVBoxLayout(page);
    rows->addWidget(names);
    rows->addStretch();
    return page;
}

QWidget* TFormEnv::BuildOtherPage() {
    auto* page = Named(new QWidget(this), "TabSheetOther");
    // Both margins share the range 0 to 100, whichever unit is chosen; changing the unit neither
    // converts the value nor alters the limits.
    const auto margin = [page](const char* name) {
        auto* box = Named(new TClampingSpinBox(page), name);
        box->setRange(0, 100);
        return box;
    };
    EditFrameMarginX = margin("EditFrameMarginX");
    EditFrameMarginY = margin("EditFrameMarginY");
    ComboBoxFrameMarginUnit = List("ComboBoxFrameMarginUnit", page);
    // The item position is what gets stored: 0 for mm and 1 for pixel. Reordering the items would
    // change the meaning of saved settings.
    ComboBoxFrameMarginUnit->addItems({QStringLiteral("mm"), QStringLiteral("pixel")});
    auto* marginFields = new QFormLayout;
    marginFields->addRow(Utf8Label("LabelLeftRight", "左右", page), EditFrameMarginX);
    marginFields->addRow(Utf8Label("LabelUpDown", "上下", page), EditFrameMarginY);
    marginFields->addRow(Utf8Label("LabelUnit", "単位", page), ComboBoxFrameMarginUnit);
    CheckBoxSkipGrid = Utf8CheckBox("CheckBoxSkipGrid", "ブラシスナップ中はグリッドを隠す", page);
    CheckBoxNavi = Utf8CheckBox("CheckBoxNavi", "高品質ナビゲーター (高負荷)", page);
    CheckBoxFullPath = Utf8CheckBox("CheckBoxFullPath", "フルパスを表示 (キャンバスウィンドウ)", page);
    CheckBoxFontCaution =
        Utf8CheckBox("CheckBoxFontCaution", "存在しないフォントを使用しているときに警告 (WQMファイル)", page);
    CheckBoxLock = Utf8CheckBox("CheckBoxLock", "ファイルロックを有効にする", page);
    // Kept as a member, unlike the other labels on this page, because Load greys it together with
    // the lock controls.
    LabelLockUser = Utf8Label("LabelLockUser", "ロックのユーザー名", page);
    EditLockUser = Edit("EditLockUser", page);
    auto* rows = new QVBoxLayout(page);
    rows->addWidget(Utf8Label("LabelFrame", "コマ枠の間隔 (コマ割りツール)", page));
    rows->addLayout(marginFields);
    for (QWidget* control : {static_cast<QWidget*>(CheckBoxSkipGrid), static_cast<QWidget*>(CheckBoxNavi),
                             static_cast<QWidget*>(CheckBoxFullPath),
                             static_cast<QWidget*>(CheckBoxFontCaution), static_cast<QWidget*>(CheckBoxLock)})
        rows->addWidget(control);
    auto* user = new QHBoxLayout;
    user->addWidget(LabelLockUser);
    user->addWidget(EditLockUser);
    rows->addLayout(user);
    rows->addStretch();
    return page;
}

QWidget* TFormEnv::BuildOther2Page() {
    auto* page = Named(new QWidget(this), "TabSheetOther2");
    // Makes a two-way choice from two neighbouring messages: 3 and 4 for the tail, 5 and 6 for the
    // drag type, 7 and 8 for the drag direction. Messages 0 to 2 are the status bar texts, so the
    // numbering of the table has to stay in step with this code.
    const auto messages = [page](const char* name, int first) {
        QComboBox* list = List(name, page);
        list->addItems({NStr(first), NStr(first + 1)});
        return list;
    };
    ComboBoxTail = messages("ComboBoxTail", 3);
    ComboBoxRotDeg = List("ComboBoxRotDeg", page);
    // The setting holds the position in this list and not the angle: 0 means 90 degrees and 3
    // means 15.
    ComboBoxRotDeg->addItems(
        {QStringLiteral("90"), QStringLiteral("45"), QStringLiteral("30"), QStringLiteral("15")});
    ComboBoxDragType = messages("ComboBoxDragType", 5);
    ComboBoxDragDir = messages("ComboBoxDragDir", 7);
    CheckBoxRightSpoit = Utf8CheckBox("CheckBoxRightSpoit", "右ボタンでスポイト", page);
    auto* fields = new QFormLayout;
    fields->addRow(Utf8Label("LabelTail", "テールスイッチ", page), ComboBoxTail);
    auto* degrees = new QHBoxLayout;
    degrees->addWidget(ComboBoxRotDeg);
    degrees->addWidget(Utf8Label("LabelDeg", "deg", page));
    fields->addRow(Utf8Label("LabelRotDeg", "回転角度 (表示)", page), degrees);
    fields->addRow(Utf8Label("LabelDragZoom", "ドラッグズーム", page), ComboBoxDragType);
    // The empty label puts the direction under the drag type, as a second part of the same
    // setting.
    fields->addRow(QString(), ComboBoxDragDir);
    auto* rows = new QVBoxLayout(page);
    rows->addLayout(fields);
    rows->addWidget(CheckBoxRightSpoit);
    rows->addStretch();
    return page;
}

// Returns true only when the user accepts. On cancel the record is left untouched, and whatever
// was typed is overwritten by Load at the next call.
bool TFormEnv::Execute(kiln::TEnvControls& controls) {
    Load(controls);
    // Must follow Load, because it reads the widgets to decide what is greyed; without it the
    // dialog would open with the states left from the last use.
    UpdateControl();
    kiln::CentreOnScreen(this);
    if (exec() != QDialog::Accepted) return false;
    Store(controls);
    return true;
}

// Fills every page from the record. The name arrays are read with the sizes of the widget arrays,
// so they must have at least as many elements.
void TFormEnv::Load(const kiln::TEnvControls& c) {
    CheckBoxThumb->setChecked(c.thumbSave);
    CheckBoxThumbFolder->setChecked(c.thumbFolder);
    EditFolderThumb->setText(Wide(c.thumbFolderName));
    ComboBoxLong->setEditText(Wide(c.thumbWidth));
    CheckBoxBackup->setChecked(c.autoBackup);
    EditFolderBackup->setText(Wide(c.autoBackupFolderName));
    CheckBoxText->setChecked(c.textSave);
    CheckBoxAutoSave->setChecked(c.autoSave);
    for (size_t i = 0; i < EditPalette.size(); ++i) EditPalette[i]->setText(Wide(c.groupNames[i]));
    for (size_t i = 0; i < EditLayer.size(); ++i) EditLayer[i]->setText(Wide(c.layerNames[i]));
    EditFrameMarginX->setValue(c.frameMarginX);
    EditFrameMarginY->setValue(c.frameMarginY);
    // For the two-way settings any value other than 1 selects the first item. A stray 5 would show
    // as mm, and accepting the dialog would then store 0.
    ComboBoxFrameMarginUnit->setCurrentIndex(c.frameMarginUnit == 1 ? 1 : 0);
    CheckBoxSkipGrid->setChecked(c.skipGrid);
    CheckBoxNavi->setChecked(c.naviHQ);
    CheckBoxFullPath->setChecked(c.displayFullPath);
    CheckBoxFontCaution->setChecked(c.fontCaution);
    CheckBoxLock->setChecked(c.lock);
    EditLockUser->setText(Wide(c.lockUser));
    // The casts give the list a single element type, which the loop needs because a check box, an
    // edit box and a label are mixed. When lockEditable is false the values are still shown but
    // cannot be changed.
    for (QWidget* lock : {static_cast<QWidget*>(CheckBoxLock), static_cast<QWidget*>(EditLockUser),
                          static_cast<QWidget*>(LabelLockUser)})
        lock->setEnabled(c.lockEditable);
    ComboBoxTail->setCurrentIndex(c.tailMode == 1 ? 1 : 0);
    // An index outside 0 to 3 falls back to 0, so both -1 and 4 show 90 degrees; index 3 is kept
    // and shows 15.
    ComboBoxRotDeg->setCurrentIndex(c.rotationIndex >= 0 && c.rotationIndex < 4 ? c.rotationIndex : 0);
    ComboBoxDragType->setCurrentIndex(c.dragZoomType == 1 ? 1 : 0);
    ComboBoxDragDir->setCurrentIndex(c.dragZoomDir == 1 ? 1 : 0);
    CheckBoxRightSpoit->setChecked(c.rightSpoit);
}

// Mirrors Load field by field, so a new setting has to be added to both. Greyed controls are
// stored too, which carries their loaded or last entered values through unchanged. lockEditable is
// input only and is not written.
void TFormEnv::Store(kiln::TEnvControls& c) const {
    c.thumbSave = CheckBoxThumb->isChecked();
    c.thumbFolder = CheckBoxThumbFolder->isChecked();
    c.thumbFolderName = EditFolderThumb->text().toStdWString();
    // Stored as typed, with no conversion or range check here.
    c.thumbWidth = ComboBoxLong->currentText().toStdWString();
    c.autoBackup = CheckBoxBackup->isChecked();
    c.autoBackupFolderName = EditFolderBackup->text().toStdWString();
    c.textSave = CheckBoxText->isChecked();
    c.autoSave = CheckBoxAutoSave->isChecked();
    for (size_t i = 0; i < EditPalette.size(); ++i) c.groupNames[i] = EditPalette[i]->text().toStdWString();
    for (size_t i = 0; i < EditLayer.size(); ++i) c.layerNames[i] = EditLayer[i]->text().toStdWString();
    c.frameMarginX = EditFrameMarginX->value();
    c.frameMarginY = EditFrameMarginY->value();
    c.frameMarginUnit = ComboBoxFrameMarginUnit->currentIndex();
    c.skipGrid = CheckBoxSkipGrid->isChecked();
    c.naviHQ = CheckBoxNavi->isChecked();
    c.displayFullPath = CheckBoxFullPath->isChecked();
    c.fontCaution = CheckBoxFontCaution->isChecked();
    c.lock = CheckBoxLock->isChecked();
    c.lockUser = EditLockUser->text().toStdWString();
    c.tailMode = ComboBoxTail->currentIndex();
    c.rotationIndex = ComboBoxRotDeg->currentIndex();
    c.dragZoomType = ComboBoxDragType->currentIndex();
    c.dragZoomDir = ComboBoxDragDir->currentIndex();
    c.rightSpoit = CheckBoxRightSpoit->isChecked();
}

// Copies the current state of the thumbnail and backup controls into a temporary record and lets
// EnvEnabling decide from it. The other fields keep their defaults, so a rule that depended on one
// of them, such as the thumbnail width, would first need it copied here.
void TFormEnv::UpdateControl() {
    kiln::TEnvControls shown;
    shown.thumbSave = CheckBoxThumb->isChecked();
    shown.thumbFolder = CheckBoxThumbFolder->isChecked();
    shown.thumbFolderName = EditFolderThumb->text().toStdWString();
    shown.autoBackup = CheckBoxBackup->isChecked();
    shown.autoBackupFolderName = EditFolderBackup->text().toStdWString();
    const kiln::TEnvEnabling enabling = kiln::EnvEnabling(shown);
    CheckBoxThumbFolder->setEnabled(enabling.thumbFolder);
    ComboBoxLong->setEnabled(enabling.thumbWidth);
    EditFolderThumb->setEnabled(enabling.thumbFolderName);
    EditFolderBackup->setEnabled(enabling.autoBackupFolderName);
    // OK follows the same decision, so while the entries are not acceptable the dialog cannot be
    // accepted with this button.
    BitBtnOk->setEnabled(enabling.ok);
    // The status bar is settled on every call, so the warning goes away as soon as the folder name
    // is acceptable again.
    if (enabling.badThumbFolderName)
        StatusBar->showMessage(NStr(0));
    else
        StatusBar->clearMessage();
}

// The hint has to come after UpdateControl, which ends by setting or clearing the status bar and
// would wipe it out. Message 1 goes with the ticked box and message 2 with the cleared one, and
// either stays until the next change that runs UpdateControl.
void TFormEnv::CheckBoxThumbFolderClick() {
    UpdateControl();
    StatusBar->showMessage(NStr(CheckBoxThumbFolder->isChecked() ? 1 : 2));
}
