// CTolvexShortcut::Save and Open: "shortcut.xml", root "Shortcut" with one "Action" element per
// bound command in menu order, each with "id", "key", "ctrl", "shift", "alt".
#include "app/settings/tolvex_shortcut.h"

#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

namespace kiln {

namespace {

constexpr char kRoot[] = "Shortcut";
constexpr char kAction[] = "Action";

// Only the exact text "true" sets a flag.
bool ReadFlag(const tinyxml2::XMLElement* element, const char* name) {
    return Attribute(element, name) == "true";
}

} // namespace

bool CTolvexShortcut::Save(const std::filesystem::path& path) const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRoot);
    document.InsertEndChild(root);
    for (const CShortcutPattern& pattern : m_patterns) {
        if (!pattern.Bound()) continue;
        tinyxml2::XMLElement* action = root->InsertNewChildElement(kAction);
        SetAttributeUnicode(action, "id", pattern.id);
        SetAttributeUnicode(action, "key", pattern.key);
        action->SetAttribute("ctrl", BoolStr(pattern.ctrl));
        action->SetAttribute("shift", BoolStr(pattern.shift));
        action->SetAttribute("alt", BoolStr(pattern.alt));
    }
    return SaveXmlFile(path, document);
}

bool CTolvexShortcut::Open(const std::filesystem::path& path) {
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(path, document)) return false;
    tinyxml2::XMLElement* root = document.FirstChildElement(kRoot);
    if (!root) return false;
    ClearKey();
    // In document order; walking the siblings keeps a file of many elements linear.
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(kAction); element;
         element = element->NextSiblingElement(kAction)) {
        CShortcutPattern read(AttributeUnicode(element, "id"), ReadFlag(element, "ctrl"),
                              ReadFlag(element, "shift"), ReadFlag(element, "alt"),
                              AttributeUnicode(element, "key"));
        // Modifiers without a key bind nothing.
        if (!read.Bound()) read.Unbind();
        Overwrite(read);
    }
    return true;
}

} // namespace kiln
