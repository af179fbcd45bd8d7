/*
 * Moves one position, pos_, forward through the text, and each call of Next passes over character
 * data, comments, CDATA and declarations until a start or end tag can be reported. The stack open_
 * holds the names of the elements not yet closed; end tags are matched against it, and it tells
 * whether text stands outside every element. The reading helpers return false on bad markup, which
 * their callers turn into Fault, and that state is final. Names are views into the text, while
 * attribute values are copied because their references have to be resolved.
 */
#include "core/base/xml_scanner.h"

#include "core/base/utf8.h"
#include "core/base/xml_helpers.h"

namespace kiln {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The code point of a numeric reference body ("#65", "#x41"); 0 when it is not one.
char32_t NumericReference(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') return 0;
    const bool hex = body[1] == 'x';
    body.remove_prefix(hex ? 2 : 1);
    // Eight digits cannot overflow 32 bits: the largest values are 0xFFFFFFFF and 99999999.
    if (body.empty() || body.size() > 8) return 0;
    char32_t value = 0;
    for (char c : body) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    // 0 can stand for failure because U+0000 is not an XML character.
    return IsXmlCharacter(value) ? value : 0;
}

} // namespace

CXmlScanner::CXmlScanner(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

// Slots from attributeCount_ on may still hold attributes of earlier tags, so the search stops
// there. The pointer is good only until the next call of Next, which may overwrite the slot.
const std::string* CXmlScanner::Attribute(std::string_view name) const {
    for (size_t i = 0; i < attributeCount_; ++i)
        if (attributes_[i].name == name) return &attributes_[i].value;
    return nullptr;
}

// pos_ stays where the check gave up, which is what Offset then reports.
CXmlScanner::Event CXmlScanner::Fault() {
    faulted_ = true;
    return kFault;
}

CXmlScanner::Event CXmlScanner::Next() {
    if (faulted_) return kFault;
    if (pendingEnd_) {
        pendingEnd_ = false;
        return kEnd; // Name and Depth are still those of the empty element
    }
    attributeCount_ = 0;
    for (;;) {
        if (!SkipText()) return Fault();
        // An empty text, or one of blanks and comments alone, has no element and ends in a fault.
        if (AtEnd()) return open_.empty() && sawElement_ ? kDone : Fault();
        const std::string_view rest = text_.substr(pos_);
        if (rest.starts_with("<?")) {
            if (!SkipPast(2, "?>")) return Fault();
        } else if (rest.starts_with("<!--")) {
            // Comments and CDATA sections also begin with "<!", so both have to be tested before
            // the declaration.
            if (!SkipPast(4, "-->")) return Fault();
        } else if (rest.starts_with("<![CDATA[")) {
            if (open_.empty() || !SkipPast(9, "]]>")) return Fault();
        } else if (rest.starts_with("<!")) {
            if (!SkipDeclaration()) return Fault();
        } else if (rest.starts_with("</")) {
            return EndTag();
        } else {
            return StartTag();
        }
    }
}

// From behind an opener of the given length to behind the terminator.
bool CXmlScanner::SkipPast(size_t opener, std::string_view terminator) {
    // The search starts behind the opener so that the two cannot share characters: "<!-->" does
    // not close itself.
    const size_t end = text_.find(terminator, pos_ + opener);
    if (end == std::string_view::npos) return false;
    pos_ = end + terminator.size();
    return true;
}

void CXmlScanner::SkipSpace() {
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
}

// On failure pos_ has not moved. On success the name is a view, not a copy.
bool CXmlScanner::ReadName(std::string_view* name) {
    const size_t start = pos_;
    if (AtEnd() || !IsXmlNameStartByte(static_cast<unsigned char>(text_[pos_]))) return false;
    while (!AtEnd() && IsXmlNameByte(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    *name = text_.substr(start, pos_ - start);
    return true;
}

// At "&": checks the reference, appends its character to out (when given) and moves past it.
bool CXmlScanner::AppendReference(std::string* out) {
    const size_t end = text_.find(';', pos_ + 1);
    // The longest body let through has 11 characters, enough for "#x" and eight digits; a ";"
    // further away does not belong to this "&".
    if (end == std::string_view::npos || end - pos_ > 12) return false;
    const std::string_view body = text_.substr(pos_ + 1, end - pos_ - 1);
    char32_t c = 0;
    if (body == "lt") {
        c = '<';
    } else if (body == "gt") {
        c = '>';
    } else if (body == "amp") {
        c = '&';
    } else if (body == "quot") {
        c = '"';
    } else if (body == "apos") {
        c = '\'';
    } else {
        c = NumericReference(body);
        if (c == 0) return false;
    }
    if (out) AppendUtf8(*out, c);
    pos_ = end + 1;
    return true;
}

bool CXmlScanner::ReadAttributeValue(std::string* value) {
    if (AtEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) return false;
    const size_t close = text_.find(text_[pos_], pos_ + 1);
    if (close == std::string_view::npos) return false;
    ++pos_;
    value->clear();
    while (pos_ < close) {
        // When neither character follows, special is npos and stop becomes the closing quote. For
        // "a&lt;b" the loop copies "a", resolves "<", then copies "b".
        const size_t special = text_.find_first_of("<&", pos_);
        const size_t stop = special < close ? special : close;
        value->append(text_.substr(pos_, stop - pos_));
        pos_ = stop;
        if (pos_ == close) break;
        // A reference may not reach past the closing quote.
        if (text_[pos_] == '<' || !AppendReference(value) || pos_ > close) return false;
    }
    pos_ = close + 1;
    return true;
}

// Character data up to the next "<": references must be sound, and outside every element
// only blanks may stand.
bool CXmlScanner::SkipText() {
    while (!AtEnd()) {
        const char c = text_[pos_];
        if (c == '<') return true;
        if (c == '&') {
            if (open_.empty() || !AppendReference(nullptr)) return false;
            continue;
        }
        if (open_.empty() && !IsSpace(c)) return false;
        ++pos_;
    }
    return true;
}

// "<!DOCTYPE ...>" and its kin before the first element, internal subset included.
bool CXmlScanner::SkipDeclaration() {
    if (!open_.empty()) return false;
    // Only a ">" outside quotes and brackets ends the declaration. In <!DOCTYPE a [<!ENTITY b
    // "x>y">]> the first ">" is jumped over with its quotes, the second is met at bracket depth 1,
    // and the third closes.
    int brackets = 0;
    for (size_t i = pos_ + 2; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '"' || c == '\'') {
            i = text_.find(c, i + 1);
            if (i == std::string_view::npos) return false;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            pos_ = i + 1;
            return true;
        }
    }
    return false;
}

CXmlScanner::Event CXmlScanner::StartTag() {
    ++pos_; // "<"
    std::string_view name;
    if (!ReadName(&name) || open_.size() >= size_t(kMaxDepth)) return Fault();
    sawElement_ = true;
    for (;;) {
        // Remembered to demand a blank before each attribute: in <a b="1"c="2"> nothing is skipped
        // before c, which is a fault.
        const size_t before = pos_;
        SkipSpace();
        if (AtEnd()) return Fault();
        if (text_[pos_] == '>' || text_[pos_] == '/') break;
        std::string_view attributeName;
        // Attribute searches the attributes already completed for this tag, so a repeated name is
        // caught here.
        if (pos_ == before || !ReadName(&attributeName) || Attribute(attributeName)) return Fault();
        SkipSpace();
        if (AtEnd() || text_[pos_] != '=') return Fault();
        ++pos_;
        SkipSpace();
        // Slots are reused from tag to tag to keep their string buffers; the vector grows only
        // when a tag has more attributes than any before it.
        if (attributeCount_ == attributes_.size()) attributes_.emplace_back();
        TAttribute& attribute = attributes_[attributeCount_];
        if (!ReadAttributeValue(&attribute.value)) return Fault();
        attribute.name = attributeName;
        ++attributeCount_;
    }
    name_ = name;
    if (text_[pos_] == '/') {
        if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '>') return Fault();
        pos_ += 2;
        // An empty element is never pushed on open_, hence the 1: in <a><b/></a> b has depth 2 for
        // its start and for the end that pendingEnd_ makes the next call report.
        depth_ = int(open_.size()) + 1;
        pendingEnd_ = true;
        return kStart;
    }
    ++pos_; // ">"
    open_.push_back(name);
    depth_ = int(open_.size());
    return kStart;
}

CXmlScanner::Event CXmlScanner::EndTag() {
    pos_ += 2; // "</"
    std::string_view name;
    if (!ReadName(&name) || open_.empty() || open_.back() != name) return Fault();
    SkipSpace();
    if (AtEnd() || text_[pos_] != '>') return Fault();
    ++pos_;
    name_ = name;
    // Taken before the pop, so the end reports the same depth as the start did.
    depth_ = int(open_.size());
    open_.pop_back();
    return kEnd;
}

} // namespace kiln
