#pragma once
// What the canvas commands (image and canvas size, crop, merge, rotation) share around their
// engine work: the program's progress window, and the refresh once the page changed
// size or content.
#include "core/base/progress.h"

#include <functional>

namespace kiln {

class CCommandShell;
class CDocument;

// The wait cursor and the progress window, which the engine work reports to, for as long as it
// lives. Its Cancel is enabled only for work that builds the new page aside and so can stop.
class CCanvasProgress {
public:
    explicit CCanvasProgress(bool cancellable = false);
    ~CCanvasProgress();
    CCanvasProgress(const CCanvasProgress&) = delete;
    CCanvasProgress& operator=(const CCanvasProgress&) = delete;

    TProgressCallback Callback() const;
};

// The record hook of work that builds the new page aside: once it is whole the work can no longer
// stop, so Cancel greys, and push makes the undo record before anything changes.
std::function<bool()> RecordWhenWhole(std::function<bool()> push);

// The view centred on the page when centre is set, then the document window laid out, the page
// marked edited, and the navigator, layer, object and undo panels refreshed.
void AfterCanvasEdit(CCommandShell& shell, CDocument& document, bool centre);

} // namespace kiln
