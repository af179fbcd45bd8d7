#pragma once
// Wrappers that turn a whole-string conversion function into an engine's translate and flush.
// unit_mask says how many input elements make one unit of the conversion: 0 for one, 1 for two
// (the bytes of a UTF-16 unit); a trailing part of a unit waits for the next call.
#include "charset/bbl_term.h"

#include <cstdint>

namespace babel {

template <class From, class To> using bbl_convert_function = To (*)(const From&);

namespace detail {
// Appends the conversion of the whole units at the front of input; answers how many elements that was.
template <class From, class To>
size_t convert_whole_units(uint32_t unit_mask, const From& input, To& output,
                           bbl_convert_function<From, To> convert) {
    const size_t n = input.size() & ~static_cast<size_t>(unit_mask);
    if (n == input.size())
        output += convert(input);
    else
        output += convert(input.substr(0, n));
    return n;
}
} // namespace detail

template <class From, class To>
void binary_engine_translate(uint32_t unit_mask, From& input, To& output,
                             bbl_convert_function<From, To> convert) {
    input.erase(0, detail::convert_whole_units(unit_mask, input, output, convert));
}

// A part of a unit left at the end becomes one "?", whatever its size.
template <class From, class To>
void binary_engine_flush(uint32_t unit_mask, From& input, To& output,
                         bbl_convert_function<From, To> convert) {
    const size_t n = detail::convert_whole_units(unit_mask, input, output, convert);
    const bool leftover = n != input.size();
    input = bbl_kind<From>::empty;
    if (leftover) output += bbl_kind<To>::broken;
}

} // namespace babel
