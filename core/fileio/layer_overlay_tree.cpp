/*
 * Writes a layer's materials as XML elements plus packed pixel records, and rebuilds them from the
 * two. Saving branches on each material's kind; loading branches on the "type" word and hands the
 * element to a reader that either adds a material to the layer or returns without adding one. Both
 * directions are joined by position: an element's index names its pixel record, so both sides must
 * count elements the same way.
 */
#include "core/fileio/layer_overlay_tree.h"

#include "core/base/bit_stream.h"
#include "core/engine/force_resolution.h"
#include "core/fileio/document_values.h"
#include "core/fileio/packed_tile.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

// The row stream of a picture starts small: most materials are small pictures.
constexpr int64_t kMaterialRowStreamStep = 1024;
// A frame whose line width is not stored.
constexpr int32_t kDefaultFrameWidth = 4;

std::string RecordName(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

std::string PointKey(char axis, int i) {
    return axis + std::to_string(i);
}

void WriteBitmap(const CMangaLayerOverlayData& m, XMLElement* e, CPackerEncode* packer,
                 const std::string& name) {
    e->SetAttribute("type", "bitmap");
    SetIntValue(e, "width", m.image.Width());
    SetIntValue(e, "height", m.image.Height());
    e->SetAttribute("bpp", "32");
    // The position is stored in whole pixels, cut toward zero.
    SetIntValue(e, "x", int64_t(m.x));
    SetIntValue(e, "y", int64_t(m.y));
    SetRealValue(e, "mulx", m.mulx);
    SetRealValue(e, "muly", m.muly);
    SetRealValue(e, "rot", m.rot);
    // OpenLayerOverlay does not read this attribute; it derives the same name from the element's
    // position.
    e->SetAttribute("bin", name.c_str());
    // The element is already complete here, so a picture that fails to pack keeps its place in the
    // list and only its record is absent.
    CBitStream rows(kMaterialRowStreamStep);
    if (GetPackedTile(m.image, &rows) && !rows.Failed())
        packer->AddData(rows.Buffer(), rows.Length(), name, kPackerZlib);
}

void WriteFrame(const CMangaLayerOverlayData& m, XMLElement* e) {
    if (m.kind == MaterialFrameRect) {
        e->SetAttribute("type", "frameRect");
        SetRealValue(e, "x0", m.x0);
        SetRealValue(e, "y0", m.y0);
        SetRealValue(e, "x1", m.x1);
        SetRealValue(e, "y1", m.y1);
    } else {
        e->SetAttribute("type", "framePoly");
        SetIntValue(e, "num", int64_t(m.polygon.size()));
        for (size_t i = 0; i < m.polygon.size(); ++i) {
            SetRealValue(e, PointKey('x', int(i)).c_str(), m.polygon[i].x);
            SetRealValue(e, PointKey('y', int(i)).c_str(), m.polygon[i].y);
        }
    }
    SetIntValue(e, "fw", m.fw);
    SetIntValue(e, "red", m.color.r);
    SetIntValue(e, "green", m.color.g);
    SetIntValue(e, "blue", m.color.b);
}

// The frame's line width and colour; a frame is always opaque.
bool ReadFrameLook(const XMLElement* e, CMangaLayerOverlayProp& prop) {
    int32_t fw = kDefaultFrameWidth, r = 0, g = 0, b = 0;
    if (!ReadIntValue(e, "fw", fw) || !ReadIntValue(e, "red", r) || !ReadIntValue(e, "green", g) ||
        !ReadIntValue(e, "blue", b))
        return false;
    // prop is touched only after all four numbers parsed. The mask keeps a channel's low byte, so
    // 256 turns into 0 and -1 into 255, and neither spills into the neighbouring channels.
    prop.fw = fw;
    prop.color = Bpp32(0xFF000000u | uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF));
    return true;
}

// The stored picture, or a 1 x 1 transparent one when there is none to read.
void ReadBitmap(CMangaLayer* layer, const XMLElement* e, CPackerDecode* packer, const std::string& name) {
    int32_t width = 0, height = 0, x = 0, y = 0;
    CMangaLayerOverlayProp prop;
    // A number that does not parse adds no material at all, unlike an unusable size or record,
    // which ends in the blank picture below.
    if (!ReadIntValue(e, "width", width) || !ReadIntValue(e, "height", height) ||
        !ReadRealAsIntValue(e, "x", x) || !ReadRealAsIntValue(e, "y", y) ||
        !ReadRealValue(e, "mulx", prop.mulx) || !ReadRealValue(e, "muly", prop.muly) ||
        !ReadRealValue(e, "rot", prop.rot))
        return;
    prop.x = x;
    prop.y = y;
    CImageTile32 picture;
    bool read = false;
    const bool pageSized = width >= 1 && width <= kMaxPageSide && height >= 1 && height <= kMaxPageSide;
    TPackerHeader header;
    void* rows = nullptr;
    // The order matters: the size is judged before Resize allocates for it, and rows is looked at
    // only after Get succeeded.
    if (packer && pageSized && packer->Get(name, &header, &rows) && rows && picture.Resize(width, height)) {
        ExtractPackedTile(picture, rows, header.uncompressedSize);
        read = true;
    }
    // Get leaves rows to this function. Freeing outside the branch covers a Resize that fails
    // after Get succeeded, and free accepts null.
    std::free(rows);
    if (read) {
        layer->materials.AddImg(picture, prop, false);
        return;
    }
    // The blank picture still carries the position, scale and rotation read above.
    CImage32 blank(1, 1);
    blank.Fill(Bpp32(0));
    layer->materials.AddImg(blank, prop, false);
}

void ReadFrameRect(CMangaLayer* layer, const XMLElement* e) {
    CMangaLayerOverlayProp prop;
    if (!ReadRealValue(e, "x0", prop.x0) || !ReadRealValue(e, "y0", prop.y0) ||
        !ReadRealValue(e, "x1", prop.x1) || !ReadRealValue(e, "y1", prop.y1) || !ReadFrameLook(e, prop))
        return;
    layer->materials.AddFrame(prop, true, false);
}

void ReadFramePoly(CMangaLayer* layer, const XMLElement* e) {
    int32_t count = 0;
    if (!ReadIntValue(e, "num", count) || count <= 0) return;
    // Each point takes two attributes, so a count beyond them is not a point list of this
    // element; it is not walked point by point.
    int64_t attributes = 0;
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) ++attributes;
    // A triangle from WriteFrame has 12 attributes: type, num, six coordinates and four for the
    // look. A num of 3 needs 6 and passes; a num of 7 needs 14 and is refused before resize
    // allocates. The product is 64-bit, so it cannot overflow.
    if (int64_t(count) * 2 > attributes) return;
    CMangaLayerOverlayProp prop;
    prop.polygon.resize(size_t(count), CVector2<double>(0.0, 0.0));
    for (int32_t i = 0; i < count; ++i)
        if (!ReadRealValue(e, PointKey('x', i).c_str(), prop.polygon[size_t(i)].x) ||
            !ReadRealValue(e, PointKey('y', i).c_str(), prop.polygon[size_t(i)].y))
            return;
    if (!ReadFrameLook(e, prop)) return;
    layer->materials.AddFrame(prop, false, false);
}

} // namespace

void SaveLayerOverlay(const CMangaLayer* layer, XMLElement* element, CPackerEncode* packer,
                      std::string_view prefix) {
    const auto& materials = layer->materials.materials;
    for (int j = 0; j < materials.count(); ++j) {
        const CMangaLayerOverlayData& m = *materials[j];
        XMLElement* e = element->InsertNewChildElement("Material");
        if (m.kind == MaterialBitmap)
            WriteBitmap(m, e, packer, RecordName(prefix, j));
        else
            WriteFrame(m, e);
    }
}

int32_t OpenLayerOverlay(CMangaLayer* layer, const XMLElement* element, CPackerDecode* packer,
                         std::string_view prefix) {
    int j = 0;
    int32_t leftOut = 0;
    // j advances for skipped elements too: if element 1 is unreadable, element 2 still looks for
    // the record ending in 2.
    for (const XMLElement* e = element->FirstChildElement("Material"); e;
         e = e->NextSiblingElement("Material"), ++j) {
        // Tested before the type, so once the list is full an element of an unknown kind counts as
        // left out as well. The loop runs on to count the rest.
        if (layer->materials.materials.count() >= CMangaLayerOverlay::kMaxMaterials) {
            ++leftOut;
            continue;
        }
        const std::string_view type = AttributeWord(e, "type");
        if (type == "bitmap")
            ReadBitmap(layer, e, packer, RecordName(prefix, j));
        else if (type == "frameRect")
            ReadFrameRect(layer, e);
        else if (type == "framePoly")
            ReadFramePoly(layer, e);
    }
    // Without an element the list is as it was, and so is its drawing: no pass over the layer.
    if (j > 0) layer->materials.Update();
    return leftOut;
}

} // namespace kiln
