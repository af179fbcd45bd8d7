#pragma once
// Shift_JIS and EUC-JP into each other and into 7-bit JIS with escape sequences. JIS X 0208
// characters move by arithmetic, the IBM extensions of code page 932 through the library's
// tables. What cannot be converted becomes "?"; a character cut off at the end of the input
// waits for the next translate() and becomes one "?" per byte at flush(). The user-defined
// Shift_JIS area (lead bytes 0xF0-0xF9) has no JIS X 0208 form and becomes "??"; an EUC-JP pair
// outside the 94 x 94 positions becomes "?" in JIS rather than control codes.
#include "charset/bbl_translate_engine.h"
#include "charset/jis_sets.h"
#include "charset/translate_frame.h"

namespace babel {

class sjis_to_euc_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, byte_string>> {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<sjis_to_euc_engine>(source);
    }
};

// JIS X 0212 characters have no Shift_JIS form: each becomes one "?".
class euc_to_sjis_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, byte_string>> {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<euc_to_sjis_engine>(source);
    }
};

// The escape state of a 7-bit JIS output stream. flush() ends the stream in ASCII.
class jis_writer_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, byte_string>> {
public:
    int32_t current_set = jis_ascii;

    void flush() override;
    void clear() override;

protected:
    // Writes the designation of set when another one is in force.
    void select(int32_t set, bbl_chunk<byte_string>& out);
};

class sjis_to_jis_engine : public jis_writer_engine {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<sjis_to_jis_engine>(source);
    }
};

class euc_to_jis_engine : public jis_writer_engine {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<euc_to_jis_engine>(source);
    }
};

} // namespace babel
