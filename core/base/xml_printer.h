#pragma once
// The one printer of the program's XML files: the declaration line, then every element on a line
// of its own indented by four spaces per level, an element without children as "<name ... />",
// an element holding only text as "<name>text</name>", attributes in the order they were set,
// line feeds only, UTF-8 without byte-order mark. Texts are escaped so that any XML reader opens
// the file again: a character XML cannot hold (a lone surrogate, a control character, a malformed
// UTF-8 byte) is written as U+FFFD, and tab, line feed and carriage return as character
// references, so they survive the attribute-value normalisation of other readers.
#include <string>

#include <tinyxml2.h>

namespace kiln {

std::string PrintXml(const tinyxml2::XMLDocument& document);

} // namespace kiln
