#pragma once
// The "timeHash" that the document stores beside each of its time stamps: the MD5 digest of
// the stamp's text joined with a fixed salt, so that the reader can tell an edited stamp.
#include <string>

namespace kiln {

// 32 lower-case hex digits: MD5 of the bytes of text followed by the salt.
std::string MangaTimeHash(const std::string& text);
// True only when hash equals MangaTimeHash(text) exactly, letter case and length included.
bool MangaTimeHashCorrect(const std::string& text, const std::string& hash);

} // namespace kiln
