#pragma once
// A forward-only XML reader for files that may be damaged. It reports each element as its
// start tag completes and stops at the first fault (a cut file, a stray "<", a broken
// attribute, an end tag that does not match), so its caller keeps everything read before the
// fault. It checks the markup as a conforming reader does, without reading a document type
// definition, and works in one pass over the bytes without building a tree.
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

class CXmlScanner {
public:
    enum Event {
        kStart, // a start tag: Name, Depth and the attributes describe it
        kEnd,   // the element of Name and Depth ended (an empty-element tag gives both)
        kDone,  // the text ended after its last element (a text without one is a fault)
        kFault, // the text is malformed here (or ends inside an element); nothing follows
    };

    // The text must outlive the scanner. A UTF-8 byte-order mark is passed over.
    explicit CXmlScanner(std::string_view text);

    Event Next();
    std::string_view Name() const { return name_; }
    // 1 for a top-level element.
    int Depth() const { return depth_; }
    // The attribute's value with its references resolved; null when the start tag has none.
    const std::string* Attribute(std::string_view name) const;
    // Where the fault was found, as a byte offset.
    size_t Offset() const { return pos_; }

    // Deeper nesting is a fault: no settings or document file comes near it.
    static constexpr int kMaxDepth = 500;

private:
    struct TAttribute {
        std::string_view name;
        std::string value;
    };

    Event Fault();
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool SkipPast(size_t opener, std::string_view terminator);
    void SkipSpace();
    bool ReadName(std::string_view* name);
    bool ReadAttributeValue(std::string* value);
    bool AppendReference(std::string* out);
    bool SkipText();
    bool SkipDeclaration();
    Event StartTag();
    Event EndTag();

    std::string_view text_;
    size_t pos_ = 0;
    bool faulted_ = false;
    bool pendingEnd_ = false; // an empty-element tag still owes its end
    bool sawElement_ = false;
    std::vector<std::string_view> open_;
    std::string_view name_;
    int depth_ = 0;
    std::vector<TAttribute> attributes_;
    size_t attributeCount_ = 0; // of the current start tag; the rest keep their buffers
};

} // namespace kiln
