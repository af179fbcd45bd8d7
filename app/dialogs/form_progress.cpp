/*
 * Shows how far a blocking operation has come and tells it when to stop. Initialize begins an
 * operation, Report is called as it advances, and Hide ends it; m_keptKeys lives between the first
 * and the last. Report runs the event loop itself, which is how a click on Cancel gets through
 * while the operation holds the thread.
 */
#include "app/dialogs/form_progress.h"

#include "app/dialogs/kept_keys.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "core/base/tick.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("FormProgress");
    setWindowTitle(QStringLiteral("処理中..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setMinimumWidth(320);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName("StatusBar");
    BitBtnCancel = new QPushButton(QStringLiteral("中断"), this);
    BitBtnCancel->setObjectName("BitBtnCancel");
    layout->addWidget(ProgressBar1);
    layout->addWidget(StatusBar);
    layout->addWidget(BitBtnCancel, 0, Qt::AlignRight);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFormProgress::BitBtnCancelClick);
    kiln::Translate(*this, kiln::ProgressDialogCaptions());
    // Fixed after translation, since the captions affect the size hint.
    setFixedSize(sizeHint());
}

TFormProgress::~TFormProgress() {
    // Uninstalls only itself, so a window installed later stays in place.
    if (kiln::ProgressWindow() == this) kiln::SetProgressWindow(nullptr);
}

void TFormProgress::Initialize() {
    // A repeated Initialize without Hide keeps the existing object and the keys it holds. The
    // lambda reads the button's state at each call, so SetCancelEnabled takes effect at once.
    if (!m_keptKeys)
        m_keptKeys = std::make_unique<TKeptKeys>(*this, [this] { return BitBtnCancel->isEnabled(); });
    m_model.Initialize(kiln::NTick());
    ProgressBar1->setValue(0);
    StatusBar->clear();
}

void TFormProgress::SetCancelEnabled(bool enabled) {
    BitBtnCancel->setEnabled(enabled);
}

void TFormProgress::Show() {
    show();
    ProcessMessages();
}

void TFormProgress::Hide() {
    hide();
    // Replayed once the window is hidden, and before reset destroys the kept keys.
    if (m_keptKeys) m_keptKeys->Replay(parentWidget());
    m_keptKeys.reset();
}

void TFormProgress::ProcessMessages() {
    QCoreApplication::processEvents();
}

bool TFormProgress::Report(const kiln::CProgressCallbackInfo& info) {
    if (m_model.Cancelled()) return false;
    const uint32_t now = kiln::NTick();
    if (m_model.ShouldShow(now, isVisible(), kiln::KeyDownOnProgress())) show();
    // Most operations end before the window shows: a hidden one spends nothing per report.
    if (!isVisible()) return true;
    ProgressBar1->setValue(CProgressModel::BarPosition(info));
    const QString text = QString::fromStdWString(m_model.StatusText(info, now));
    // Set only when it changes, so a steady line does not flicker.
    if (StatusBar->text() != text) StatusBar->setText(text);
    // The cancel button is pressed between reports.
    ProcessMessages();
    // Asked again because ProcessMessages may just have run BitBtnCancelClick.
    return !m_model.Cancelled();
}

void TFormProgress::BitBtnCancelClick() {
    m_model.Cancel();
}

// Leaves out QDialog::reject, which would hide the window. With the button disabled, Escape does
// nothing.
void TFormProgress::reject() {
    if (BitBtnCancel->isEnabled()) BitBtnCancelClick();
}

TFormProgress* InstallFormProgress(QWidget* parent) {
    auto* form = new TFormProgress(parent);
    kiln::SetProgressWindow(form);
    return form;
}
