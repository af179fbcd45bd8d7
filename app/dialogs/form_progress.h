#pragma once
// The one progress window of the program: a bar, a status line and a cancel button over long
// operations. The progress hooks of the core drive it (BeforeProgress, the operation's reports,
// AfterProgress); it shows itself a second into a cancellable operation unless Shift or Ctrl was
// held at the start, and answers false to every report once Cancel was pressed. From the start to
// the end of an operation it holds the program's input (TKeptKeys): pointer input meant for the
// windows under it would re-enter the operation it watches, and keys typed meanwhile are kept and
// handed on once it is done, as if typed then. Escape and closing the window are Cancel; neither
// hides it while the operation runs.
#include "app/dialogs/form_progress_model.h"
#include "core/control/progress_hooks.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class TKeptKeys;

class TFormProgress : public QDialog, public kiln::CProgressWindow {
    Q_OBJECT
public:
    explicit TFormProgress(QWidget* parent = nullptr);
    ~TFormProgress() override;

    void Initialize() override;
    void SetCancelEnabled(bool enabled) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override { return isVisible(); }
    void ProcessMessages() override;
    bool Report(const kiln::CProgressCallbackInfo& info) override;

    QProgressBar* ProgressBar1;
    // The status line: how far, and the seconds since the operation began.
    QLabel* StatusBar;
    QPushButton* BitBtnCancel;

protected:
    void reject() override;

private slots:
    void BitBtnCancelClick();

private:
    CProgressModel m_model;
    std::unique_ptr<TKeptKeys> m_keptKeys;
};

// Makes the program's progress window (parented to the main window) and installs it for the
// progress hooks; it stays installed until it is destroyed.
TFormProgress* InstallFormProgress(QWidget* parent);
