#pragma once
// The pass-through engine: its output is its input. The byte-order-mark engines build on it.
#include "charset/bbl_translate_engine.h"

namespace babel {

template <class T> class through_engine : public bbl_translate_engine<T, T> {
public:
    void translate() override {
        this->translated_buffer += this->untranslated_buffer;
        this->untranslated_buffer = bbl_kind<T>::empty;
    }
    // Nothing ever waits, so there is nothing to finish.
    void flush() override {}

    static T ignite(const T& source) { return source; }
};

} // namespace babel
