/*
 * Writes and reads two small XML files, one with brushes, groups and the active index, the other
 * with a list of sizes. Writers build the whole document in memory and hand it to SaveXmlFile
 * last. Readers fetch the root, refuse oversized lists, collect entries in a local vector and move
 * it into the caller's list once its loop is done. Running out of memory is turned into a false
 * result on all four paths; other exceptions pass through.
 */
#include "core/brush/brush_list_file.h"

#include "core/base/number_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_property_xml.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kiln {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr int kFileVersion = 1;

// The document owns the new element, and tinyxml2 inserts a node only into the document that made
// it, so parent must belong to doc.
XMLElement* AddChild(XMLDocument& doc, tinyxml2::XMLNode& parent, const char* name) {
    return parent.InsertEndChild(doc.NewElement(name))->ToElement();
}

// The document with its declaration and root; null when the file gives none.
XMLElement* LoadRoot(const std::filesystem::path& path, XMLDocument& doc) {
    if (!LoadXmlFile(path, doc)) return nullptr;
    return doc.FirstChildElement("Root");
}

// An absent list is not too many, and exactly kMaxBrushListEntries items still pass.
bool TooMany(XMLElement* list, const char* item) {
    return list && TiChildNum(list, item) > kMaxBrushListEntries;
}

int FileVersion(XMLElement* root) {
    XMLElement* version = root->FirstChildElement("Version");
    int v = 0;
    const char* text = version ? version->Attribute("ver") : nullptr;
    // A file with no version or an unreadable one counts as version 0, below the kFileVersion that
    // SaveBrush writes.
    return text && ParseInt(text, v) ? v : 0;
}

} // namespace

bool SaveBrush(const std::filesystem::path& path, const std::vector<CBrushInfo>& brushes,
               const std::vector<CBrushListGroup>& groups, int active) {
    try {
        XMLDocument doc;
        // An XML declaration is valid only at the very start, so it goes in before the root.
        doc.InsertEndChild(doc.NewDeclaration());
        XMLElement* root = AddChild(doc, doc, "Root");
        XMLElement* list = AddChild(doc, *root, "Brushes");
        for (const CBrushInfo& brush : brushes)
            SetBrushProperty(*AddChild(doc, *list, "Brush"), &brush, true);
        XMLElement* groupList = AddChild(doc, *root, "Groups");
        for (const CBrushListGroup& group : groups) {
            XMLElement* e = AddChild(doc, *groupList, "Group");
            SetAttributeUnicode(e, "name", group.name);
            e->SetAttribute("expand", BoolToString(group.expand).c_str());
        }
        AddChild(doc, *root, "Active")->SetAttribute("index", IntToString(active).c_str());
        AddChild(doc, *root, "Version")->SetAttribute("ver", IntToString(kFileVersion).c_str());
        return SaveXmlFile(path, doc);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool OpenBrush(const std::filesystem::path& path, std::vector<CBrushInfo>& brushes,
               std::vector<CBrushListGroup>& groups, int* active) {
    // Set ahead of the load, so a refused file leaves 0 here too.
    if (active) *active = 0;
    try {
        XMLDocument doc;
        XMLElement* root = LoadRoot(path, doc);
        if (!root) return false;
        XMLElement* list = root->FirstChildElement("Brushes");
        XMLElement* groupList = root->FirstChildElement("Groups");
        // Both lists are checked before either is replaced; otherwise too many groups would be
        // noticed only after the brushes had changed.
        if (TooMany(list, "Brush") || TooMany(groupList, "Group")) return false;
        // SaveBrush writes the version last, but every brush needs it to be read, so it is looked
        // up first.
        const int version = FileVersion(root);

        bool any = false;
        if (list) {
            std::vector<CBrushInfo> read;
            for (XMLElement* e = list->FirstChildElement("Brush"); e; e = e->NextSiblingElement("Brush")) {
                // The entry is added before it is read and stays even if reading fails, so
                // positions in the list, and with them the active index, still match the file.
                read.emplace_back();
                // The call stands left of the ||, because the other way round the first success
                // would stop all later brushes from being read.
                any = GetBrushProperty(e, read.back(), true, version) || any;
            }
            brushes = std::move(read);
        }
        if (groupList) {
            std::vector<CBrushListGroup> read;
            for (XMLElement* e = groupList->FirstChildElement("Group"); e; e = e->NextSiblingElement("Group"))
                read.push_back({Attribute(e, "expand") == "true", AttributeUnicode(e, "name")});
            groups = std::move(read);
        }
        if (XMLElement* chosen = root->FirstChildElement("Active"); chosen && active) {
            const char* text = chosen->Attribute("index");
            // A missing or empty index means -1, whereas a file without the Active element keeps
            // the 0 set above.
            if (!text || !*text)
                *active = -1;
            else
                ParseInt(text, *active);
        }
        // With no brush read well this is false even though lists present in the file have already
        // replaced the caller's.
        return any;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool SaveBrushSize(const std::filesystem::path& path, const std::vector<double>& sizes) {
    try {
        XMLDocument doc;
        doc.InsertEndChild(doc.NewDeclaration());
        XMLElement* list = AddChild(doc, *AddChild(doc, doc, "Root"), "Sizes");
        for (double size : sizes)
            AddChild(doc, *list, "Size")->SetAttribute("value", DoubleToString(size).c_str());
        return SaveXmlFile(path, doc);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool OpenBrushSize(const std::filesystem::path& path, std::vector<double>& sizes) {
    try {
        XMLDocument doc;
        XMLElement* root = LoadRoot(path, doc);
        XMLElement* list = root ? root->FirstChildElement("Sizes") : nullptr;
        if (!list || TooMany(list, "Size")) return false;
        std::vector<double> read;
        for (XMLElement* e = list->FirstChildElement("Size"); e; e = e->NextSiblingElement("Size")) {
            const char* text = e->Attribute("value");
            double v = 0;
            // Text that is not a finite number drops the entry, but a missing or empty value goes
            // on with v at 0 and is clamped to 0.1. The finite test must come before the clamp,
            // which would turn infinity into 2000 and let NaN through.
            if (text && *text && (!ParseDouble(text, v) || !std::isfinite(v))) continue;
            read.push_back(std::clamp(v, kBrushMinSize, kBrushMaxSize));
        }
        sizes = std::move(read);
        return !sizes.empty();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace kiln
