/*
 * Moves the page's own data between the live page and the document tree: size, background, times,
 * revision, rulers, guides and the active layer's index. Writers and readers come in pairs, except
 * for the thumbnail, which is only written here. The bool readers of child elements keep two cases
 * apart: an absent element gives true, a number that does not parse gives false. The two time
 * writers also change the page, filling in a creation time and raising the revision, so saving is
 * not a read-only act.
 */
#include "core/fileio/document_page_tree.h"

#include "core/base/date_string.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/snap_data.h"
#include "core/fileio/document_values.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

// Indexed by CSnapData::type.
constexpr std::array<std::string_view, 5> kSnapWords = {"para", "radial", "circle", "curve", "vanish"};
// Positions of "curve" and "vanish" in kSnapWords; reordering the table means changing these and
// the case numbers 0 to 2 as well.
constexpr int kSnapCurve = 3;
constexpr int kSnapVanish = 4;

int SnapType(std::string_view word) {
    for (size_t i = 0; i < kSnapWords.size(); ++i)
        if (word == kSnapWords[i]) return int(i);
    return -1;
}

void WritePoint(XMLElement* parent, const CVector2<double>& p) {
    XMLElement* point = parent->InsertNewChildElement("point");
    SetRealValue(point, "x", p.x);
    SetRealValue(point, "y", p.y);
}

// x is stored before y is tried, so after a false answer p may hold one new coordinate; both
// callers give up on the ruler then.
bool ReadPoint(const XMLElement* point, CVector2<double>& p) {
    return ReadRealValue(point, "x", p.x) && ReadRealValue(point, "y", p.y);
}

void WriteSnap(const CSnapData& snap, XMLElement* snaps) {
    XMLElement* element = snaps->InsertNewChildElement("Snap");
    SetTextValue(element, "name", snap.name);
    // A type outside the table leaves an element with only its name, which ReadSnap still accepts.
    if (snap.type < 0 || size_t(snap.type) >= kSnapWords.size()) return;
    element->SetAttribute("type", std::string(kSnapWords[size_t(snap.type)]).c_str());
    switch (snap.type) {
    case 0:
        SetRealValue(element, "rad", snap.angle);
        break;
    case 1:
    case 2:
        SetIntValue(element, "x", snap.x);
        SetIntValue(element, "y", snap.y);
        break;
    case kSnapCurve:
        SetBoolValue(element, "ellipse", snap.closed);
        for (const auto& p : snap.points) WritePoint(element, p);
        break;
    case kSnapVanish:
        for (const auto& p : snap.vanishPoints) WritePoint(element, p);
        break;
    }
}

// An unknown "type" still gives a ruler: an empty parallel one carrying the name.
bool ReadSnap(const XMLElement* element, CSnapData& snap) {
    snap.name = ReadTextValue(element, "name");
    // Attribute returns null when the attribute is missing, and a string_view must not be built
    // from null, hence the fallback.
    const int type = SnapType(element->Attribute("type") ? element->Attribute("type") : "");
    if (type < 0) return true;
    snap.type = type;
    switch (type) {
    case 0:
        return ReadRealValue(element, "rad", snap.angle);
    case 1:
    case 2:
        return ReadRealAsIntValue(element, "x", snap.x) && ReadRealAsIntValue(element, "y", snap.y);
    case kSnapCurve:
        snap.closed = ReadBoolValue(element, "ellipse", false);
        for (const XMLElement* point = element->FirstChildElement("point"); point;
             point = point->NextSiblingElement("point")) {
            CVector2<double> p{0.0, 0.0};
            if (!ReadPoint(point, p)) return false;
            snap.points.push_back(p);
        }
        return true;
    default: // vanishing point: the four stored clicks, any further points ignored
        for (const XMLElement* point = element->FirstChildElement("point");
             point && snap.vanishCount < int(snap.vanishPoints.size());
             point = point->NextSiblingElement("point")) {
            // vanishCount is both the next slot to fill and the number filled. It goes up only
            // after both coordinates have parsed, and the loop's bound keeps it inside the array.
            if (!ReadPoint(point, snap.vanishPoints[size_t(snap.vanishCount)])) return false;
            ++snap.vanishCount;
        }
        return true;
    }
}

} // namespace

void WriteRootAttributes(const CMangaCore& page, XMLElement* root) {
    SetIntValue(root, "width", page.width);
    SetIntValue(root, "height", page.height);
    SetIntValue(root, "dpi", page.Dpi());
    SetBoolValue(root, "checkerBG", page.checkerBG);
    SetIntValue(root, "bgColorR", page.bgColor.r);
    SetIntValue(root, "bgColorG", page.bgColor.g);
    SetIntValue(root, "bgColorB", page.bgColor.b);
}

bool ReadRootAttributes(const XMLElement* root, CMangaEngine* page) {
    int32_t width = 0, height = 0, dpi = 0;
    // Preset with the page's present background, taken before Initialize, so an empty attribute
    // keeps that colour.
    int32_t r = page->bgColor.r, g = page->bgColor.g, b = page->bgColor.b;
    if (!ReadIntValue(root, "width", width) || !ReadIntValue(root, "height", height) ||
        !ReadIntValue(root, "dpi", dpi) || !ReadIntValue(root, "bgColorR", r) ||
        !ReadIntValue(root, "bgColorG", g) || !ReadIntValue(root, "bgColorB", b))
        return false;
    // Nothing on the page changes until all six numbers have parsed. Initialize runs ahead of the
    // other setters so that it cannot overwrite what they store.
    page->Initialize(width, height);
    page->SetDpi(dpi);
    page->checkerBG = ReadBoolValue(root, "checkerBG", true);
    page->bgColor.r = uint8_t(r);
    page->bgColor.g = uint8_t(g);
    page->bgColor.b = uint8_t(b);
    return true;
}

void WriteCreateTime(CMangaCore& page, int64_t now, XMLElement* root) {
    // Zero stands for no creation time yet. The moment is kept in the page too, so later saves
    // write the same one.
    if (page.createTime == 0) page.createTime = now;
    XMLElement* element = root->InsertNewChildElement("CreateTime");
    // The file keeps the low 32 bits as a signed number.
    SetIntValue(element, "time", int32_t(uint32_t(page.createTime)));
    element->SetAttribute("timeString", DayClockString(page.createTime).c_str());
}

bool ReadCreateTime(const XMLElement* root, CMangaCore& page) {
    const XMLElement* element = root->FirstChildElement("CreateTime");
    if (!element) return true;
    int32_t time = 0;
    if (!ReadIntValue(element, "time", time)) return false;
    // Only the number is taken back, not "timeString". After a stored 0 the next WriteCreateTime
    // fills in its own now.
    page.createTime = time;
    return true;
}

void WriteUpdateTime(CMangaCore& page, int64_t now, XMLElement* root) {
    XMLElement* element = root->InsertNewChildElement("UpdateTime");
    // Values up to 2147483647 pass unchanged; beyond that only the low 32 bits are kept, while the
    // text below is made from the full value.
    SetIntValue(element, "time", int32_t(uint32_t(now)));
    element->SetAttribute("timeString", DayClockString(now).c_str());
    // Raises the page's revision and writes the new value: a page at 4 goes to 5 and stores 5.
    // Every call counts, so one save should make one call.
    SetIntValue(element, "rev", ++page.revision);
}

bool ReadUpdateTime(const XMLElement* root, CMangaCore& page) {
    const XMLElement* element = root->FirstChildElement("UpdateTime");
    if (!element) return true;
    int64_t revision = 0;
    if (!ReadInt64Value(element, "rev", revision)) return false;
    page.revision = revision;
    return true;
}

// Scales the page so that its longer side is 256, rounding the shorter one down but never below 1.
// A page of 1000 by 3000 gives 256 * 1000 / 3000 = 85 by 256; one of 4000 by 10 gives 256 by 1,
// since the division yields 0. Small pages are scaled up: 100 by 50 gives 256 by 128.
void ThumbSize(int pageWidth, int pageHeight, int* width, int* height) {
    constexpr int kSide = 256;
    // Sizes of 0 or less count as 1, which rules out a division by zero.
    const int w = std::max(pageWidth, 1), h = std::max(pageHeight, 1);
    *width = w >= h ? kSide : std::max(1, int(int64_t{kSide} * w / h));
    *height = w >= h ? std::max(1, int(int64_t{kSide} * h / w)) : kSide;
}

// Stores only the size and the record's name; the picture itself has to be packed as "thumb"
// separately.
void WriteThumb(int width, int height, XMLElement* root) {
    XMLElement* element = root->InsertNewChildElement("Thumb");
    SetIntValue(element, "width", width);
    SetIntValue(element, "height", height);
    element->SetAttribute("bin", "thumb");
}

void WriteSnaps(const CMangaEngine& page, XMLElement* root) {
    XMLElement* snaps = root->InsertNewChildElement("Snaps");
    for (const CSnapData& snap : page.snaps) WriteSnap(snap, snaps);
}

// The list is cleared first, so a document without the element leaves the page with no rulers.
// After a false answer the rulers read before the bad one remain.
bool ReadSnaps(const XMLElement* root, CMangaEngine& page, int32_t* leftOut) {
    page.snaps.clear();
    const XMLElement* snaps = root->FirstChildElement("Snaps");
    if (!snaps) return true;
    int count = 0;
    for (const XMLElement* element = snaps->FirstChildElement("Snap"); element;
         element = element->NextSiblingElement("Snap"), ++count) {
        // Elements past the limit are counted but not parsed, so a malformed number in one of them
        // does not fail the reading.
        if (count >= kMaxReadSnaps) {
            if (leftOut) ++*leftOut;
            continue;
        }
        CSnapData snap;
        if (!ReadSnap(element, snap)) return false;
        page.snaps.push_back(std::move(snap));
    }
    return true;
}

void WriteGuides(const CMangaCore& page, XMLElement* root) {
    XMLElement* guides = root->InsertNewChildElement("Guides");
    for (const CMangaGuideData& guide : page.guides) {
        XMLElement* element = guides->InsertNewChildElement("Guide");
        SetIntValue(element, "dir", guide.dir);
        SetRealValue(element, "pos", guide.pos);
    }
}

bool ReadGuides(const XMLElement* root, CMangaCore& page) {
    // As with the rulers, old guides go even when the element is absent.
    page.guides.clear();
    const XMLElement* guides = root->FirstChildElement("Guides");
    if (!guides) return true;
    for (const XMLElement* element = guides->FirstChildElement("Guide"); element;
         element = element->NextSiblingElement("Guide")) {
        CMangaGuideData guide;
        if (!ReadIntValue(element, "dir", guide.dir) || !ReadRealValue(element, "pos", guide.pos))
            return false;
        page.guides.push_back(guide);
    }
    return true;
}

void WriteComicGuide(const CMangaCore& page, XMLElement* root) {
    const CMangaComicGuide& guide = page.comicGuide;
    // The element's presence is what says enabled: a disabled guide writes nothing, its
    // measurements included, and ReadComicGuide switches on what it finds.
    if (!guide.enabled) return;
    XMLElement* element = root->InsertNewChildElement("ComicGuide");
    SetBoolValue(element, "visible", guide.visible);
    SetBoolValue(element, "spread", guide.spread);
    SetRealValue(element, "outerWidth", guide.outerWidth);
    SetRealValue(element, "outerHeight", guide.outerHeight);
    SetRealValue(element, "innerWidth", guide.innerWidth);
    SetRealValue(element, "innerHeight", guide.innerHeight);
    SetRealValue(element, "nuritashi", guide.nuritashi);
    SetRealValue(element, "spineWidth", guide.spineWidth);
}

bool ReadComicGuide(const XMLElement* root, CMangaCore& page) {
    const XMLElement* element = root->FirstChildElement("ComicGuide");
    if (!element) return true;
    // Filled apart from the page and copied over only once all six measurements have parsed, so a
    // failure leaves the old guide whole.
    CMangaComicGuide guide;
    guide.enabled = true;
    guide.visible = ReadBoolValue(element, "visible", false);
    guide.spread = ReadBoolValue(element, "spread", false);
    // These are what the measurements keep when their attributes are empty.
    guide.outerWidth = guide.outerHeight = 2.0;
    guide.innerWidth = guide.innerHeight = 1.0;
    guide.nuritashi = 0.3;
    guide.spineWidth = 0.0;
    if (!ReadRealValue(element, "outerWidth", guide.outerWidth) ||
        !ReadRealValue(element, "outerHeight", guide.outerHeight) ||
        !ReadRealValue(element, "innerWidth", guide.innerWidth) ||
        !ReadRealValue(element, "innerHeight", guide.innerHeight) ||
        !ReadRealValue(element, "nuritashi", guide.nuritashi) ||
        !ReadRealValue(element, "spineWidth", guide.spineWidth))
        return false;
    page.comicGuide = guide;
    return true;
}

XMLElement* WriteLayers(const CMangaEngine& page, XMLElement* root) {
    XMLElement* layers = root->InsertNewChildElement("Layers");
    SetIntValue(layers, "active", page.LayerCount() > 0 ? page.ActiveIndex() : -1);
    return layers;
}

// The number is not compared with the layer count, so the caller has to check it before using it
// as an index; WriteLayers stores -1 for a page without layers.
int ReadLayersActive(const XMLElement* layers, int fallback) {
    int32_t active = fallback;
    if (!layers || !ReadIntValue(layers, "active", active)) return fallback;
    return active;
}

} // namespace kiln
