#pragma once
// The main window's floating tool windows: the tool panel set, and the layer and object windows
// with the text style dialog they share. The program makes them after the main window's first
// paint; they go in the reverse order.
#include <memory>

class TFormLayer;
class TFormObject;
class TFormObjectText;

namespace kiln {

class CToolPanelSet;

struct TMainToolWindows {
    TMainToolWindows();
    ~TMainToolWindows();
    TMainToolWindows(const TMainToolWindows&) = delete;
    TMainToolWindows& operator=(const TMainToolWindows&) = delete;

    std::unique_ptr<CToolPanelSet> panels;
    std::unique_ptr<TFormLayer> layer;
    std::unique_ptr<TFormObject> object;
    std::unique_ptr<TFormObjectText> textDialog;
};

} // namespace kiln
