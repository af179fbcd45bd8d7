// TMDIChild: picture files dropped on the window become layers of the active document.
#include "app/docwindow/mdi_child.h"

#include "app/document/doc_drops.h"
#include "app/document/image_import.h"
#include "core/base/system_dialogs.h"
#include "core/engine/manga_update.h"
#include "platform/qt_paths.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

void TMDIChild::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMDIChild::dropEvent(QDropEvent* event) {
    const std::vector<std::wstring> paths = kiln::DroppedPaths(*event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    // Imported once the drop has ended: a long read or a message must not hold the drag source.
    QTimer::singleShot(0, this, [this, paths] { WMDROPFILES(paths); });
}

void TMDIChild::WMDROPFILES(const std::vector<std::wstring>& paths) {
    const kiln::TDropOutcome outcome = kiln::ImportDroppedFiles(m_host.active, m_host.dialogs, paths);
    if (!outcome.failed.empty())
        kiln::ShowDialog(kiln::DropFailureText(outcome.failed), kiln::DT_Warning, kiln::DB_OK);
}

bool TMDIChild::AddImage(const std::wstring& path) {
    kiln::TImportedImage image;
    BeforeProgress(false);
    const bool read = kiln::OpenImage(path, &image, Progress());
    AfterProgress();
    if (!read) return false;
    m_document.Run(kiln::AddOpenedImage, image);
    Apply(kiln::muLayerResize | kiln::muCanvasView | kiln::muObjectResize | kiln::muNaviResize);
    return true;
}
