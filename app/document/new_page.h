#pragma once
// The blank page of a new document window: one first layer of the chosen type at the chosen size
// and resolution, an optional plain background, and an optional comic page guide on a vector
// layer kept at the bottom of the stack under the first layer.
#include "app/document/doc_window.h"

namespace kiln {

class MarletChild;

// The guide templates: professional, small-press, and the two as two-page spreads.
constexpr int kComicTemplateCount = 4;

// Resets the document's page to the blank page asked for, with an empty history; false when the
// page or its guide cannot be had (memory).
bool InitializeNewPage(MarletChild& document, const TNewDocument& page);

} // namespace kiln
