#pragma once
// The update bits every operation answers: which panels of the main window to refresh after it.
#include <cstdint>

namespace kiln {

// Update bits of the main window's panels, 0 meaning nothing to refresh. The main window applies
// them in a fixed order; muEdited and the bits without a name ask for no refresh.
enum TMangaUpdate : int32_t {
    muLayerView = 0x1,
    muObjectView = 0x2,
    muBrushSize = 0x4,
    muColorView = 0x8,
    muNaviView = 0x10,
    muNaviResize = 0x20,
    muAlignControl = 0x40,
    muObjectResize = 0x80,
    muCanvasView = 0x100,
    muCanvasResize = 0x200,
    muBrushList = 0x400,
    muLayerResize = 0x800,
    // The colour panel takes the colour the eyedropper picked.
    muSpoit = 0x1000,
    // The undo list offers the steps the operation left.
    muUndoList = 0x2000,
    // The tool options window enables what the operation left behind (the commit button of a
    // pending move).
    muToolEnable = 0x4000,
    muEdited = 0x8000,
    muToolbar = 0x10000,
    muActiveTool = 0x20000,
    muToolControl = 0x80000,
    muLayerActiveTop = 0x100000,
    muScrollBar = 0x200000,
    muLayerPreview = 0x400000,
};

} // namespace kiln
