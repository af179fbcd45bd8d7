/*
 * Turns shortcut bindings into XML and back. Writing builds the whole document in memory before
 * SaveXmlFile is called, and reading loads it whole before walking the actions. Both sides share
 * the element names below and spell flags as "true" or "false", so a change to either must be made
 * for both.
 */
#include "core/control/shortcut_file.h"

#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

namespace kiln {

namespace {

constexpr char kRoot[] = "Shortcut";
constexpr char kAction[] = "Action";

// Only the exact text "true" sets a flag.
bool ReadFlag(const tinyxml2::XMLElement* element, const char* name) {
    // "True" or "1" therefore reads as false.
    return Attribute(element, name) == "true";
}

const char* FlagText(bool flag) {
    return flag ? "true" : "false";
}

} // namespace

bool WriteShortcutFile(const std::filesystem::path& path, const std::vector<CShortcutPattern>& patterns) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRoot);
    document.InsertEndChild(root);
    for (const CShortcutPattern& pattern : patterns) {
        // Unbound commands leave no element, so a reader cannot tell them from commands the file
        // does not know.
        if (!pattern.Bound()) continue;
        tinyxml2::XMLElement* action = root->InsertNewChildElement(kAction);
        SetAttributeUnicode(action, "id", pattern.id);
        SetAttributeUnicode(action, "key", pattern.key);
        action->SetAttribute("ctrl", FlagText(pattern.ctrl));
        action->SetAttribute("shift", FlagText(pattern.shift));
        action->SetAttribute("alt", FlagText(pattern.alt));
    }
    return SaveXmlFile(path, document);
}

// A root without actions gives an empty list, which differs from the nullopt of an unreadable file
// or another root.
std::optional<std::vector<CShortcutPattern>> ReadShortcutFile(const std::filesystem::path& path) {
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(path, document)) return std::nullopt;
    const tinyxml2::XMLElement* root = document.FirstChildElement(kRoot);
    if (!root) return std::nullopt;
    std::vector<CShortcutPattern> read;
    // Walking the siblings keeps a file of many elements linear.
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(kAction); element;
         element = element->NextSiblingElement(kAction)) {
        // Repeated ids stay separate entries. Category is not in the file and stays empty, and the
        // name starts as the id.
        CShortcutPattern pattern(AttributeUnicode(element, "id"), ReadFlag(element, "ctrl"),
                                 ReadFlag(element, "shift"), ReadFlag(element, "alt"),
                                 AttributeUnicode(element, "key"));
        // Modifiers without a key bind nothing.
        if (!pattern.Bound()) pattern.Unbind();
        read.push_back(std::move(pattern));
    }
    return read;
}

} // namespace kiln
