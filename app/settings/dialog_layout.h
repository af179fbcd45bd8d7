#pragma once
// What the shortcut editor's two dialogs share in laying out their controls: buttons placed at
// fixed places and named for the caption translators, captions in the interface language, and
// the place of a dialog in the middle of the screen.
#include "app/i18n/message_table.h"

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace kiln {

QString InterfaceCaption(const MessageText& text);
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, const QRect& place);
void CentreOnScreen(QWidget* dialog);

} // namespace kiln
