#pragma once
// The layer panel's stack commands: duplicate, delete, merge down, merge a folder into one
// layer, and gather the selected layers into a new folder. Each is refused without a change
// or a record where the page's permission test says no; the callers refresh with their own
// bits.
namespace kiln {

class CMangaEvent;

// The active layer (a folder with its contents), or every selected layer as one block above
// the topmost of them.
void EventLayerDuplicate(CMangaEvent* event);
void EventLayerDuplicate_One(CMangaEvent* event);
void EventLayerDuplicate_Many(CMangaEvent* event);
// Never empties the stack.
void EventLayerRemove(CMangaEvent* event);
void EventLayerRemove_One(CMangaEvent* event);
void EventLayerRemove_Many(CMangaEvent* event);
void EventLayerMergeDown(CMangaEvent* event);
void EventLayerMergeFolder(CMangaEvent* event);
// A new folder right above the topmost selected layer holds every selected layer (with the
// contents of selected folders) in their order.
void EventLayerCombineInFolder(CMangaEvent* event);

} // namespace kiln
