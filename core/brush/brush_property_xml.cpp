/*
 * Translates a brush into the attributes of one XML element and back. Writing adds the keys that
 * only some kinds have. Reading settles the kind first, because the file name, the soft edge and
 * the parameter layout depend on it, then takes the numbers, and last the option values, which are
 * converted from the older layout where needed and forced into range. Both directions share one
 * name table and one soft-edge test, so they agree on what a kind is called and which kinds carry
 * that key.
 */
#include "core/brush/brush_property_xml.h"

#include "core/base/number_text.h"
#include "core/base/xml_helpers.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The position of a name is the number of its kind, so the order must follow the kind enumeration.
// A name changed here no longer matches files already written.
constexpr const char* kTypeNames[kBrushKinds] = {"pen",      "air",     "wc",        "erase",   "edge",
                                                 "edge2",    "blur",    "finger",    "program", "bitmap",
                                                 "bitmapwc", "scatter", "scatterwc", "pattern", "roller"};

// The panel offers corrections up to 40; a larger one would average over a window the stroke
// fills without end.
constexpr int kOfferedCorrectionMax = 40;

bool HasSoftEdge(int type) {
    return type == BrushWC || type == BrushErase || type == BrushPattern;
}

// Missing or empty attributes give fallback; false for text that is not a whole number.
bool ReadInt(const tinyxml2::XMLElement* e, const char* key, int fallback, int& out) {
    const char* text = e->Attribute(key);
    if (!text || !*text) {
        out = fallback;
        return true;
    }
    return ParseInt(text, out);
}

// The same for reals; "nan" and "inf" are refused like any other text that is no number.
bool ReadDouble(const tinyxml2::XMLElement* e, const char* key, double& out) {
    const char* text = e->Attribute(key);
    if (!text || !*text) {
        out = 0;
        return true;
    }
    double v = 0;
    // The text is parsed into a local first, so a refused one leaves out as it was.
    if (!ParseDouble(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool IsTrue(const tinyxml2::XMLElement* e, const char* key) {
    const char* text = e->Attribute(key);
    return text && ToBool(text);
}

std::wstring SlashPath(std::wstring name) {
    std::replace(name.begin(), name.end(), L'\\', L'/');
    return name;
}

} // namespace

const char* BrushTypeName(int type) {
    return IsBrushKind(type) ? kTypeNames[type] : kTypeNames[BrushPen];
}

std::wstring BrushFileBaseName(const std::wstring& name) {
    // The last separator of either sort counts: "a/b\c.png" gives "c.png", and "a/" gives an empty
    // name.
    const size_t cut = name.find_last_of(L"/\\");
    std::wstring base = cut == std::wstring::npos ? name : name.substr(cut + 1);
    if (base == L"." || base == L"..") base.clear();
    return base;
}

void SetBrushProperty(tinyxml2::XMLElement& e, const CBrushInfo* brush, bool withGroup) {
    if (!brush) return;
    const int type = brush->type;
    e.SetAttribute("type", BrushTypeName(type));
    SetAttributeUnicode(&e, "name", brush->name);
    if (withGroup) e.SetAttribute("group", IntToString(brush->group).c_str());
    // The registered size is stored, not the current one; reading sets both from this key.
    e.SetAttribute("R", DoubleToString(brush->registeredSize).c_str());
    e.SetAttribute("minR", DoubleToString(brush->minRatio).c_str());
    e.SetAttribute("control", DoubleToString(brush->control).c_str());
    e.SetAttribute("alpha", DoubleToString(brush->opacity).c_str());
    // -1 is left out because the reader takes a missing key as -1, so the value survives the round
    // trip.
    if (brush->correction != -1) e.SetAttribute("correction", IntToString(brush->correction).c_str());
    e.SetAttribute("pressWidth", BoolToString(brush->pressWidth).c_str());
    e.SetAttribute("pressTrans", BoolToString(brush->pressTrans).c_str());
    if (type == BrushProgram) SetAttributeUnicode(&e, "file", SlashPath(brush->scriptFile));
    if (UsesTipFile(type)) SetAttributeUnicode(&e, "file", SlashPath(brush->tipFile));
    if (HasSoftEdge(type)) e.SetAttribute("softEdge", BoolToString(brush->softEdge).c_str());
    if (type == BrushPen) e.SetAttribute("iriNuki", BoolToString(brush->iriNuki).c_str());
    // The clamp keeps the loop inside the ten-element array whatever count holds.
    const int count = std::clamp(int(brush->property.count), 0, CBrushProperty::kMax);
    for (int i = 0; i < count; ++i)
        e.SetAttribute(("option" + IntToString(i)).c_str(), IntToString(brush->property.values[i]).c_str());
}

bool GetBrushProperty(const tinyxml2::XMLElement* e, CBrushInfo& brush, bool withGroup, int version,
                      bool readScript) {
    if (!e) return false;
    brush.name = AttributeUnicode(e, "name");
    // "pen" and unknown names leave the kind the brush had.
    const std::string typeName = Attribute(e, "type");
    int named = BrushPen;
    for (int type = BrushAir; type < kBrushKinds; ++type)
        if (typeName == kTypeNames[type]) named = type;
    if (named != BrushPen) brush.SetType(TBrushType(named));
    if (named == BrushProgram) {
        brush.scriptFile = BrushFileBaseName(AttributeUnicode(e, "file"));
        // The kind must be set before this call, since SetParam does nothing for other kinds. With
        // false it takes names and ranges from the script but leaves size and minimum ratio alone;
        // the option keys read below then replace the values.
        if (readScript) CBrushScript::SetParam(&brush, false);
    }
    if (UsesTipFile(named)) brush.tipFile = BrushFileBaseName(AttributeUnicode(e, "file"));
    brush.pressWidth = IsTrue(e, "pressWidth");
    brush.pressTrans = IsTrue(e, "pressTrans");
    if (withGroup && !ReadInt(e, "group", -1, brush.group)) return false;

    double size = 0;
    if (!ReadDouble(e, "R", size)) return false;
    // Both sizes change together, and only once the number has parsed.
    brush.size = brush.registeredSize = size;
    if (!ReadDouble(e, "minR", brush.minRatio)) return false;
    brush.minRatio = std::clamp(brush.minRatio, 0.0, 1.0);
    if (!ReadDouble(e, "control", brush.control)) return false;
    if (!ReadDouble(e, "alpha", brush.opacity)) return false;
    brush.opacity = std::clamp(brush.opacity, 0.0, 1.0);
    if (!ReadInt(e, "correction", -1, brush.correction)) return false;
    // A stored 100 becomes 40 and a stored -5 becomes -1.
    brush.correction = std::clamp(brush.correction, -1, kOfferedCorrectionMax);

    // Tests the kind the brush now has, not the name read, so an element with an unknown name
    // still sets the edge of the kind that was kept.
    if (HasSoftEdge(brush.type)) {
        const char* text = e->Attribute("softEdge");
        brush.softEdge = ToBool(text ? text : "", brush.type == BrushWC);
    }
    if (brush.type == BrushPen) brush.iriNuki = IsTrue(e, "iriNuki");
    // All ten keys are tried whatever count says; a missing or empty one leaves the value already
    // there.
    for (int i = 0; i < CBrushProperty::kMax; ++i) {
        const std::string key = "option" + IntToString(i);
        const char* text = e->Attribute(key.c_str());
        if (text && *text && !ParseInt(text, brush.property.values[i])) return false;
    }
    // Conversion needs the option values as the file had them, so it comes after they are read and
    // before they are forced into the present ranges.
    if (version == 0) {
        if (named == BrushBitmap) ConvertBrushPropBitmap(&brush.property);
        if (named == BrushBitmapWC) ConvertBrushPropBitmapWc(&brush.property);
        if (named == BrushScatter) ConvertBrushPropScatter(&brush.property);
        if (named == BrushScatterWC) ConvertBrushPropScatterWc(&brush.property);
    }
    // Option texts can hold any integer: with a range of 0..100, 150 becomes 100 here.
    brush.property.ForceValue();
    return true;
}

} // namespace kiln
