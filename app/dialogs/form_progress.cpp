#include "app/dialogs/form_progress.h"

#include "core/base/tick.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("FormProgress");
    setWindowTitle("Progress");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setMinimumWidth(320);
    BitBtnCancel = new QPushButton("Cancel", this);
    BitBtnCancel->setObjectName("BitBtnCancel");
    layout->addWidget(ProgressBar1);
    layout->addWidget(BitBtnCancel, 0, Qt::AlignRight);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFormProgress::BitBtnCancelClick);
    setFixedSize(sizeHint());
}

TFormProgress::~TFormProgress() {
    if (kiln::ProgressWindow() == this) kiln::SetProgressWindow(nullptr);
}

void TFormProgress::Initialize() {
    m_model.Initialize(kiln::NTick());
    ProgressBar1->setValue(0);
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
}

void TFormProgress::ProcessMessages() {
    QCoreApplication::processEvents();
}

bool TFormProgress::Report(const kiln::CProgressCallbackInfo& info) {
    if (m_model.Cancelled()) return false;
    if (m_model.ShouldShow(kiln::NTick(), isVisible(), kiln::KeyDownOnProgress())) show();
    const int position = CProgressModel::BarPosition(info);
    if (position >= 0) ProgressBar1->setValue(position);
    // The cancel button is pressed between reports; only a shown window can take the click.
    if (isVisible()) ProcessMessages();
    return !m_model.Cancelled();
}

void TFormProgress::BitBtnCancelClick() {
    m_model.Cancel();
}

void TFormProgress::reject() {
    if (BitBtnCancel->isEnabled()) BitBtnCancelClick();
}

TFormProgress* InstallFormProgress(QWidget* parent) {
    auto* form = new TFormProgress(parent);
    kiln::SetProgressWindow(form);
    return form;
}
