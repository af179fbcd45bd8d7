#pragma once
// What the artist is told of a document that opened without all it holds: the layers whose
// pixels were missing and what full lists passed over. Empty when it opened whole.
#include "core/fileio/wqd_open_info.h"

#include <string>

namespace kiln {

std::wstring OpenedShortText(const CWQDOpenInfo& info);
// Shows that text with the file's path as a warning, when there is any.
void TellOpenedShort(const CWQDOpenInfo& info, const std::wstring& path);

} // namespace kiln
