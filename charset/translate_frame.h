#pragma once
// The translate() loop the Japanese and code-page engines share. A step converts one character
// from position i: it answers how many input elements it consumed, or 0 when the character is
// not complete in the input yet, which ends the call and leaves the rest waiting for more input
// or for flush().
// Output is gathered in a local chunk and appended a chunk at a time; a new character is only
// started while fewer than 1,000 elements are in it, and no step writes more than a few.
#include "charset/bbl_translate_engine.h"

#include <cstdint>
#include <string_view>
#include <utility>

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

// Converts from the front of input, appending to output; answers how many elements of input
// were consumed. Step: size_t(View in, size_t i, size_t n, bbl_chunk<To>& out).
template <class View, class To, class Step> size_t bbl_convert_frame(View input, To& output, Step&& step) {
    const size_t n = input.size();
    // Room for the output of a typical text, so a long text is not copied again and again as the
    // output grows: a decoder writes at most one unit per byte, an encoder mostly two bytes per unit.
    constexpr size_t growth = sizeof(typename To::value_type) > sizeof(typename View::value_type) ? 1 : 2;
    output.reserve(output.size() + growth * n);
    bbl_chunk<To> chunk;
    size_t i = 0;
    while (i < n) {
        if (chunk.full()) chunk.move_to(output);
        const size_t used = step(input, i, n, chunk);
        if (used == 0) break;
        i += used;
    }
    chunk.move_to(output);
    return i;
}

// An engine whose translate() is one frame over its waiting input. Its ignite() converts the
// source where it stands, without first copying it into the engine.
template <class Base> class bbl_frame_engine : public Base {
public:
    using from_view = std::basic_string_view<typename Base::from_type::value_type>;

    // Converts from the front of input into translated_buffer; answers the elements consumed.
    virtual size_t convert(from_view input) = 0;

    void translate() override { this->untranslated_buffer.erase(0, convert(this->untranslated_buffer)); }
};

// translate() and flush() on the whole source, as bbl_ignite, for a bbl_frame_engine.
template <class Engine> typename Engine::to_type bbl_ignite_frame(const typename Engine::from_type& source) {
    Engine engine;
    const size_t used = engine.convert(source);
    engine.untranslated_buffer.assign(source, used);
    engine.flush();
    return std::move(engine.translated_buffer);
}

inline uint8_t bbl_byte(std::string_view text, size_t i) {
    return static_cast<uint8_t>(text[i]);
}

} // namespace babel
