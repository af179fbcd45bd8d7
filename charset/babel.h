#pragma once
// The charset-conversion library: translation engines between UTF-16 text, UTF-8, UTF-16 byte
// strings, Shift_JIS (code page 932), EUC-JP, 7-bit JIS and ISO-2022-JP; the byte-order-mark
// engines, chains of engines, the factory that builds the conversion for a pair of encodings,
// encoding detection, and the conversion between the program's std::wstring and UTF-16.
#include "charset/base_encoding.h"
#include "charset/bbl_tables.h"
#include "charset/bbl_term.h"
#include "charset/bbl_translate_engine.h"
#include "charset/binary_engine.h"
#include "charset/bom_engines.h"
#include "charset/code_page_engines.h"
#include "charset/encoding_detection.h"
#include "charset/engine_factory.h"
#include "charset/init_babel.h"
#include "charset/jis_reader_engines.h"
#include "charset/jis_writer_engines.h"
#include "charset/through_engine.h"
#include "charset/twin_translate_engine.h"
#include "charset/utf8_engines.h"
#include "charset/wide_text.h"
#include "charset/word_engines.h"
