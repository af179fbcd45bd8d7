#pragma once
// Runs a window's caption table once, at its first showing or activation, whichever comes first,
// so a window paints translated from its first appearance. The table is the one named by the
// window's object name (a dialog's "FormNew") or else by its class name without the leading T
// (TFormLayer's is FormLayer's); a window with neither keeps its texts.
class QEvent;
class QWidget;

namespace kiln {

// Called from the window's event handler with its first-activation flag, which it clears at the
// first show or activation.
void TranslateAtFirstActivation(QWidget& window, const QEvent& event, bool& firstActivate);
// The same translation at once, for a window whose users caption it before its first showing.
void TranslateOnce(QWidget& window, bool& firstActivate);

} // namespace kiln
