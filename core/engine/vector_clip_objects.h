#pragma once
// What a vector clipboard record names on a live page. The record may come from any program
// that wrote our clipboard format, or outlive the edits that changed its layer: it names
// objects only while its layer is still a vector layer with as many objects as when they were
// copied, and its indexes are strictly ascending within that count, as our own records are.
#include "core/base/vector_clip_record.h"

#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayer;
class CMangaVector;

// The record's layer and its objects in index order; false, and both untouched, when the
// record names nothing on the page.
bool VectorClipObjects(const CMangaEngine& page, const TVectorClipRecord& record, CMangaLayer** layer,
                       std::vector<CMangaVector*>* objects);

} // namespace kiln
