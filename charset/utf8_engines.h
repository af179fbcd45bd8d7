#pragma once
// UTF-16 to UTF-8 and back. The encoder joins surrogate pairs (also when a pair is split
// between two translate() calls) and writes a lone surrogate as the three bytes of its own
// value; a high surrogate still waiting at flush() becomes "?". The decoder is lenient: it
// takes continuation bytes whatever their top bits, decodes overlong forms and encoded
// surrogates to their values, and gives "?" for a byte that cannot start a sequence, for a
// value above U+10FFFF, and for each byte of a sequence left incomplete at flush().
#include "charset/bbl_translate_engine.h"

namespace babel {

class unicode_to_utf8_engine : public bbl_translate_engine<wide_string, byte_string> {
public:
    void translate() override;
    static byte_string ignite(const wide_string& source) {
        return bbl_ignite<unicode_to_utf8_engine>(source);
    }
};

class utf8_to_unicode_engine : public bbl_translate_engine<byte_string, wide_string> {
public:
    void translate() override;
    static wide_string ignite(const byte_string& source) {
        return bbl_ignite<utf8_to_unicode_engine>(source);
    }
};

} // namespace babel
