#pragma once
// Makes the canvas view the view of every document controller made from now on; installed once
// at start-up, before the first document.
namespace kiln {

void InstallMangaView();

} // namespace kiln
