#pragma once
// The CCITT Group 4 (T.6) decoder of bilevel TIFF strips: each row coded against the row above
// it, the first against a white one.
#include <cstddef>
#include <cstdint>

namespace kiln {

// Decodes rows of width pixels into out, rowBytes a row, leftmost pixel in the top bit, black
// set (the unused bits of each row stay clear). False for a stream that is damaged, ends before
// the last row or asks for the uncompressed mode.
bool FaxG4Decode(const uint8_t* data, size_t size, uint32_t width, uint32_t rows, size_t rowBytes,
                 uint8_t* out);

} // namespace kiln
