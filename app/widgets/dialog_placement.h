#pragma once
// Where a dialog comes up when it has no place of its own: in the middle of the screen.
class QWidget;

namespace kiln {

void CentreOnScreen(QWidget* dialog);

} // namespace kiln
