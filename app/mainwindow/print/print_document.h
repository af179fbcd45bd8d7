#pragma once
// Printing one page on a QPrinter at its physical size, as bands of printer pixels (see
// print_bands.h). A page can be its own print job or go into a job its caller has begun (a
// project prints every page into one document, starting a new sheet between pages itself).
// A print whose page composite (or first band) cannot be had sends nothing, begins no job of
// its own and says so; a band failing later ends the print there, said the same way.
#include "app/mainwindow/print/print_bands.h"
#include "core/base/progress.h"

class QPainter;
class QPrinter;

namespace kiln {

class CMangaEngine;
class CPrintOutInfo;

// Placement is PrintUpperLeft or PrintCenter. With job null the page is a job of its own: it
// begins only when there is something to print and the composite was had (a white page makes
// an empty job); otherwise the bands are drawn with the caller's painter on the printer. False
// when nothing could be printed (the artist was told) or the printer refused to begin.
bool PrintDocument_Print(QPrinter* printer, CMangaEngine& page, const CPrintOutInfo& info, int placement,
                         TProgressCallback progress, QPainter* job = nullptr);
// The same with the composites from composer.
bool PrintComposed(QPrinter* printer, const TPrintPlan& plan, CPrintComposer& composer,
                   TProgressCallback progress, QPainter* job);

} // namespace kiln
