/*
 * Walks a tinyxml2 document depth first and appends its text to one string. PrintXml hands the
 * top-level nodes to AppendNode at depth 0, which writes the indent and picks the form by node
 * kind; for an element it calls AppendElement, which comes back to AppendNode for the children one
 * level deeper. AppendNode writes no line feed before or after its node, so its callers do.
 * Element and attribute names go out unchecked and must already be valid XML names.
 */
#include "core/base/xml_printer.h"

#include <string_view>

#include "core/base/utf8.h"
#include "core/base/xml_helpers.h"

namespace kiln {
namespace {

constexpr std::string_view kIndent = "    ";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Appends the text with every character XML cannot hold replaced; with `escape`, markup
// characters and the allowed control characters become references.
void AppendText(std::string& out, std::string_view text, bool escape) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // Decoding moves pos behind the character, so start to pos spans its source bytes, which
        // the last branch copies unchanged.
        const char32_t c = NextUtf8CodePoint(text, pos);
        if (!IsXmlCharacter(c)) {
            out += kReplacementUtf8;
        } else if (escape && c == '&') {
            out += "&amp;";
        } else if (escape && c == '<') {
            out += "&lt;";
        } else if (escape && c == '>') {
            out += "&gt;";
        } else if (escape && c == '"') {
            out += "&quot;";
        } else if (escape && c == '\'') {
            out += "&apos;";
        } else if (escape && c < 0x20) {
            // Of the characters below 0x20 just tab, line feed and carriage return get past the
            // first test, so two hex digits are enough: a line feed, 0x0A, gives "&#x0A;".
            static constexpr char kDigits[] = "0123456789ABCDEF";
            out += "&#x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
            out += ';';
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void AppendIndent(std::string& out, int depth) {
    for (int i = 0; i < depth; ++i) out += kIndent;
}

void AppendNode(std::string& out, const tinyxml2::XMLNode& node, int depth);

void AppendCData(std::string& out, std::string_view text) {
    // "]]>" cannot stand inside a CDATA section: end the section after "]]" and start another.
    std::string content;
    // Not escaped, because a reader does not resolve references inside CDATA.
    AppendText(content, text, false);
    out += "<![CDATA[";
    for (size_t pos = 0;;) {
        const size_t end = content.find("]]>", pos);
        if (end == std::string::npos) {
            out.append(content, pos);
            break;
        }
        // Both brackets stay in this section and the ">" opens the next one: "a]]>b" is written as
        // "<![CDATA[a]]]]><![CDATA[>b]]>".
        out.append(content, pos, end + 2 - pos);
        out += "]]><![CDATA[";
        pos = end + 2;
    }
    out += "]]>";
}

void AppendElement(std::string& out, const tinyxml2::XMLElement& element, int depth) {
    out += '<';
    out += element.Name();
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        out += ' ';
        out += a->Name();
        out += "=\"";
        AppendText(out, a->Value(), true);
        out += '"';
    }
    const tinyxml2::XMLNode* first = element.FirstChild();
    if (!first) {
        out += " />";
        return;
    }
    out += '>';
    // A lone plain text stays on the tag's line, since a line feed and indent around it would
    // become part of its content. A lone CDATA section takes the branch for several children
    // instead.
    const tinyxml2::XMLText* onlyText = first->NextSibling() ? nullptr : first->ToText();
    if (onlyText && !onlyText->CData()) {
        AppendText(out, onlyText->Value(), true);
    } else {
        for (const tinyxml2::XMLNode* child = first; child; child = child->NextSibling()) {
            out += '\n';
            AppendNode(out, *child, depth + 1);
        }
        out += '\n';
        AppendIndent(out, depth);
    }
    out += "</";
    out += element.Name();
    out += '>';
}

void AppendNode(std::string& out, const tinyxml2::XMLNode& node, int depth) {
    AppendIndent(out, depth);
    if (const tinyxml2::XMLElement* element = node.ToElement()) {
        AppendElement(out, *element, depth);
    } else if (const tinyxml2::XMLText* text = node.ToText()) {
        if (text->CData()) {
            AppendCData(out, text->Value());
        } else {
            AppendText(out, text->Value(), true);
        }
    } else if (node.ToComment()) {
        out += "<!--";
        AppendText(out, node.Value(), false);
        out += "-->";
    } else if (node.ToDeclaration()) {
        out += "<?";
        // Trimming leaves exactly one space before "?>" however the value ended.
        out += Trimmed(node.Value());
        out += " ?>";
    } else if (node.ToUnknown()) {
        out += '<';
        AppendText(out, node.Value(), false);
        out += '>';
    }
}

} // namespace

std::string PrintXml(const tinyxml2::XMLDocument& document) {
    std::string out;
    // A document without nodes gives an empty string; otherwise the output ends in a line feed.
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        AppendNode(out, *node, 0);
        out += '\n';
    }
    return out;
}

} // namespace kiln
