// CMangaProjectView: the project file (".wqms"), one "Project" element with the project's
// settings and one "Page" element per page, attributes in a fixed order.
#include "core/project/manga_project_view.h"

#include "core/base/file_path.h"
#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/base/path_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

#include <cmath>
#include <system_error>

namespace kiln {

namespace {

using tinyxml2::XMLElement;

void SetInt(XMLElement* element, const char* name, int value) {
    element->SetAttribute(name, IntToString(value).c_str());
}

void SetBool(XMLElement* element, const char* name, bool value) {
    element->SetAttribute(name, BoolToString(value).c_str());
}

void SetDouble(XMLElement* element, const char* name, double value) {
    element->SetAttribute(name, DoubleToString(value).c_str());
}

// Reads one element's attributes in order. An absent or empty attribute leaves its field; the
// first value that is not a number of its field's kind ends the reading.
class CAttributeReader {
public:
    // Keeps the pointer only, so the element's document must outlive the reader.
    explicit CAttributeReader(const XMLElement* element) : m_element(element) {}

    // Once a value has failed, later calls change nothing. With begin="3" and dir="x", `begin`
    // becomes 3, while `dir` and the fields read after it keep what they had.
    void Int(const char* name, int& field) {
        const std::string text = Attribute(m_element, name);
        int value = 0;
        if (m_stopped || text.empty()) return;
        if (ParseInt(text, value))
            field = value;
        else
            m_stopped = true;
    }
    void Double(const char* name, double& field) {
        const std::string text = Attribute(m_element, name);
        double value = 0.0;
        if (m_stopped || text.empty()) return;
        // Infinity and NaN count as failures even if the parser accepts them, so they never reach
        // a size field.
        if (ParseDouble(text, value) && std::isfinite(value))
            field = value;
        else
            m_stopped = true;
    }
    // A whole number written as any number, truncated.
    void Truncated(const char* name, int& field) {
        // Starts from the present value, so an absent or unreadable attribute writes the same
        // number back. A text of "350.7" gives 350.
        double value = field;
        Double(name, value);
        field = TruncToInt(value);
    }
    // True exactly for "true".
    void Bool(const char* name, bool& field) {
        // An unknown word reads as false and does not stop the reader, unlike a bad number.
        const std::string text = Attribute(m_element, name);
        if (!m_stopped && !text.empty()) field = ToBool(text);
    }
    void Text(const char* name, std::wstring& field) {
        if (!m_stopped && !Attribute(m_element, name).empty()) field = AttributeNstring(m_element, name);
    }

private:
    const XMLElement* m_element;
    bool m_stopped = false;
};

// A page document's name as stored: its file name only, whichever separator the path used.
std::wstring PageFileName(std::wstring name) {
    // Both separators are searched, so "a\b/p1" and "a/b\p1" both give "p1". A path that ends in a
    // separator leaves an empty name, which makes the page a slot.
    const size_t slash = name.find_last_of(L"/\\");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    // These two name folders, not documents, so they become a slot as well.
    return name == L"." || name == L".." ? std::wstring() : name;
}

} // namespace

// Builds the whole document in memory and then writes it to `projectPath`, returning whether that
// worked. The attributes stand in the order in which Open reads them; keep the two in step,
// because a bad number there ends the reading of all that follow. Thumbnails, page sizes and comic
// guides are not written.
bool CMangaProjectView::Save() const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* root = document.NewElement("Project");
    document.InsertEndChild(root);
    SetInt(root, "begin", begin);
    SetInt(root, "dir", dir);
    SetBool(root, "nombre", nombre);
    SetDouble(root, "width", width);
    SetDouble(root, "height", height);
    SetInt(root, "unitx", unitx);
    SetInt(root, "unity", unity);
    SetInt(root, "dpi", dpi);
    SetInt(root, "type", type);
    SetAttributeNstring(root, "nombreFont", style.nombreFont);
    SetInt(root, "nombrePos", style.nombrePos);
    SetDouble(root, "nombreSize", style.nombreSize);
    SetInt(root, "nombreAdjustX", style.nombreAdjustX);
    SetInt(root, "nombreAdjustY", style.nombreAdjustY);
    SetBool(root, "nombreEdgeEnabled", style.nombreEdgeEnabled);
    SetInt(root, "nombreEdgePixel", style.nombreEdgePixel);
    // The position of a "Page" element is the page's place in the book; no index is stored.
    for (const CMangaPage& page : pages) {
        XMLElement* element = document.NewElement("Page");
        root->InsertEndChild(element);
        SetAttributeNstring(element, "filename", page.filename);
        SetBool(element, "spread", page.spread);
        SetInt(element, "nombrePos", page.nombrePos);
        SetInt(element, "nombreAdjustX", page.nombreAdjustX);
        SetInt(element, "nombreAdjustY", page.nombreAdjustY);
        SetBool(element, "nombreDisabled", page.nombreDisabled);
    }
    return SaveXmlFile(WidePath(projectPath), document);
}

// Every test that can return false comes before InitProject, so a failed call leaves the open
// project as it was. `missing` is cleared at once and later handed to UpdateThumbnail; the result
// is true whatever that reports.
bool CMangaProjectView::Open(const std::filesystem::path& path, bool* missing) {
    *missing = false;
    std::error_code ec;
    // The form with an error code does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(path, ec)) return false;
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(path, document)) return false;
    const XMLElement* root = document.FirstChildElement("Project");
    // The page count is checked before any page is created.
    if (!root || TiChildNum(root, "Page") > kMaxPages) return false;

    // What the file leaves out takes the defaults, never the values of the project open before.
    InitProject();
    CAttributeReader project(root);
    project.Int("begin", begin);
    project.Int("dir", dir);
    project.Bool("nombre", nombre);
    project.Double("width", width);
    project.Double("height", height);
    project.Int("unitx", unitx);
    project.Int("unity", unity);
    // Resolution is kept as a whole number, but a file holding "600.0" is accepted too.
    project.Truncated("dpi", dpi);
    project.Int("type", type);
    project.Text("nombreFont", style.nombreFont);
    project.Int("nombrePos", style.nombrePos);
    project.Double("nombreSize", style.nombreSize);
    project.Int("nombreAdjustX", style.nombreAdjustX);
    project.Int("nombreAdjustY", style.nombreAdjustY);
    project.Bool("nombreEdgeEnabled", style.nombreEdgeEnabled);
    project.Int("nombreEdgePixel", style.nombreEdgePixel);
    // Page numbers start at 1.
    if (begin < 1) begin = 1;

    for (const XMLElement* element = root->FirstChildElement("Page"); element;
         element = element->NextSiblingElement("Page")) {
        // The reference is good only until the next emplace_back, which may move the pages, so it
        // is taken afresh in each round.
        CMangaPage& page = pages.emplace_back();
        page.filename = PageFileName(AttributeNstring(element, "filename"));
        // Each page has its own reader, so a bad number costs only the rest of that page's
        // attributes and the next page is read normally.
        CAttributeReader reader(element);
        reader.Bool("spread", page.spread);
        reader.Int("nombrePos", page.nombrePos);
        reader.Int("nombreAdjustX", page.nombreAdjustX);
        reader.Int("nombreAdjustY", page.nombreAdjustY);
        reader.Bool("nombreDisabled", page.nombreDisabled);
    }
    // The path and the current page are set before UpdateThumbnail, which therefore runs on the
    // new project. An empty project has -1 as its current page.
    projectPath = PathText(path);
    currentPage = pages.empty() ? -1 : 0;
    UpdateThumbnail(missing);
    return true;
}

} // namespace kiln
