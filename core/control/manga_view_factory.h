#pragma once
// How a document controller gets its canvas view. The controller library links before the view
// library, so the view library installs a factory at start-up and every controller makes its
// view through it. Without one (a program that shows no canvas) a controller gets a detached
// view: page and client pixels coincide, the client area is empty, nothing is drawn.
#include <memory>

namespace kiln {

class CMangaViewBase;

using TMangaViewFactory = std::unique_ptr<CMangaViewBase> (*)();

// Installed once at start-up, before the first document; null removes it.
void SetMangaViewFactory(TMangaViewFactory factory);
// A new view bound to no page: the installed factory's, or a detached one.
std::unique_ptr<CMangaViewBase> NewMangaView();

} // namespace kiln
