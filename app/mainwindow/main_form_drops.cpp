// TMainForm: files that arrive from outside: dropped on the main window, handed over by a later
// start of the program, or asked for by a double click on the empty workspace.
#include "app/mainwindow/main_form.h"

#include "app/document/doc_paths.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "core/base/hand_over_message.h"
#include "core/base/path_text.h"
#include "platform/qt_paths.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include <string_view>

namespace {

// How often a hand-over held back by a long operation looks again.
constexpr int kHandOverRetryMs = 200;

} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const std::vector<std::wstring> paths = kiln::DroppedPaths(*event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: a long read or a question must not hold the drag source.
    QTimer::singleShot(0, this, [this, paths] { m_openRoad.OpenDroppedFiles(paths); });
}

void TMainForm::FormDblClick() {
    m_openRoad.OpenProjectDialog(kiln::FileDir(m_config.LastOpenFile));
}

void TMainForm::WMCOPYDATA(const QByteArray& message) {
    // Any process of the user can write here: what is not a hand-over of a file is dropped, and
    // the debug log says why.
    std::wstring path;
    const kiln::THandOverFault fault =
        kiln::DecodeHandOver(std::string_view(message.constData(), size_t(message.size())), &path);
    if (fault != kiln::THandOverFault::None) {
        m_debugLog.PushString(kiln::HandOverFaultText(fault));
        return;
    }
    if (const kiln::THandOverPathFault pathFault = kiln::CheckHandOverPath(path);
        pathFault != kiln::THandOverPathFault::None) {
        m_debugLog.PushString(kiln::HandOverPathFaultText(pathFault) + L": " + kiln::PathDisplayText(path));
        return;
    }
    // A hand-over that arrives while a long operation pumps events inside its report would open a
    // document in the middle of it: it waits until the operation is over.
    if (kiln::ProgressShown()) {
        QTimer::singleShot(kHandOverRetryMs, this, [this, message] { WMCOPYDATA(message); });
        return;
    }
    // The later start cannot bring another program's window forward; the receiver does.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    m_restOfStart.Finish();
    if (!path.empty()) m_openRoad.OpenProject(path, true, false);
}
