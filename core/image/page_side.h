#pragma once
// The largest side of a page in pixels. Pictures are read no larger, since each may become a page.
namespace kiln {

constexpr int kMaxPageSide = 32760;

} // namespace kiln
