#pragma once
// The open dialog's preview pane: the picture of the file under the cursor (LoadOpenPreview),
// centred in a fixed box; empty for a file without one.
#include "core/image/image32.h"

#include <QWidget>

class QFileDialog;

namespace kiln {

class COpenPreviewPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxSide = 192;

    explicit COpenPreviewPane(QWidget* parent = nullptr);
    // Joins a non-native file dialog, beside its file list, following its current file.
    static COpenPreviewPane* AddTo(QFileDialog& dialog);

    void ShowFile(const QString& path);
    bool HasPicture() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CImage32 m_picture;
    bool m_shown = false;
};

} // namespace kiln
