#pragma once
// Before the page is used whole (undo, redo, save, close), an open transform is settled as the
// artist answers "Apply Transform?": Yes applies it, No cancels it, Cancel keeps it open and
// stops what was asked. A transform that changed nothing closes without a question.
namespace kiln {

class CDocument;

// True when no transform is open any more; false when the artist keeps it open.
bool EndTransformAsking(CDocument& document);

} // namespace kiln
