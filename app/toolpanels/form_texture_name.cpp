/*
 * Builds the rename dialog and judges the typed name after each edit. Prepare copies the pattern
 * and splits its file name into an editable stem and a fixed extension. UpdateControl then passes
 * the copy and the typed text to CPatternLibrary::RenameState, and sets the OK button and the
 * status line from the answer. Nothing is renamed here: Prepare has to run before the dialog is
 * shown, and Name() gives back the stem without its extension.
 */
#include "app/toolpanels/form_texture_name.h"

#include "app/i18n/first_activation.h"
#include "core/base/file_path.h"
#include "core/base/path_text.h"
#include "core/panelviews/pattern_library.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

TFormTextureName::TFormTextureName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormTextureName"));
    setWindowTitle(QStringLiteral("パターン名の変更"));
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    LabelExt = new QLabel(QStringLiteral(".xxx"), this);
    LabelExt->setObjectName(QStringLiteral("LabelExt"));
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(EditName, 1);
    row->addWidget(LabelExt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    EditName->setMinimumWidth(220);
    // textEdited fires for typing but not for setText, so Prepare has to call UpdateControl
    // itself.
    connect(EditName, &QLineEdit::textEdited, this, &TFormTextureName::UpdateControl);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTextureName::Prepare(const kiln::CTextureInfo& pattern) {
    m_pattern = pattern;
    const std::filesystem::path name = kiln::WidePath(pattern.fileName);
    // A file called dots.png puts dots in the edit and .png in the label.
    EditName->setText(QString::fromStdWString(kiln::PathText(kiln::ChangeFileExt(name, ""))));
    LabelExt->setText(QString::fromStdWString(kiln::PathText(kiln::GetFileExt(name))));
    UpdateControl();
}

void TFormTextureName::UpdateControl() {
    const kiln::CPatternLibrary::TRenameState state = kiln::CPatternLibrary::RenameState(&m_pattern, Name());
    BitBtnOk->setEnabled(state.ok);
    // A negative message number means there is nothing to report, and the empty text clears
    // whatever an earlier name left in the status line.
    const QString text = state.message < 0 ? QString() : NStr(state.message);
    if (StatusBar->currentMessage() != text) StatusBar->showMessage(text);
}

std::wstring TFormTextureName::Name() const {
    return EditName->text().toStdWString();
}

void TFormTextureName::showEvent(QShowEvent* event) {
    kiln::TranslateAtFirstActivation(*this, *event, m_firstActivate);
    QDialog::showEvent(event);
    // With the whole stem selected, the first key typed replaces the old name.
    EditName->setFocus();
    EditName->selectAll();
}
