#pragma once
// Builds test texts: from the unit values written in the test tables, or at random.
#include "charset/bbl_translate_engine.h"

#include <algorithm>
#include <initializer_list>
#include <random>

namespace babel::test {

inline byte_string bytes(std::initializer_list<int> values) {
    byte_string text;
    for (int v : values) text += static_cast<char>(v);
    return text;
}

inline wide_string units(std::initializer_list<int> values) {
    wide_string text;
    for (int v : values) text += static_cast<char16_t>(v);
    return text;
}

// Random UTF-16 rich in the awkward cases: ASCII and U+0000, lone high and low surrogates,
// surrogate pairs, and any other unit.
inline wide_string random_utf16(std::mt19937& rng, size_t length) {
    std::uniform_int_distribution<int> kind(0, 5), any(0, 0xFFFF), high(0xD800, 0xDBFF), low(0xDC00, 0xDFFF),
        ascii(0, 0x7F);
    wide_string text;
    while (text.size() < length) {
        switch (kind(rng)) {
        case 0:
            text += static_cast<char16_t>(ascii(rng));
            break;
        case 1:
            text += static_cast<char16_t>(high(rng));
            break;
        case 2:
            text += static_cast<char16_t>(low(rng));
            break;
        case 3:
            text += static_cast<char16_t>(high(rng));
            text += static_cast<char16_t>(low(rng));
            break;
        default:
            text += static_cast<char16_t>(any(rng));
            break;
        }
    }
    return text;
}

// What an engine gives for input it is handed once, before flush().
template <class Engine> typename Engine::to_type translated(const typename Engine::from_type& input) {
    Engine engine;
    engine.untranslated_buffer = input;
    engine.translate();
    return engine.translated_buffer;
}

// Feeds source to the engine in random parts, most of them a few units long, translating after
// each, then flushes; answers all the output.
template <class From, class To>
To feed_in_parts(bbl_translate_engine<From, To>& engine, const From& source, std::mt19937& rng) {
    size_t pos = 0;
    while (pos < source.size()) {
        const size_t wanted = rng() % 4 == 0 ? 1 + rng() % 3000 : 1 + rng() % 5;
        const size_t length = std::min(source.size() - pos, wanted);
        engine.untranslated_buffer += source.substr(pos, length);
        engine.translate();
        pos += length;
    }
    engine.flush();
    To out;
    out.swap(engine.translated_buffer);
    return out;
}

} // namespace babel::test
