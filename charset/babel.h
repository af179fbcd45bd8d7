#pragma once
// The charset-conversion library: translation engines between UTF-16 text, UTF-8 and UTF-16
// byte strings, the byte-order-mark engines, chains of engines, and the conversion between the
// program's std::wstring and UTF-16.
#include "charset/bbl_term.h"
#include "charset/bbl_translate_engine.h"
#include "charset/binary_engine.h"
#include "charset/bom_engines.h"
#include "charset/init_babel.h"
#include "charset/through_engine.h"
#include "charset/twin_translate_engine.h"
#include "charset/utf8_engines.h"
#include "charset/wide_text.h"
#include "charset/word_engines.h"
