// TMainForm: files that arrive from outside: dropped on the main window, handed over by a later
// start of the program, or asked for by a double click on the empty workspace.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/mainwindow/single_instance.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::wstring> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdWString());
    if (paths.empty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: a long read or a question must not hold the drag source.
    QTimer::singleShot(0, this, [this, paths] { m_openRoad.OpenDroppedFiles(paths); });
}

void TMainForm::FormDblClick() {
    m_openRoad.OpenProjectDialog(kiln::FileDir(m_config.LastOpenFile));
}

void TMainForm::WMCOPYDATA(const QByteArray& message) {
    QString path;
    if (!kiln::DecodeHandOver(message, &path)) return;
    // The later start cannot bring another program's window forward; the receiver does.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (!path.isEmpty()) m_openRoad.OpenProject(path.toStdWString(), true, false);
}
