/*
 * Shows the debug log in a small tool window that listens only while it is open. Showing the
 * window places it beside the main window and hands the log three callbacks, for lines, status and
 * contact text; a real hiding takes them back. Minimising and restoring are told apart from that
 * by the event being spontaneous, and leave the connection alone. The controls have no Qt layout,
 * so LayOut positions the log and the button on each resize.
 */
#include "app/devtools/form_debug_log.h"

#include "app/document/debug_log.h"

#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

namespace kiln {
namespace {

// The layout at 96 ppi: the log grows with the window while the labels keep their corner and the
// button the bottom right one.
constexpr int kClientWidth = 482;
constexpr int kClientHeight = 272;
constexpr int kMemoTop = 46;
// Works out at 37: the log is 189 high at the default size, and this strip below it holds the
// button.
constexpr int kMemoBottomGap = kClientHeight - kMemoTop - 189;
constexpr int kButtonRightGap = kClientWidth - 391;
constexpr int kButtonBottomGap = kClientHeight - 242;

} // namespace

// The log is kept by reference and must outlive the window; the main window may be null.
TFormDebugLog::TFormDebugLog(CDebugLog& log, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), m_log(log), m_mainWindow(mainWindow),
      m_label1(new QLabel(QStringLiteral("--------"), this)),
      m_label2(new QLabel(QStringLiteral("--------"), this)), m_memo(new QPlainTextEdit(this)),
      m_button1(new QPushButton(QStringLiteral("Clear"), this)) {
    setObjectName(QStringLiteral("FormDebugLog"));
    setWindowTitle(QStringLiteral("Debug Log"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_label1->move(8, 8);
    m_label2->move(8, 27);
    resize(kClientWidth, kClientHeight);
    // A hidden window gets its resize event only when shown.
    LayOut(size());
    connect(m_button1, &QPushButton::clicked, this, &TFormDebugLog::Button1Click);
}

void TFormDebugLog::Button1Click() {
    m_memo->clear();
}

void TFormDebugLog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A restored window kept its callbacks and its place, so there is nothing to do again.
    if (event->spontaneous()) return;
    FormShow();
    // The callbacks hold this window's pointer, so they must not stay in the log beyond the
    // window's life.
    m_log.Show([this](const std::wstring& line) { m_memo->appendPlainText(QString::fromStdWString(line)); },
               [this](const std::wstring& text) {
                   m_label1->setText(QString::fromStdWString(text));
                   // Nothing else resizes the label, and a text longer than the dashes it began
                   // with would be cut off.
                   m_label1->adjustSize();
               },
               [this](const std::wstring& text) {
                   m_label2->setText(QString::fromStdWString(text));
                   m_label2->adjustSize();
               });
}

void TFormDebugLog::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising the program hides its tool windows too; only a real hiding stops the log.
    if (!event->spontaneous()) m_log.Hide();
}

void TFormDebugLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut(event->size());
}

void TFormDebugLog::LayOut(QSize size) {
    // Below a height of 46 + 37 = 83 the log would get a negative height, so it is held at 0.
    m_memo->setGeometry(-2, kMemoTop, size.width(), std::max(0, size.height() - kMemoTop - kMemoBottomGap));
    m_button1->setGeometry(size.width() - kButtonRightGap, size.height() - kButtonBottomGap, 85, 25);
}

void TFormDebugLog::FormShow() {
    if (!m_mainWindow) return;
    const QRect main = m_mainWindow->frameGeometry();
    const int ownHeight = frameGeometry().height();
    // With the main window's top at 100, its height 800 and this one 300 high, y is 100 + 800 - 50
    // - 300 = 550, which puts the bottom at 850, 50 above 900.
    move(main.left(), main.top() + main.height() - 50 - ownHeight);
}

} // namespace kiln
