#pragma once
// UTF-16 text as bytes: WORD stores each 16-bit unit low byte first, cross_WORD high byte
// first. A lone last byte on the byte side is malformed and becomes one "?" unit; the engines
// hold it back until the next translate() in case its partner follows.
#include "charset/bbl_translate_engine.h"
#include "charset/binary_engine.h"

namespace babel {

wide_string WORD_to_unicode(const byte_string& source);
wide_string cross_WORD_to_unicode(const byte_string& source);
byte_string unicode_to_WORD(const wide_string& source);
byte_string unicode_to_cross_WORD(const wide_string& source);

// One engine template for the four directions: Convert is the whole-string function, and
// UnitMask 1 when two input bytes make one unit.
template <class From, class To, bbl_convert_function<From, To> Convert, uint32_t UnitMask>
class bbl_word_engine : public bbl_translate_engine<From, To> {
public:
    void translate() override {
        binary_engine_translate(UnitMask, this->untranslated_buffer, this->translated_buffer, Convert);
    }
    void flush() override {
        binary_engine_flush(UnitMask, this->untranslated_buffer, this->translated_buffer, Convert);
    }
    static To ignite(const From& source) { return bbl_ignite<bbl_word_engine>(source); }
};

using WORD_to_unicode_engine = bbl_word_engine<byte_string, wide_string, WORD_to_unicode, 1>;
using cross_WORD_to_unicode_engine = bbl_word_engine<byte_string, wide_string, cross_WORD_to_unicode, 1>;
using unicode_to_WORD_engine = bbl_word_engine<wide_string, byte_string, unicode_to_WORD, 0>;
using unicode_to_cross_WORD_engine = bbl_word_engine<wide_string, byte_string, unicode_to_cross_WORD, 0>;

} // namespace babel
