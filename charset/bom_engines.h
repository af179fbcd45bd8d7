#pragma once
// Byte-order marks: enbom_engine puts one mark in front of a text, debom_engine removes every
// mark from what it is given. T is wide_string (the mark U+FEFF) or byte_string (the UTF-8 mark
// EF BB BF).
#include "charset/through_engine.h"

#include <algorithm>
#include <string_view>

namespace babel {

template <class T> class enbom_engine : public through_engine<T> {
public:
    // The mark is in the output from the start, so translate() never adds it again.
    enbom_engine() { this->translated_buffer = bbl_kind<T>::bom; }

    static bbl_translater<T, T> create() { return bbl_translater<T, T>(new enbom_engine); }

    // Readies the engine for a new text, which again begins with the mark.
    void clear() override {
        this->untranslated_buffer = bbl_kind<T>::empty;
        this->translated_buffer = bbl_kind<T>::bom;
    }

    static T ignite(const T& source) { return bbl_ignite<enbom_engine>(source); }
};

template <class T> class debom_engine : public through_engine<T> {
public:
    // Removes every mark in the input held, also one that only forms once an inner mark is
    // gone (EF BB EF BB BF BF). The start of a byte mark at the end waits for the next call, so
    // a mark split between two inputs goes too.
    void translate() override {
        const auto mark = bbl_kind<T>::bom;
        T& out = this->translated_buffer;
        const size_t start = out.size();
        for (const auto unit : this->untranslated_buffer) {
            out += unit;
            if (out.size() - start >= mark.size() && out.ends_with(mark))
                out.resize(out.size() - mark.size());
        }
        size_t held = std::min(mark.size() - 1, out.size() - start);
        while (held > 0 && !mark.starts_with(
                               std::basic_string_view<typename T::value_type>(out).substr(out.size() - held)))
            --held;
        this->untranslated_buffer.assign(out, out.size() - held, held);
        out.resize(out.size() - held);
    }

    // A part of a mark still waiting is text after all.
    void flush() override {
        this->translated_buffer += this->untranslated_buffer;
        this->untranslated_buffer = bbl_kind<T>::empty;
    }

    static T ignite(const T& source) { return bbl_ignite<debom_engine>(source); }
};

} // namespace babel
