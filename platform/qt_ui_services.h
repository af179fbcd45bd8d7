#pragma once
// The core's user-interface services over Qt: pumping pending events and the wait cursor.
#include "core/base/ui_services.h"

namespace kiln {

class CQtUiServices : public CUiServices {
public:
    void ProcessMessages() override;
    // Qt keeps a stack of override cursors, so the previous cursor needs no handle.
    TCursor BeginWaitCursor() override;
    void EndWaitCursor(TCursor previous) override;
};

} // namespace kiln
