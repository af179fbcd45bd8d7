// Reading and writing a CConfigFile as XML: one element per folder, inside it one element per
// value named by its key with the attributes "type" and "value".
#include "core/base/config_file.h"

#include <string_view>

#include "core/base/number_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

namespace kiln {
namespace {

// Builds the value an element describes; false for a missing or unknown type and for a number
// text that is not a whole number of its type (the caller keeps its default then).
bool ReadValue(const tinyxml2::XMLElement& element, CConfigValue& value) {
    const std::string type = Attribute(&element, "type");
    const std::string text = Attribute(&element, "value");
    const char* key = element.Name();
    if (type == "bool") {
        value.SetBool(key, ToBool(text));
    } else if (type == "str") {
        value.SetStr(key, text);
    } else if (type == "real") {
        double number = 0.0;
        if (!text.empty() && !ParseDouble(text, number)) return false;
        value.SetReal(key, number);
    } else if (type == "num") {
        int number = 0;
        if (!text.empty() && !ParseInt(text, number)) return false;
        value.SetNum(key, number);
    } else {
        return false;
    }
    return true;
}

void WriteValue(tinyxml2::XMLElement& element, const CConfigValue& value) {
    switch (value.kind) {
    case kConfigBool:
        element.SetAttribute("type", "bool");
        element.SetAttribute("value", BoolToString(value.boolValue).c_str());
        break;
    case kConfigStr:
        element.SetAttribute("type", "str");
        element.SetAttribute("value", value.strValue.c_str());
        break;
    case kConfigReal:
        element.SetAttribute("type", "real");
        element.SetAttribute("value", DoubleToString(value.realValue).c_str());
        break;
    case kConfigNum:
        element.SetAttribute("type", "num");
        element.SetAttribute("value", IntToString(value.numValue).c_str());
        break;
    default: // none and binary: the key alone
        break;
    }
}

} // namespace

bool CConfigFile::Open(const std::filesystem::path& path) {
    tinyxml2::XMLDocument document;
    LoadXmlFile(path, document); // a file that breaks off still gives what came before the fault
    const tinyxml2::XMLElement* root = document.FirstChildElement(rootName_.c_str());
    if (!root) return true;
    bool allRead = true;
    for (auto* folder = root->FirstChildElement(); folder; folder = folder->NextSiblingElement()) {
        const std::string folderName = folder->Name();
        SetFolder(folderName);
        for (auto* element = folder->FirstChildElement(); element; element = element->NextSiblingElement()) {
            CConfigValue value;
            if (ReadValue(*element, value)) {
                SetValue(folderName, value);
            } else {
                allRead = false;
            }
        }
    }
    return allRead;
}

bool CConfigFile::Save(const std::filesystem::path& path) const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(rootName_.c_str());
    document.InsertEndChild(root);
    // A name XML cannot hold would make the reader stop there and lose every later setting, so
    // such a folder or value is left out of the file.
    for (size_t f = 0; f < folderNames_.size(); ++f) {
        if (!IsXmlName(folderNames_[f])) continue;
        tinyxml2::XMLElement* folder = root->InsertNewChildElement(folderNames_[f].c_str());
        for (const CConfigValue& value : folderValues_[f]) {
            if (IsXmlName(value.key)) WriteValue(*folder->InsertNewChildElement(value.key.c_str()), value);
        }
    }
    return SaveXmlFile(path, document);
}

} // namespace kiln
