#pragma once
// The translate() loop the Japanese engines share. A step converts one character from position
// i: it answers how many input elements it consumed, or 0 when the character is not complete in
// the input yet, which ends the call and leaves the rest waiting for more input or for flush().
// Output is gathered in a local chunk and appended a chunk at a time; a new character is only
// started while fewer than 1,000 elements are in it, and no step writes more than a few.
#include "charset/bbl_translate_engine.h"

#include <cstdint>
#include <string_view>

namespace babel {

template <class T> class bbl_chunk {
public:
    using unit = typename T::value_type;
    static constexpr size_t start_limit = 1000;

    void put(unit u) { data_[size_++] = u; }
    void put(std::basic_string_view<unit> text) {
        for (const unit u : text) data_[size_++] = u;
    }
    // Two bytes, the high one first (a two-byte code held as one number).
    void put_pair(uint32_t code) {
        put(static_cast<unit>(code >> 8));
        put(static_cast<unit>(code & 0xFF));
    }
    bool full() const { return size_ >= start_limit; }
    void move_to(T& out) {
        out.append(data_, size_);
        size_ = 0;
    }

private:
    unit data_[1024];
    size_t size_ = 0;
};

// Step: size_t(const From& in, size_t i, size_t n, bbl_chunk<To>& out).
template <class From, class To, class Step> void bbl_translate_frame(From& input, To& output, Step&& step) {
    const size_t n = input.size();
    bbl_chunk<To> chunk;
    size_t i = 0;
    while (i < n) {
        if (chunk.full()) chunk.move_to(output);
        const size_t used = step(input, i, n, chunk);
        if (used == 0) break;
        i += used;
    }
    chunk.move_to(output);
    input.erase(0, i);
}

inline uint8_t bbl_byte(const byte_string& text, size_t i) {
    return static_cast<uint8_t>(text[i]);
}

} // namespace babel
