/*
 * Connects the dialog's widgets to the colour-management model and tells the owner when the page
 * has changed. User actions reach the page by two routes: switches and intent go through Change,
 * profile choices and imports through Answer. Both end in ShowModel, so the controls show the
 * model's state and not merely what was clicked. EditPage wraps a session in a backup, which it
 * puts back unless the dialog is accepted.
 */
#include "app/dialogs/form_color_management.h"

#include "app/dialogs/cms_backup.h"
#include "app/dialogs/option_widgets.h"
#include "app/i18n/message_tables.h"
#include "app/widgets/named.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "platform/qt_paths.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

// The dashes stay until ShowModel sets the real text. The font is copied, changed and set again
// because a widget's own font can only be read.
QLabel* BoldLabel(QWidget* parent, const char* name) {
    QLabel* label = Named(new QLabel(QStringLiteral("-----"), parent), name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The box is a list of commands, not a display of the current profile: after each refill it
// returns to its heading entry, and the label above it names the profile in use. Signals are held
// back because clearing and filling would otherwise announce index changes.
void ShowProfileItems(QComboBox* box, const std::vector<std::wstring>& items) {
    const QSignalBlocker block(box);
    box->clear();
    for (const std::wstring& item : items) box->addItem(QString::fromStdWString(item));
    box->setCurrentIndex(0);
}

} // namespace

// The group boxes are parents of the labels, boxes and buttons inside them, so they must be
// declared before those in the class: members are initialised in declaration order, not in the
// order written here.
TFormColorManagement::TFormColorManagement(const std::vector<std::filesystem::path>& profileFolders,
                                           QWidget* parent)
    : CFixedDialog(QStringLiteral("FormColorManagement"), QStringLiteral("カラーマネジメント設定"), parent),
      CheckBoxColorProfile(Named(new QCheckBox(QStringLiteral("カラープロファイルを適用して表示"), this),
                                 "CheckBoxColorProfile")),
      CheckBoxCMYK(Named(new QCheckBox(QStringLiteral("CMYKソフトプルーフ"), this), "CheckBoxCMYK")),
      GroupBoxRGB(Named(new QGroupBox(QStringLiteral("RGBプロファイル"), this), "GroupBoxRGB")),
      LabelRGB(BoldLabel(GroupBoxRGB, "LabelRGB")),
      ComboBoxRGB(Named(new QComboBox(GroupBoxRGB), "ComboBoxRGB")),
      ButtonRGB(Named(new QPushButton(QStringLiteral("ファイルから読み込み"), GroupBoxRGB), "ButtonRGB")),
      GroupBoxCMYK(Named(new QGroupBox(QStringLiteral("CMYKプロファイル"), this), "GroupBoxCMYK")),
      LabelCMYK(BoldLabel(GroupBoxCMYK, "LabelCMYK")),
      ComboBoxCMYK(Named(new QComboBox(GroupBoxCMYK), "ComboBoxCMYK")),
      ButtonCMYK(Named(new QPushButton(QStringLiteral("ファイルから読み込み"), GroupBoxCMYK), "ButtonCMYK")),
      GroupBoxDisplay(
          Named(new QGroupBox(QStringLiteral("ディスプレイプロファイル"), this), "GroupBoxDisplay")),
      LabelDisplay(BoldLabel(GroupBoxDisplay, "LabelDisplay")),
      LabelIntent(Named(new QLabel(QStringLiteral("レンダリングインテント"), this), "LabelIntent")),
      ComboBoxIntent(Named(new QComboBox(this), "ComboBoxIntent")),
      CheckBoxBlackPoint(Named(new QCheckBox(QStringLiteral("黒点補正"), this), "CheckBoxBlackPoint")),
      StatusBar1(Named(new QStatusBar(this), "StatusBar1")), m_model(profileFolders) {
    // Added in order of id, so an entry's index is the intent number that ComboBoxIntentSelect
    // passes on and ShowModel selects.
    for (int id = 0; id <= 3; ++id) ComboBoxIntent->addItem(NStr(id));
    ComboBoxRGB->setMaxVisibleItems(32);
    StatusBar1->setSizeGripEnabled(false);

    // The RGB and CMYK groups get the same arrangement: the label on top, below it the list taking
    // the spare width beside its import button.
    for (auto [group, label, box, button] : {std::tuple{GroupBoxRGB, LabelRGB, ComboBoxRGB, ButtonRGB},
                                             std::tuple{GroupBoxCMYK, LabelCMYK, ComboBoxCMYK, ButtonCMYK}}) {
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(label);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(button);
        inner->addLayout(row);
    }
    (new QVBoxLayout(GroupBoxDisplay))->addWidget(LabelDisplay);
    auto* intent = new QHBoxLayout;
    intent->addWidget(LabelIntent);
    intent->addWidget(ComboBoxIntent, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBoxColorProfile);
    layout->addWidget(CheckBoxCMYK);
    layout->addWidget(GroupBoxRGB);
    layout->addWidget(GroupBoxCMYK);
    layout->addWidget(GroupBoxDisplay);
    layout->addLayout(intent);
    layout->addWidget(CheckBoxBlackPoint);
    AddButtonRow(layout);
    layout->addWidget(StatusBar1);
    setMinimumWidth(420);
    FixSize();

    // clicked and activated are sent for user actions only, not when code sets a state or index,
    // so ShowModel cannot set off another change. activated also comes when the entry already
    // shown is picked again.
    connect(CheckBoxColorProfile, &QCheckBox::clicked, this,
            &TFormColorManagement::CheckBoxColorProfileClick);
    connect(CheckBoxCMYK, &QCheckBox::clicked, this, &TFormColorManagement::CheckBoxCMYKClick);
    connect(ComboBoxIntent, &QComboBox::activated, this, &TFormColorManagement::ComboBoxIntentSelect);
    connect(CheckBoxBlackPoint, &QCheckBox::clicked, this, &TFormColorManagement::CheckBoxBlackPointClick);
    connect(ComboBoxRGB, &QComboBox::activated, this, &TFormColorManagement::ComboBoxRGBSelect);
    connect(ComboBoxCMYK, &QComboBox::activated, this, &TFormColorManagement::ComboBoxCMYKSelect);
    connect(ButtonRGB, &QPushButton::clicked, this, &TFormColorManagement::ButtonRGBClick);
    connect(ButtonCMYK, &QPushButton::clicked, this, &TFormColorManagement::ButtonCMYKClick);
}

bool TFormColorManagement::EditPage(kiln::CMangaEngineCMS* cms) {
    // Taken before anything else, since each click in the dialog alters the page at once.
    const kiln::CCmsBackup backup(*cms);
    SetControl(cms);
    // Asked before the dialog comes up: a message box inside its showing would run before the
    // dialog's window exists, which leaves it unpainted on some servers.
    if (m_model.NoDisplayProfile())
        kiln::ShowDialog(kiln::ColorManagementStr(15), kiln::DT_Warning, kiln::DB_OK);
    // Blocks until the dialog closes; closing it by other means than OK counts as Cancel.
    if (exec() == QDialog::Accepted) return true;
    // Sent through Change so that the restore, which rebuilds the transforms, has the wait cursor
    // and the canvas is repainted. The model is filled again from the page when the next session
    // starts.
    Change([&] { backup.Restore(cms); });
    return false;
}

void TFormColorManagement::SetControl(kiln::CMangaEngineCMS* cms) {
    m_model.SetControl(cms);
    ShowModel();
}

void TFormColorManagement::ImportRGB(const QString& path) {
    // Enters the same way as a file picked with the button, so the warning and repaint rules are
    // those of Answer.
    Answer(m_model.ImportRGB(kiln::WidePath(kiln::QtPathText(path))));
}

void TFormColorManagement::ImportCMYK(const QString& path) {
    Answer(m_model.ImportCMYK(kiln::WidePath(kiln::QtPathText(path))));
}

void TFormColorManagement::CheckBoxColorProfileClick() {
    // Qt has already toggled the box when clicked arrives, so isChecked is the new state.
    Change([this] { m_model.SetColorProfile(CheckBoxColorProfile->isChecked()); });
}

void TFormColorManagement::CheckBoxCMYKClick() {
    Change([this] { m_model.SetSoftProof(CheckBoxCMYK->isChecked()); });
}

void TFormColorManagement::ComboBoxIntentSelect(int index) {
    Change([this, index] { m_model.SetIntent(index); });
}

void TFormColorManagement::CheckBoxBlackPointClick() {
    Change([this] { m_model.SetBlackPoint(CheckBoxBlackPoint->isChecked()); });
}

void TFormColorManagement::ComboBoxRGBSelect(int index) {
    // Picking the heading entry changes nothing and gives no warning; Answer then just refills the
    // controls.
    Answer(m_model.SelectRGB(index));
}

void TFormColorManagement::ComboBoxCMYKSelect(int index) {
    Answer(m_model.SelectCMYK(index));
}

void TFormColorManagement::ButtonRGBClick() {
    // A cancelled file dialog gives an empty path, and the page is left alone.
    if (const QString path = ChooseProfileFile(); !path.isEmpty()) ImportRGB(path);
}

void TFormColorManagement::ButtonCMYKClick() {
    if (const QString path = ChooseProfileFile(); !path.isEmpty()) ImportCMYK(path);
}

// The order matters: the page is changed first, the wait cursor is taken back, and only then is
// the owner told, so its repaint already uses the new transforms. The controls come last because
// one switch can enable another, as colour management does for the soft proof.
void TFormColorManagement::Change(const std::function<void()>& change) {
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    change();
    kiln::EndWaitCursor(cursor);
    // The callback is optional, and calling an empty std::function would throw.
    if (m_pageChanged) m_pageChanged();
    ShowModel();
}

// The page is repainted only when the choice changed it, but the controls are refilled in any
// case, which moves the list back to its heading entry after a refused or unreadable file. The
// warning waits until then because the message box holds up the rest of this method.
void TFormColorManagement::Answer(const kiln::TProfileChoice& choice) {
    if (choice.changed && m_pageChanged) m_pageChanged();
    ShowModel();
    if (!choice.warning.empty()) kiln::ShowDialog(choice.warning, kiln::DT_Warning, kiln::DB_OK);
}

// The filter offers .icc files only; whether the content is a usable profile is decided later,
// when the model loads it.
QString TFormColorManagement::ChooseProfileFile() {
    return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("ICC Profile (*.icc)"));
}

// Copies the model's fields into the widgets and changes neither the model nor the page, so it can
// be called at any time.
void TFormColorManagement::ShowModel() {
    kiln::ShowCheck(CheckBoxColorProfile, m_model.colorProfile);
    kiln::ShowCheck(CheckBoxCMYK, m_model.softProof);
    {
        // The inner scope lets signals through again as soon as the index is set.
        const QSignalBlocker block(ComboBoxIntent);
        ComboBoxIntent->setCurrentIndex(m_model.intent);
    }
    {
        const QSignalBlocker block(CheckBoxBlackPoint);
        CheckBoxBlackPoint->setChecked(m_model.blackPoint);
    }
    // The labels are plain output and send nothing back, so they need no blocking.
    LabelRGB->setText(QString::fromStdWString(m_model.labelRGB));
    LabelCMYK->setText(QString::fromStdWString(m_model.labelCMYK));
    LabelDisplay->setText(QString::fromStdWString(m_model.labelDisplay));
    ShowProfileItems(ComboBoxRGB, m_model.rgbItems);
    ShowProfileItems(ComboBoxCMYK, m_model.cmykItems);
}
