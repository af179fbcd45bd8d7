/*
 * Moves a dialog so that its middle meets that of the primary screen's available area.
 */
#include "app/widgets/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kiln {

// Size the dialog first: the offset is half its present size.
void CentreOnScreen(QWidget* dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

} // namespace kiln
