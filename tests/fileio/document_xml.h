#pragma once
// Small helpers for the document tree tests: an XML snippet parsed into its root element, and a
// written tree printed as the file holds it and parsed back.
#include "core/base/xml_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tinyxml2.h>

namespace kiln::test {

class XmlSnippet {
public:
    explicit XmlSnippet(const std::string& text) {
        EXPECT_EQ(document_.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << text;
    }
    tinyxml2::XMLElement* Root() { return document_.RootElement(); }

private:
    tinyxml2::XMLDocument document_;
};

// A document holding one root element to write into.
class XmlTree {
public:
    explicit XmlTree(const char* rootName) : root_(document_.NewElement(rootName)) {
        document_.InsertEndChild(document_.NewDeclaration());
        document_.InsertEndChild(root_);
    }
    tinyxml2::XMLElement* Root() { return root_; }
    std::string Text() const { return PrintXml(document_); }
    // The printed file parsed again, as a reader meets it.
    std::unique_ptr<XmlSnippet> Reread() const { return std::make_unique<XmlSnippet>(Text()); }

private:
    tinyxml2::XMLDocument document_;
    tinyxml2::XMLElement* root_;
};

} // namespace kiln::test
