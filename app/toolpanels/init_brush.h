#pragma once
// The brush the next stroke draws with, by tool: the eraser's for the eraser, the stamp's for the
// stamp, otherwise the normal brush (the brush panel's chosen entry, or the built-in one).
namespace kiln {

class CMangaControl;
class CMangaTool;

void InitBrush(CMangaControl& control, const CMangaTool& tool);

} // namespace kiln
