/*
 * Writes the objects of a vector layer as "S" elements and, given a packer, the pixels of image
 * and text objects as separate records. For each object the common attributes come first, then
 * those of its kind, then its record. An object's index in the layer is also its record's number,
 * and the reader relies on that. The document and path forms run the same loop under a "VL" root
 * without a packer, so they hold no pixels.
 */
#include "core/fileio/vector_layer_save.h"

#include "core/base/bit_stream.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"
#include "core/fileio/packed_tile.h"
#include "core/fileio/text_property.h"
#include "core/fileio/vector_layer_values.h"
#include "core/fileio/vector_scene_xml.h"

#include <string>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

// A record's rows grow in steps of 1 MiB: few reallocations for large pictures, and the buffer
// lives only until its record is added.
constexpr int64_t kVectorPictureRowStreamStep = 0x100000;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

void WriteCommon(const CMangaVector& v, XMLElement* e) {
    const TMangaVectorProp& p = v.m_prop;
    if (p.m_color.Word() != kOpaqueBlack) SetVectorColor(e, "c", p.m_color);
    SetVectorBool(e, "aa", p.m_aa);
    SetAttributeUnicode(e, "name", p.m_name);
    SetVectorBool(e, "visible", p.m_visible);
    SetVectorNumber(e, "alpha", p.m_alpha);
    // Readers have always taken a turn from "rot"; writing it keeps a turn through the next save.
    if (v.m_rotation != 0.0) SetVectorReal(e, "rot", v.m_rotation);
}

void WriteBox(const CMangaVector& v, XMLElement* e) {
    SetVectorNumber(e, "x", v.m_box.x);
    SetVectorNumber(e, "y", v.m_box.y);
    SetVectorNumber(e, "w", v.m_box.width);
    SetVectorNumber(e, "h", v.m_box.height);
}

void WriteRound(const CMangaVector& v, XMLElement* e) {
    // With rounding off both attributes are left out, so the rate is stored only while rounding is
    // on.
    if (!v.m_prop.m_round) return;
    SetVectorBool(e, "round", true);
    SetVectorReal(e, "roundRate", v.m_prop.m_roundRate);
}

// The picture's pixel size, 1 x 1 when the object has no picture of a known depth.
void WritePictureSize(const CMangaVector& v, XMLElement* e) {
    // The reader sizes its image from these attributes before it unpacks the record, so they must
    // describe the image AddPictureRecord packs; both choose it by m_bpp. With m_bpp 0 the element
    // says 1 x 1 and a "bpp" that the reader matches to no depth.
    int w = 1, h = 1;
    if (v.m_bpp == 32) w = v.m_image32.Width(), h = v.m_image32.Height();
    if (v.m_bpp == 8) w = v.m_image8.Width(), h = v.m_image8.Height();
    if (v.m_bpp == 1) w = v.m_image1.Width(), h = v.m_image1.Height();
    SetVectorNumber(e, "width", w);
    SetVectorNumber(e, "height", h);
    SetVectorNumber(e, "bpp", v.m_bpp);
}

void WriteImage(const CMangaVector& v, XMLElement* e) {
    const TMangaVectorProp& p = v.m_prop;
    e->SetAttribute("type", "img");
    SetVectorNumber(e, "x", v.m_box.x);
    SetVectorNumber(e, "y", v.m_box.y);
    WritePictureSize(v, e);
    SetVectorNumber(e, "dpi", p.m_dpi);
    SetVectorNumber(e, "zoomx", p.m_zoomX);
    SetVectorNumber(e, "zoomy", p.m_zoomY);
    SetVectorNumber(e, "repeatx", p.m_repeatX);
    SetVectorNumber(e, "repeaty", p.m_repeatY);
}

void WriteText(const CMangaVector& v, XMLElement* e) {
    SetTextProperty(*e, v.m_text);
    SetVectorInt(e, "ofsx", v.m_box.x);
    SetVectorInt(e, "ofsy", v.m_box.y);
    WritePictureSize(v, e);
}

void WriteComic(const CMangaVector& v, XMLElement* e) {
    // The template's name is not repeated here: WriteCommon has put it in "name", which the reader
    // hands to SetComic before it reads these sizes.
    const TComicTemplate& t = v.m_prop.m_comic;
    e->SetAttribute("type", "comic");
    SetVectorReal(e, "innerWidth", t.m_innerWidth);
    SetVectorReal(e, "innerHeight", t.m_innerHeight);
    SetVectorReal(e, "outerWidth", t.m_outerWidth);
    SetVectorReal(e, "outerHeight", t.m_outerHeight);
    SetVectorReal(e, "cutSize", t.m_cutSize);
    SetVectorBool(e, "open", t.m_open);
    SetVectorReal(e, "openOffset", t.m_openOffset);
}

// The attributes after the common ones; false only for a 3D object whose scene cannot be written.
bool WriteKind(const CMangaVector& v, XMLElement* e) {
    const TMangaVectorProp& p = v.m_prop;
    switch (p.m_type) {
    // A stroke writes no "type", and the reader takes an element without one for a stroke.
    case VectorStroke:
        SetVectorNumber(e, "r", p.m_lineWidth);
        if (p.m_minWidth != 0.0) SetVectorNumber(e, "m", p.m_minWidth);
        if (p.m_alpha != 255) SetVectorNumber(e, "a", p.m_alpha);
        e->SetAttribute("p", StrokePointsText(v.m_point).c_str());
        return true;
    case VectorRect:
        e->SetAttribute("type", "rect");
        WriteBox(v, e);
        WriteRound(v, e);
        return true;
    case VectorFrameRect:
        e->SetAttribute("type", "frect");
        SetVectorNumber(e, "r", p.m_lineWidth);
        WriteBox(v, e);
        return true;
    case VectorEllipse:
        e->SetAttribute("type", "ellipse");
        WriteBox(v, e);
        return true;
    case VectorLine:
    case VectorFrame:
        e->SetAttribute("type", p.m_type == VectorLine ? "line" : "frame");
        SetVectorNumber(e, "r", p.m_lineWidth);
        e->SetAttribute("p", VertexListText(v.m_vertex).c_str());
        return true;
    case VectorPolygon:
        e->SetAttribute("type", "poly");
        WriteRound(v, e);
        SetVectorBool(e, "oddEven", p.m_oddEven);
        e->SetAttribute("p", VertexListText(v.m_vertex).c_str());
        return true;
    case VectorImage:
        WriteImage(v, e);
        return true;
    case VectorText:
        WriteText(v, e);
        return true;
    case VectorComic:
        WriteComic(v, e);
        return true;
    case Vector3D: {
        e->SetAttribute("type", "3d");
        WriteBox(v, e);
        // The scene writer may be null; the object then counts as failed, though its element stays
        // in the document with its type and box.
        const auto write = VectorSceneXml().write;
        return write && write(v, *e);
    }
    default:
        return true;
    }
}

// The record of an image or text object: its picture's rows, empty for a depth none of 32, 8, 1.
bool AddPictureRecord(const CMangaVector& v, CPackerEncode* packer, const std::string& name) {
    CBitStream rows(kVectorPictureRowStreamStep);
    bool ok = true;
    // With m_bpp 0 none of these runs and an empty record is added. The reader still finds it, so
    // a text is then not rendered again.
    if (v.m_bpp == 32) ok = GetPackedTile(v.m_image32, &rows);
    if (v.m_bpp == 8) ok = GetPackedTile(v.m_image8, &rows);
    if (v.m_bpp == 1) ok = GetPackedTile(v.m_image1, &rows);
    // Checked before AddData, so that a partly packed picture does not become a record.
    if (!ok || rows.Failed()) return false;
    return packer->AddData(rows.Buffer(), rows.Length(), name, kPackerZlib);
}

} // namespace

// Elements are appended, so element must hold no "S" children beforehand, or the record numbers
// would not match the positions the reader counts. A layer of another type writes nothing and
// counts as success.
bool SaveVectorLayer(const CMangaLayer* layer, XMLElement& element, CPackerEncode* packer,
                     std::string_view prefix) {
    if (!layer->TypeVector()) return true;
    bool ok = true;
    for (int i = 0; i < layer->vectors.count(); ++i) {
        const CMangaVector& v = *layer->vectors[i];
        XMLElement* e = element.InsertNewChildElement("S");
        WriteCommon(v, e);
        // The call stands before && so that it runs even after an earlier failure: the loop still
        // visits the remaining objects and answers false at the end.
        ok = WriteKind(v, e) && ok;
        const bool picture = v.m_prop.m_type == VectorImage || v.m_prop.m_type == VectorText;
        if (picture && packer) {
            // With prefix "a" the third object's record is "a2". The reader builds this name from
            // the element's position, not from "bin".
            const std::string name = std::string(prefix) + std::to_string(i);
            e->SetAttribute("bin", name.c_str());
            ok = AddPictureRecord(v, packer, name) && ok;
        }
    }
    return ok;
}

bool SaveVectorLayer(int width, int height, const CMangaLayer* layer, tinyxml2::XMLDocument& document) {
    document.InsertEndChild(document.NewDeclaration());
    // The document allocates and owns the element, so nothing here frees it.
    XMLElement* root = document.NewElement("VL");
    document.InsertEndChild(root);
    SetVectorInt(root, "w", width);
    SetVectorInt(root, "h", height);
    return SaveVectorLayer(layer, *root, nullptr, "");
}

bool SaveVectorLayer(int width, int height, const CMangaLayer* layer, const std::filesystem::path& path) {
    tinyxml2::XMLDocument document;
    // The file is written only after the whole layer has become XML, so a 3D object that cannot be
    // written leaves path untouched.
    return SaveVectorLayer(width, height, layer, document) && SaveXmlFile(path, document);
}

} // namespace kiln
