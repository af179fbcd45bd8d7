#pragma once
// Readers of 7-bit JIS, the stateful encoding in which escape sequences and the shift bytes SO
// and SI select the character set of the bytes that follow: into Shift_JIS, into EUC-JP, and
// into ISO-2022-JP (ASCII and JIS X 0208 only, half-width katakana made full-width, a katakana
// and a following sound mark joined into one character). An unknown escape sequence is
// dropped; ESC ( J (JIS X 0201 Roman) reads as ASCII in all three. ESC $ ( waits for its fourth
// byte, so a JIS X 0212 designation split between two inputs is still recognised.
#include "charset/bbl_translate_engine.h"
#include "charset/jis_sets.h"
#include "charset/translate_frame.h"

namespace babel {

// The input's escape state; flush() forgets it.
class jis_reader_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, byte_string>> {
public:
    int32_t current_set = jis_ascii;

    void flush() override;
    void clear() override;

protected:
    // A step for SO, SI or ESC at i: answers the bytes consumed, 0 for an escape sequence not
    // complete yet, or none when the byte is a character of current_set.
    static constexpr size_t not_a_switch = ~size_t{0};
    size_t read_switch(std::string_view in, size_t i, size_t n);
};

// JIS X 0212 characters have no Shift_JIS form: each becomes one "?".
class jis_to_sjis_engine : public jis_reader_engine {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<jis_to_sjis_engine>(source);
    }
};

class jis_to_euc_engine : public jis_reader_engine {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<jis_to_euc_engine>(source);
    }
};

// Reads the voiced and semi-voiced forms from the maps init_babel() fills; before that, each
// katakana and each sound mark becomes a full-width character of its own. ISO-2022-JP has no
// JIS X 0212: each such character becomes one "?".
class jis_to_iso2022jp_engine : public jis_reader_engine {
public:
    int32_t output_set = jis_ascii; // jis_ascii or jis_kanji: what is in force in the output

    size_t convert(from_view input) override;
    void flush() override;
    void clear() override;
    static byte_string ignite(const byte_string& source) {
        return bbl_ignite_frame<jis_to_iso2022jp_engine>(source);
    }

private:
    void select_output(int32_t set, bbl_chunk<byte_string>& out);
};

} // namespace babel
