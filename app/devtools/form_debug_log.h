#pragma once
// The debug log window: a stay-on-top tool window showing the program's debug log, its status line
// and its contact line. Shown, it fills the log's sinks; hidden or closed, the log takes nothing.
// Each showing puts it against the main window's left edge, its bottom 50 px above the main
// window's.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kiln {

class CDebugLog;

class TFormDebugLog : public QWidget {
    Q_OBJECT
public:
    TFormDebugLog(CDebugLog& log, QWidget* mainWindow);

    // The Help menu's command: shown becomes hidden and the other way round.
    void Toggle() { setVisible(!isVisible()); }
    void Button1Click();

    QPlainTextEdit* Memo() const { return m_memo; }
    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void LayOut(QSize size);

    CDebugLog& m_log;
    QWidget* m_mainWindow;
    QLabel* m_label1;
    QLabel* m_label2;
    QPlainTextEdit* m_memo;
    QPushButton* m_button1;
};

} // namespace kiln
