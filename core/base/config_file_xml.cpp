// Reading and writing a CConfigFile as XML: one element per folder, inside it one element per
// value named by its key with the attributes "type" and "value".
#include "core/base/config_file.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <unistd.h>

#include "core/base/file_path.h"
#include "core/base/number_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"
#include "core/base/xml_scanner.h"

namespace kiln {
namespace {

// The value rules: builds the value that an element of `key` with the attributes "type" and
// "value" (null when missing) describes; false for a missing or unknown type and for a number
// text that is not a whole number of its type (the caller keeps its default then).
bool ReadValue(std::string_view key, const std::string* type, const std::string* text, CConfigValue& value) {
    static const std::string kNone;
    const std::string& valueText = text ? *text : kNone;
    if (!type) return false;
    if (*type == "bool") {
        value.SetBool(std::string(key), ToBool(valueText));
    } else if (*type == "str") {
        value.SetStr(std::string(key), valueText);
    } else if (*type == "real") {
        double number = 0.0;
        // "nan" and "inf" parse, but no setting takes them: every consumer clamps to a range, and
        // a NaN passes any clamp.
        if (!valueText.empty() && (!ParseDouble(valueText, number) || !std::isfinite(number))) return false;
        value.SetReal(std::string(key), number);
    } else if (*type == "num") {
        int number = 0;
        if (!valueText.empty() && !ParseInt(valueText, number)) return false;
        value.SetNum(std::string(key), number);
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

// Keeps the file as "<name>.bad" beside it (or a free variant), sharing its bytes where the file
// system allows.
bool KeepBeside(const std::filesystem::path& path) {
    std::filesystem::path kept = path;
    kept += ".bad";
    kept = NoDuplicatePath(kept);
    if (::link(path.c_str(), kept.c_str()) == 0) return true;
    std::error_code error;
    return std::filesystem::copy_file(path, kept, error) && !error;
}

} // namespace

// Reads the root's folders and values in document order up to the end or the first fault;
// false when something was skipped or the text breaks off.
bool CConfigFile::ReadXml(std::string_view text) {
    CXmlScanner scanner(text);
    bool rootSeen = false, inRoot = false, allRead = true;
    size_t folder = 0;
    for (;;) {
        switch (scanner.Next()) {
        case CXmlScanner::kDone:
            return allRead;
        case CXmlScanner::kFault:
            return false;
        case CXmlScanner::kEnd:
            if (scanner.Depth() == 1) inRoot = false;
            break;
        case CXmlScanner::kStart:
            if (scanner.Depth() == 1 && !rootSeen && scanner.Name() == rootName_) {
                rootSeen = inRoot = true;
            } else if (inRoot && scanner.Depth() == 2) {
                folder = SetFolder(std::string(scanner.Name()));
            } else if (inRoot && scanner.Depth() == 3) {
                CConfigValue value;
                if (ReadValue(scanner.Name(), scanner.Attribute("type"), scanner.Attribute("value"), value))
                    StoreValue(folder, std::move(value));
                else
                    allRead = false;
            }
            break;
        }
    }
}

bool CConfigFile::Open(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true; // nothing stored yet
    TFileIdentity identity;
    const bool identified = GetFileIdentity(path, &identity);
    bool whole = false;
    try {
        std::string bytes;
        whole = ReadXmlFileBytes(path, bytes) && ReadXml(bytes);
    } catch (const std::bad_alloc&) {
        whole = false; // what was read before memory ran out stays
    }
    if (!whole && identified) damaged_.push_back(identity);
    return whole;
}

bool CConfigFile::Save(const std::filesystem::path& path) const {
    TFileIdentity identity;
    if (GetFileIdentity(path, &identity) &&
        std::find(damaged_.begin(), damaged_.end(), identity) != damaged_.end() && !KeepBeside(path))
        return false;
    try {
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
                if (IsXmlName(value.key))
                    WriteValue(*folder->InsertNewChildElement(value.key.c_str()), value);
            }
        }
        return SaveXmlFile(path, document);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace kiln
