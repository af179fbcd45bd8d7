/*
 * Turns message texts into Qt strings, makes buttons owned by their parent and centres dialogs,
 * keeping no state between calls.
 */
#include "app/settings/dialog_layout.h"

#include "app/settings/shortcut_commands.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace kiln {

QString InterfaceCaption(const MessageText& text) {
    return QString::fromStdWString(InterfaceText(text));
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Enter presses the dialog's default button only, never the one last clicked.
    button->setAutoDefault(false);
    return button;
}

// With 1920 by 1040 pixels available from the origin, a 585 by 272 dialog moves to 959 - 292 and
// 519 - 135, that is 667, 384.
void CentreOnScreen(QWidget* dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

} // namespace kiln
