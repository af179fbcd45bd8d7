#pragma once
// Byte-order marks: enbom_engine puts one mark in front of a text, debom_engine removes every
// mark from what it is given. T is wide_string (the mark U+FEFF) or byte_string (the UTF-8 mark
// EF BB BF).
#include "charset/through_engine.h"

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
    // gone (EF BB EF BB BF BF). A byte mark split between two calls is not seen and passes.
    void translate() override {
        const auto mark = bbl_kind<T>::bom;
        T& out = this->translated_buffer;
        const size_t start = out.size();
        for (const auto unit : this->untranslated_buffer) {
            out += unit;
            if (out.size() - start >= mark.size() && out.ends_with(mark))
                out.resize(out.size() - mark.size());
        }
        this->untranslated_buffer = bbl_kind<T>::empty;
    }

    static T ignite(const T& source) { return bbl_ignite<debom_engine>(source); }
};

} // namespace babel
