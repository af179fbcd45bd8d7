#pragma once
// The library's one-time set-up and the two maps it fills: which full-width katakana a
// half-width katakana forms together with a following voiced (0x5E) or semi-voiced (0x5F)
// sound mark. Keys are 7-bit JIS X 0201 katakana codes, values JIS X 0208 codes; a key that is
// absent reads as 0 (no combined form).
#include <cstdint>
#include <map>

namespace babel {

using bbl_code_map = std::map<uint32_t, uint32_t>;

// Fills the two maps on its first call; every later call returns at once. Safe to call from
// several threads.
void init_babel();

namespace bbl_transmap {
// Empty until init_babel() has run.
const bbl_code_map& half_to_full_jis1();
const bbl_code_map& half_to_full_jis2();
} // namespace bbl_transmap

} // namespace babel
