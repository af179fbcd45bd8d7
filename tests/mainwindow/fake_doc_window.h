#pragma once
// The fake document window of the main-window tests as the widget the MDI area holds.
#include "document/fake_document_window.h"

#include <QWidget>

namespace kiln {

// The same as the widget the main window's MDI area holds.
class CFakeDocWindow : public QWidget, public CFakeDocumentWindow {
public:
    using CFakeDocumentWindow::CFakeDocumentWindow;
};

} // namespace kiln
