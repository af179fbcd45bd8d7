#pragma once
// The one place a Qt key event becomes a key of the documents: the main window, the document
// window, the tool windows and the layer strip all hand theirs here.
class QKeyEvent;

namespace kiln {

class CDocument;
class CInputRouter;

// The event as the program's virtual key, pressed or released, through the router to the
// document; false when there is no document or the key has no virtual code, and the widget's
// own handling has it.
bool OnKeyEvent(CInputRouter& router, CDocument* document, const QKeyEvent& event);

} // namespace kiln
