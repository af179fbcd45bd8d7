#pragma once
// UTF-16 to and from 7-bit ASCII ("ansi"), Shift_JIS with the code page 932 repertoire, and
// EUC-JP with JIS X 0212 and half-width katakana, all through the library's own tables. The
// engines work unit by unit: a surrogate is an ordinary unit to them, so a character beyond the
// Basic Multilingual Plane becomes two "?". The encoders drop private-use units (U+E000 to
// U+F8FF), which no table maps; every other unit without a mapping becomes "?".
#include "charset/bbl_tables.h"
#include "charset/bbl_translate_engine.h"
#include "charset/translate_frame.h"

namespace babel {

class ansi_to_unicode_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, wide_string>> {
public:
    size_t convert(from_view input) override;
    static wide_string ignite(const byte_string& source) {
        return bbl_ignite_frame<ansi_to_unicode_engine>(source);
    }
};

// Bytes that are no lead byte and no katakana (0x80, 0xA0, 0xFD-0xFF) read as the unit of the
// same number; a pair without a character, the user-defined area included, is one "?".
class sjis_cp932_to_unicode_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, wide_string>> {
public:
    size_t convert(from_view input) override;
    static wide_string ignite(const byte_string& source) {
        return bbl_ignite_frame<sjis_cp932_to_unicode_engine>(source);
    }
};

class euc_to_unicode_engine : public bbl_frame_engine<bbl_translate_engine<byte_string, wide_string>> {
public:
    size_t convert(from_view input) override;
    static wide_string ignite(const byte_string& source) {
        return bbl_ignite_frame<euc_to_unicode_engine>(source);
    }
};

// Units below 0x80 are written as they are; the others as the table's value, one byte up to
// 0xFF, two up to 0xFFFF, three above.
template <const bbl_table& Table>
class unicode_to_table_engine : public bbl_frame_engine<bbl_translate_engine<wide_string, byte_string>> {
public:
    size_t convert(from_view input) override;
    static byte_string ignite(const wide_string& source) {
        return bbl_ignite_frame<unicode_to_table_engine>(source);
    }
};

using unicode_to_ansi_engine = unicode_to_table_engine<bbl_no_table>;
using unicode_to_sjis_cp932_engine = unicode_to_table_engine<bbl_transmap::unicode_cp932_table>;
using unicode_to_euc_engine = unicode_to_table_engine<bbl_transmap::unicode_euc_table>;

extern template class unicode_to_table_engine<bbl_no_table>;
extern template class unicode_to_table_engine<bbl_transmap::unicode_cp932_table>;
extern template class unicode_to_table_engine<bbl_transmap::unicode_euc_table>;

} // namespace babel
