#include "app/projects/form_env.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

QString Q(const std::wstring& text) {
    return QString::fromStdWString(text);
}

QString Caption(const kiln::MessageText& text) {
    return kiln::InterfaceCaption(text);
}

QCheckBox* Check(const char* name, const kiln::MessageText& text, QWidget* parent) {
    return Named(new QCheckBox(Caption(text), parent), name);
}

QLineEdit* Edit(const char* name, QWidget* parent) {
    return Named(new QLineEdit(parent), name);
}

QComboBox* List(const char* name, QWidget* parent) {
    return Named(new QComboBox(parent), name);
}

QGroupBox* Group(const kiln::MessageText& text, QWidget* parent) {
    return new QGroupBox(Caption(text), parent);
}

const wchar_t* const kPaletteDefaults[] = {L"--", L"A", L"B", L"C", L"D", L"E"};

} // namespace

TFormEnv::TFormEnv(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormEnv"), Caption({L"環境設定", L"Environment Settings", L"环境设置"}),
                   parent),
      PageControl(Named(new QTabWidget(this), "PageControl")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    BitBtnCancel->setText(Caption({L"キャンセル", L"Cancel", L"取消"}));
    StatusBar->setSizeGripEnabled(false);
    PageControl->addTab(BuildSavePage(), Caption({L"保存", L"Save", L"保存"}));
    PageControl->addTab(BuildGroupPage(), Caption({L"グループ名", L"Group Name", L"组名称"}));
    PageControl->addTab(BuildLayerPage(), Caption({L"レイヤー", L"Layer", L"图层"}));
    PageControl->addTab(BuildOtherPage(), Caption({L"その他", L"Other", L"其他"}));
    PageControl->addTab(BuildOther2Page(), Caption({L"その他2", L"Other 2", L"其他2"}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    connect(CheckBoxThumb, &QCheckBox::clicked, this, &TFormEnv::UpdateControl);
    connect(CheckBoxBackup, &QCheckBox::clicked, this, &TFormEnv::UpdateControl);
    connect(EditFolderThumb, &QLineEdit::textEdited, this, &TFormEnv::UpdateControl);
    connect(EditFolderBackup, &QLineEdit::textEdited, this, &TFormEnv::UpdateControl);
    connect(CheckBoxThumbFolder, &QCheckBox::clicked, this, &TFormEnv::CheckBoxThumbFolderClick);
    connect(ButtonLabelInit, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < int(EditPalette.size()); ++i)
            EditPalette[size_t(i)]->setText(Q(kPaletteDefaults[i]));
    });
}

QWidget* TFormEnv::BuildSavePage() {
    auto* page = Named(new QWidget(this), "TabSheetSave");
    CheckBoxThumb =
        Check("CheckBoxThumb", {L"サムネイルを自動保存", L"Save Thumbnail Auto", L"自动保存缩略图"}, page);
    CheckBoxThumbFolder =
        Check("CheckBoxThumbFolder", {L"フォルダを作成", L"Create Folder", L"创建文件夹"}, page);
    EditFolderThumb = Edit("EditFolderThumb", page);
    ComboBoxLong = List("ComboBoxLong", page);
    ComboBoxLong->setEditable(true);
    ComboBoxLong->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxLong->addItems(
        {QStringLiteral("1024"), QStringLiteral("512"), QStringLiteral("256"), QStringLiteral("128")});
    CheckBoxBackup =
        Check("CheckBoxBackup",
              {L"保存時にバックアップを作成", L"Create Backup File at Save", L"保存时创建备份文件"}, page);
    EditFolderBackup = Edit("EditFolderBackup", page);
    CheckBoxText = Check("CheckBoxText", {L"テキストを自動保存", L"Save Text Auto", L"自动保存文本"}, page);
    CheckBoxAutoSave =
        Check("CheckBoxAutoSave",
              {L"自動保存機能を有効にする", L"Enable Auto Save Function", L"启用自动保存功能"}, page);

    auto* thumb = Group({L"サムネイルの自動保存 (wqm/wqd の保存時)",
                         L"Auto Save Thumbnail (when save wqm/wqd)", L"自动保存缩略图 (保存 wqm/wqd 时)"},
                        page);
    auto* thumbGrid = new QGridLayout(thumb);
    thumbGrid->addWidget(CheckBoxThumb, 0, 0, 1, 3);
    thumbGrid->addWidget(CheckBoxThumbFolder, 1, 0);
    thumbGrid->addWidget(new QLabel(Caption({L"フォルダ名", L"Folder Name", L"文件夹名称"}), page), 1, 1);
    thumbGrid->addWidget(EditFolderThumb, 1, 2);
    thumbGrid->addWidget(new QLabel(Caption({L"最大幅/高さ", L"Max Width/Height", L"最大宽度/高度"}), page),
                         2, 0);
    thumbGrid->addWidget(ComboBoxLong, 2, 1);
    thumbGrid->addWidget(new QLabel(QStringLiteral("pixel"), page), 2, 2);
    auto* backup = Group({L"自動バックアップ (wqm/wqd の保存時)", L"Auto Backup (when save wqm/wqd)",
                          L"自动备份 (保存 wqm/wqd 时)"},
                         page);
    auto* backupRows = new QVBoxLayout(backup);
    backupRows->addWidget(CheckBoxBackup);
    backupRows->addWidget(EditFolderBackup);
    auto* text = Group({L"テキストの自動保存 (wqm/wqd の保存時)", L"Auto Save Text (when save wqm/wqd)",
                        L"自动保存文本 (保存 wqm/wqd 时)"},
                       page);
    (new QVBoxLayout(text))->addWidget(CheckBoxText);
    auto* autoSave = Group({L"自動保存", L"Auto Save", L"自动保存"}, page);
    (new QVBoxLayout(autoSave))->addWidget(CheckBoxAutoSave);
    auto* rows = new QVBoxLayout(page);
    for (QGroupBox* group : {thumb, backup, text, autoSave}) rows->addWidget(group);
    rows->addStretch();
    return page;
}

QWidget* TFormEnv::BuildGroupPage() {
    auto* page = Named(new QWidget(this), "TabSheetGroup");
    auto* palette = Group({L"パレット", L"Palette", L"调色板"}, page);
    auto* fields = new QFormLayout(palette);
    const char* const names[] = {"EditPalette__", "EditPaletteA", "EditPaletteB",
                                 "EditPaletteC",  "EditPaletteD", "EditPaletteE"};
    for (int i = 0; i < int(EditPalette.size()); ++i) {
        EditPalette[size_t(i)] = Edit(names[i], page);
        fields->addRow(Q(kPaletteDefaults[i]), EditPalette[size_t(i)]);
    }
    ButtonLabelInit =
        Named(new QPushButton(Caption({L"初期化", L"Initialize", L"初始化"}), page), "ButtonLabelInit");
    auto* rows = new QVBoxLayout(page);
    rows->addWidget(palette);
    rows->addWidget(ButtonLabelInit, 0, Qt::AlignRight);
    rows->addStretch();
    return page;
}

QWidget* TFormEnv::BuildLayerPage() {
    auto* page = Named(new QWidget(this), "TabSheetLayer");
    auto* names = Group({L"レイヤー名の候補", L"Layer Name Suggestion", L"图层名称建议"}, page);
    auto* grid = new QGridLayout(names);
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
    const auto margin = [page](const char* name) {
        auto* box = Named(new QSpinBox(page), name);
        box->setRange(0, 100);
        return box;
    };
    EditFrameMarginX = margin("EditFrameMarginX");
    EditFrameMarginY = margin("EditFrameMarginY");
    ComboBoxFrameMarginUnit = List("ComboBoxFrameMarginUnit", page);
    ComboBoxFrameMarginUnit->addItems({QStringLiteral("mm"), QStringLiteral("pixel")});
    auto* margins = Group({L"コマ枠の間隔 (コマ割りツール)", L"Interval of Frame Rect Object (Divide Tool)",
                           L"格子框间隔 (分格工具)"},
                          page);
    auto* marginFields = new QFormLayout(margins);
    marginFields->addRow(Caption({L"左右", L"Left/Light", L"左右"}), EditFrameMarginX);
    marginFields->addRow(Caption({L"上下", L"Up/Down", L"上下"}), EditFrameMarginY);
    marginFields->addRow(Caption({L"単位", L"Unit", L"单位"}), ComboBoxFrameMarginUnit);
    CheckBoxSkipGrid = Check("CheckBoxSkipGrid",
                             {L"ブラシスナップ中はグリッドを隠す", L"Hide Grid while using  Brush Snap",
                              L"使用画笔对齐时隐藏网格"},
                             page);
    CheckBoxNavi = Check(
        "CheckBoxNavi",
        {L"高品質ナビゲーター (高負荷)", L"High quality navigator (High load)", L"高质量导航器 (高负载)"},
        page);
    CheckBoxFullPath = Check("CheckBoxFullPath",
                             {L"フルパスを表示 (キャンバスウィンドウ)", L"Display Full Path (Canvas Window)",
                              L"显示完整路径 (画布窗口)"},
                             page);
    CheckBoxFontCaution =
        Check("CheckBoxFontCaution",
              {L"存在しないフォントを使用しているときに警告 (WQMファイル)",
               L"Warning when using fonts that do not exist (WQM File)", L"使用不存在的字体时警告 (WQM文件)"},
              page);
    CheckBoxLock =
        Check("CheckBoxLock",
              {L"ファイルロックを有効にする", L"Enable file lock system", L"启用文件锁定系统"}, page);
    LabelLockUser =
        Named(new QLabel(Caption({L"ロックのユーザー名", L"Lock user name", L"锁定用户名"}), page),
              "LabelLockUser");
    EditLockUser = Edit("EditLockUser", page);
    auto* rows = new QVBoxLayout(page);
    rows->addWidget(margins);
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
    const auto messages = [page](const char* name, int first) {
        QComboBox* list = List(name, page);
        list->addItems({Q(kiln::EnvStr(first)), Q(kiln::EnvStr(first + 1))});
        return list;
    };
    ComboBoxTail = messages("ComboBoxTail", 3);
    ComboBoxRotDeg = List("ComboBoxRotDeg", page);
    ComboBoxRotDeg->addItems(
        {QStringLiteral("90"), QStringLiteral("45"), QStringLiteral("30"), QStringLiteral("15")});
    ComboBoxDragType = messages("ComboBoxDragType", 5);
    ComboBoxDragDir = messages("ComboBoxDragDir", 7);
    CheckBoxRightSpoit =
        Check("CheckBoxRightSpoit", {L"右ボタンでスポイト", L"Right Button Eyedropper", L"右键吸管"}, page);
    auto* fields = new QFormLayout;
    fields->addRow(Caption({L"テールスイッチ", L"Tail Switch", L"笔尾开关"}), ComboBoxTail);
    auto* degrees = new QHBoxLayout;
    degrees->addWidget(ComboBoxRotDeg);
    degrees->addWidget(new QLabel(QStringLiteral("deg"), page));
    fields->addRow(Caption({L"回転角度 (表示)", L"Rotation Angle (View)", L"旋转角度 (视图)"}), degrees);
    fields->addRow(Caption({L"ドラッグズーム", L"Drag Zoom", L"拖动缩放"}), ComboBoxDragType);
    fields->addRow(QString(), ComboBoxDragDir);
    auto* rows = new QVBoxLayout(page);
    rows->addLayout(fields);
    rows->addWidget(CheckBoxRightSpoit);
    rows->addStretch();
    return page;
}

bool TFormEnv::Execute(kiln::TEnvControls& controls) {
    Load(controls);
    UpdateControl();
    kiln::CentreOnScreen(this);
    if (exec() != QDialog::Accepted) return false;
    Store(controls);
    return true;
}

void TFormEnv::Load(const kiln::TEnvControls& c) {
    CheckBoxThumb->setChecked(c.thumbSave);
    CheckBoxThumbFolder->setChecked(c.thumbFolder);
    EditFolderThumb->setText(Q(c.thumbFolderName));
    ComboBoxLong->setEditText(Q(c.thumbWidth));
    CheckBoxBackup->setChecked(c.autoBackup);
    EditFolderBackup->setText(Q(c.autoBackupFolderName));
    CheckBoxText->setChecked(c.textSave);
    CheckBoxAutoSave->setChecked(c.autoSave);
    for (size_t i = 0; i < EditPalette.size(); ++i) EditPalette[i]->setText(Q(c.groupNames[i]));
    for (size_t i = 0; i < EditLayer.size(); ++i) EditLayer[i]->setText(Q(c.layerNames[i]));
    EditFrameMarginX->setValue(c.frameMarginX);
    EditFrameMarginY->setValue(c.frameMarginY);
    ComboBoxFrameMarginUnit->setCurrentIndex(c.frameMarginUnit == 1 ? 1 : 0);
    CheckBoxSkipGrid->setChecked(c.skipGrid);
    CheckBoxNavi->setChecked(c.naviHQ);
    CheckBoxFullPath->setChecked(c.displayFullPath);
    CheckBoxFontCaution->setChecked(c.fontCaution);
    CheckBoxLock->setChecked(c.lock);
    EditLockUser->setText(Q(c.lockUser));
    for (QWidget* lock : {static_cast<QWidget*>(CheckBoxLock), static_cast<QWidget*>(EditLockUser),
                          static_cast<QWidget*>(LabelLockUser)})
        lock->setEnabled(c.lockEditable);
    ComboBoxTail->setCurrentIndex(c.tailMode == 1 ? 1 : 0);
    ComboBoxRotDeg->setCurrentIndex(c.rotationIndex >= 0 && c.rotationIndex < 4 ? c.rotationIndex : 0);
    ComboBoxDragType->setCurrentIndex(c.dragZoomType == 1 ? 1 : 0);
    ComboBoxDragDir->setCurrentIndex(c.dragZoomDir == 1 ? 1 : 0);
    CheckBoxRightSpoit->setChecked(c.rightSpoit);
}

void TFormEnv::Store(kiln::TEnvControls& c) const {
    c.thumbSave = CheckBoxThumb->isChecked();
    c.thumbFolder = CheckBoxThumbFolder->isChecked();
    c.thumbFolderName = EditFolderThumb->text().toStdWString();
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
    BitBtnOk->setEnabled(enabling.ok);
    if (enabling.badThumbFolderName)
        StatusBar->showMessage(Q(kiln::EnvStr(0)));
    else
        StatusBar->clearMessage();
}

void TFormEnv::CheckBoxThumbFolderClick() {
    UpdateControl();
    StatusBar->showMessage(Q(kiln::EnvStr(CheckBoxThumbFolder->isChecked() ? 1 : 2)));
}
