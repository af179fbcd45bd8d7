#pragma once
// Captions in a language longer than the one a window was laid out for: a label, check box or
// radio button whose caption overruns its fixed width is set in a smaller face (down to
// kSmallestCaptionPoints) rather than cut, and keeps the whole caption as its tip.
class QWidget;

namespace kiln {

constexpr double kSmallestCaptionPoints = 6.5;

void FitCaptions(QWidget& window);

} // namespace kiln
