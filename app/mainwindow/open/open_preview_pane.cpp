/*
 * Shows a picture of the dialog's first selected file. The dialog's signals all lead to ShowFile,
 * which loads the picture and schedules a repaint, and paintEvent draws whatever was loaded last.
 * The flag m_shown links the two: while it is false the pane stays blank, whatever pixels
 * m_picture still holds.
 */
#include "app/mainwindow/open/open_preview_pane.h"

#include "app/mainwindow/open/open_preview.h"
#include "core/base/path_text.h"
#include "platform/qt_paths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>

namespace kiln {

COpenPreviewPane::COpenPreviewPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewPane"));
    setFixedSize(kBoxSide, kBoxSide);
}

// Gives null when the dialog has no grid layout to join. The dialog is the pane's parent and
// deletes it.
COpenPreviewPane* COpenPreviewPane::AddTo(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return nullptr;
    auto* pane = new COpenPreviewPane(&dialog);
    // Right of the file list, over the rows of the list.
    grid->addWidget(pane, 1, grid->columnCount(), 2, 1, Qt::AlignTop);
    // The file under the cursor, clicked or typed: the dialog's first chosen file.
    const auto follow = [pane, &dialog] { pane->ShowFile(dialog.selectedFiles().value(0)); };
    QObject::connect(&dialog, &QFileDialog::currentChanged, pane, follow);
    // The name field and the list are found by their object names; if one is not found, its signal
    // is simply not followed.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        QObject::connect(name, &QLineEdit::textChanged, pane, follow);
    if (auto* list = dialog.findChild<QListView*>(QStringLiteral("listView")); list && list->selectionModel())
        QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, pane, follow);
    return pane;
}

void COpenPreviewPane::ShowFile(const QString& path) {
    // The tests stop at the first failure, so an empty path or a folder never reaches the loader.
    m_shown = !path.isEmpty() && QFileInfo(path).isFile() &&
              LoadOpenPreview(WidePath(QtPathText(path)), kBoxSide, kBoxSide, m_picture);
    update();
}

void COpenPreviewPane::paintEvent(QPaintEvent*) {
    if (!m_shown) return;
    // The QImage only borrows the pixels of m_picture, which must stay in place until the drawing
    // is done.
    const QImage picture(reinterpret_cast<const uchar*>(m_picture.pixels), m_picture.width, m_picture.height,
                         qsizetype(m_picture.bytesPerLine), QImage::Format_RGB32);
    // Stored thumbnails may be larger than the box: scaled down, never up.
    const QSize size =
        picture.size().scaled(QSize(kBoxSide, kBoxSide).boundedTo(picture.size()), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 256 x 128 thumbnail is scaled to 192 x 96 and drawn at (0, 48); a 100 x 50 one keeps its
    // size.
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                      picture);
}

} // namespace kiln
