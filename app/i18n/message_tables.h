#pragma once
// The run-time texts of the windows, one table per window area: messages and questions, menu
// captions that change with the state, combo-box and popup items, status texts, default names
// and file-dialog filters. Each returns the text of an id in the current language, or the empty
// text. Texts keep their "%0".."%2" markers except ProjectDeleteStr's, which it fills itself.
#include <string>

namespace kiln {

// Main window and document window.
std::wstring MainStr(int id);
std::wstring ChildStr(int id);

// Layer panel (questions naming the active layer by "%0") and tool options.
std::wstring LayerStr(int id);
std::wstring ControlStr(int id);

// Tool panels.
std::wstring ToolbarStr(int id);
std::wstring PaletteStr(int id);
std::wstring ObjectStr(int id);
std::wstring Object3DStr(int id);
std::wstring ObjectComicStr(int id);
std::wstring AlignStr(int id);
std::wstring BrushStr(int id);
std::wstring BrushControlStr(int id);
std::wstring BrushDesignStr(int id);

// Dialogs.
std::wstring EnvStr(int id);
std::wstring FilterBalanceStr(int id);
std::wstring FilterLevelStr(int id);
std::wstring FilterMosaicStr(int id);
std::wstring PrintOutStr(int id);
std::wstring ProjectStr(int id);
std::wstring NewStr(int id);
std::wstring NewProjectStr(int id);
std::wstring ObjectTextStr(int id);
std::wstring DitherStr(int id);
std::wstring LayerHalftoneStr(int id);
std::wstring LayerPropertyStr(int id);
std::wstring RasterizeOptionStr(int id);
// Page numbers stored as parameters 0 (first) and 1 (last) are filled in.
std::wstring ProjectDeleteStr(int id);
std::wstring ProjectExportStr(int id);
std::wstring ProjectWebStr(int id);
std::wstring PSDOptionStr(int id);
std::wstring SelectBorderStr(int id);
std::wstring ShortcutStr(int id);
std::wstring ShortcutInputStr(int id);
std::wstring TextureNameStr(int id);
std::wstring ColorManagementStr(int id);
std::wstring WagaraStr(int id);
std::wstring ShortcutMenuStr(int id);

} // namespace kiln
