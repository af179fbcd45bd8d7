#include "core/fileio/vector_layer_open.h"

#include "core/base/parallel_lanes.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"
#include "core/engine/force_resolution.h"
#include "core/fileio/packed_tile.h"
#include "core/fileio/text_property.h"
#include "core/fileio/vector_layer_values.h"
#include "core/fileio/vector_scene_xml.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

struct TReadSources {
    CPackerDecode* packer = nullptr;
    std::string_view prefix;
    const CFontList* fonts = nullptr;
};

// Reading one object stops at the first failure, which names itself.
class CObjectReader {
public:
    CObjectReader(CMangaVector& v, const XMLElement* e, int index, const TReadSources& sources)
        : v_(v), e_(e), index_(index), sources_(sources) {}

    bool Read();
    TVectorReadError Error() const { return error_; }
    int32_t PassedOver() const { return passedOver_; }

private:
    bool Fail(TVectorReadError error) {
        error_ = error;
        return false;
    }
    bool Number(bool ok) { return ok || Fail(VectorReadNumber); }
    bool Memory(bool ok) { return ok || Fail(VectorReadMemory); }

    void Common();
    bool PointNumbers(std::vector<double>& numbers) {
        return Number(SplitPointNumbers(VectorAttribute(e_, "p"), numbers));
    }
    bool Stroke();
    bool BoxShape(TVectorType type);
    bool PointShape(TVectorType type);
    bool Image();
    bool Text();
    bool Scene3D();
    // Stores the object's record as its picture of kind type. Answers false only for a number
    // or memory failure; *stored tells whether a picture was taken.
    bool Picture(TVectorType type, std::string_view bpp, bool* found, bool* stored);

    CMangaVector& v_;
    const XMLElement* e_;
    int index_;
    const TReadSources& sources_;
    TVectorReadError error_ = VectorReadOk;
    int32_t passedOver_ = 0;
};

void CObjectReader::Common() {
    TMangaVectorProp& p = v_.m_prop;
    p.m_color = ReadVectorColor(e_, "c");
    p.m_aa = ReadVectorFlag(e_, "aa");
    p.m_name = AttributeUnicode(e_, "name");
    ReadVectorFlagKept(e_, "visible", p.m_visible);
    // A bad opacity has always been passed over; only the low byte counts (300 gives 44).
    int32_t alpha = 0;
    if (!VectorAttribute(e_, "alpha").empty() && ReadVectorInt(e_, "alpha", alpha))
        p.m_alpha = uint8_t(alpha);
}

bool CObjectReader::Stroke() {
    std::vector<double> numbers;
    double r = 0.0, m = 0.0;
    if (!PointNumbers(numbers) || !Number(ReadVectorReal(e_, "r", r) && ReadVectorReal(e_, "m", m)))
        return false;
    return Memory(v_.SetStroke(StrokePoints(numbers), r, m, true));
}

bool CObjectReader::BoxShape(TVectorType type) {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0, r = 0.0;
    if (!Number(ReadVectorReal(e_, "x", x) && ReadVectorReal(e_, "y", y) && ReadVectorReal(e_, "w", w) &&
                ReadVectorReal(e_, "h", h)))
        return false;
    if (type == VectorRect) v_.SetRect(x, y, w, h);
    if (type == VectorEllipse) v_.SetEllipse(x, y, w, h);
    if (type == VectorFrameRect) {
        if (!Number(ReadVectorReal(e_, "r", r))) return false;
        v_.SetFrameRect(x, y, w, h, r);
    }
    ReadVectorFlagKept(e_, "round", v_.m_prop.m_round);
    return Number(ReadVectorRealKept(e_, "roundRate", v_.m_prop.m_roundRate));
}

bool CObjectReader::PointShape(TVectorType type) {
    std::vector<double> numbers;
    if (!PointNumbers(numbers)) return false;
    const std::vector<CVector2<double>> points = VertexList(numbers);
    if (type == VectorPolygon) {
        if (!Memory(v_.SetPolygon(points, false, 1.0))) return false;
        ReadVectorFlagKept(e_, "round", v_.m_prop.m_round);
        ReadVectorFlagKept(e_, "oddEven", v_.m_prop.m_oddEven);
        return Number(ReadVectorRealKept(e_, "roundRate", v_.m_prop.m_roundRate));
    }
    double r = 0.0;
    if (!Number(ReadVectorReal(e_, "r", r))) return false;
    // A line keeps no rounding of its own, whatever the element holds.
    return Memory(type == VectorFrame ? v_.SetFrame(points, r) : v_.SetLine(points, false, 0.5, r));
}

template <class Image> Image& PictureOf(CMangaVector& v) {
    if constexpr (std::is_same_v<Image, CImageTile32>) return v.m_image32;
    if constexpr (std::is_same_v<Image, CImageTile8>) return v.m_image8;
    if constexpr (std::is_same_v<Image, CImageTile1>) return v.m_image1;
}

// Decodes straight into the object's picture; its mipmap is built when it is first drawn.
template <class Image>
bool DecodePicture(CMangaVector& v, int bpp, int w, int h, const void* rows, int64_t length,
                   TVectorType type) {
    Image& image = PictureOf<Image>(v);
    if (!image.Resize(w, h)) return false;
    // A damaged record still gives the rows before the damage.
    ExtractPackedTile(image, rows, length);
    v.PictureDecoded(bpp, type);
    return true;
}

bool CObjectReader::Picture(TVectorType type, std::string_view bpp, bool* found, bool* stored) {
    *found = *stored = false;
    if (!sources_.packer) return true;
    int32_t w = 0, h = 0;
    if (!Number(ReadVectorInt(e_, "width", w) && ReadVectorInt(e_, "height", h))) return false;
    const std::string name = std::string(sources_.prefix) + std::to_string(index_);
    TPackerHeader header;
    void* rows = nullptr;
    *found = sources_.packer->Get(name, &header, &rows);
    // Nothing is allocated for a size no page can hold, whatever the record says.
    const bool sized = w >= 1 && w <= kMaxPageSide && h >= 1 && h <= kMaxPageSide;
    bool ok = true;
    // An empty record is a picture without a painted pixel (rows is then null).
    if (*found && sized) {
        const int64_t length = header.uncompressedSize;
        if (bpp == "32") ok = *stored = DecodePicture<CImageTile32>(v_, 32, w, h, rows, length, type);
        if (bpp == "8") ok = *stored = DecodePicture<CImageTile8>(v_, 8, w, h, rows, length, type);
        if (bpp == "1") ok = *stored = DecodePicture<CImageTile1>(v_, 1, w, h, rows, length, type);
    }
    std::free(rows);
    return Memory(ok);
}

bool CObjectReader::Image() {
    TMangaVectorProp& p = v_.m_prop;
    int32_t x = 0, y = 0;
    if (!Number(ReadVectorWhole(e_, "x", x) && ReadVectorWhole(e_, "y", y) &&
                ReadVectorInt(e_, "dpi", p.m_dpi) && ReadVectorReal(e_, "zoomx", p.m_zoomX) &&
                ReadVectorReal(e_, "zoomy", p.m_zoomY) && ReadVectorIntKept(e_, "repeatx", p.m_repeatX) &&
                ReadVectorIntKept(e_, "repeaty", p.m_repeatY)))
        return false;
    bool found = false, stored = false;
    if (!Picture(VectorImage, VectorAttribute(e_, "bpp"), &found, &stored)) return false;
    // Without its pixels the object keeps no kind, so SetOffset leaves its box at 0.
    v_.SetOffset(x, y);
    return true;
}

bool CObjectReader::Text() {
    v_.SetText(L"");
    GetTextProperty(e_, v_.m_text, sources_.fonts);
    v_.m_prop.m_name = v_.m_text.FirstLine();
    // A bad offset has always been passed over: the text stays at the page's corner.
    int32_t x = 0, y = 0;
    const bool offset = ReadVectorWhole(e_, "ofsx", x) && ReadVectorWhole(e_, "ofsy", y);
    if (offset) v_.SetOffset(x, y);
    const std::string_view bpp = VectorAttribute(e_, "bpp");
    if (sources_.packer && !bpp.empty()) {
        bool found = false, stored = false;
        if (!Picture(VectorText, bpp, &found, &stored)) return false;
        if (found) {
            // Storing the picture put the box at (0, 0).
            if (offset) v_.SetOffset(x, y);
            return true;
        }
    }
    // An unrenderable text (a face or size that cannot be drawn) keeps no picture.
    UpdateText(&v_, v_.m_text);
    return true;
}

bool CObjectReader::Scene3D() {
    const auto read = VectorSceneXml().read;
    if (!read) return Fail(VectorReadScene3D);
    v_.Set3D(v_.m_prop.m_name);
    NRECT& box = v_.m_box;
    if (!Number(ReadVectorWhole(e_, "x", box.x) && ReadVectorWhole(e_, "y", box.y) &&
                ReadVectorWhole(e_, "w", box.width) && ReadVectorWhole(e_, "h", box.height)))
        return false;
    return Number(read(v_, *e_, &passedOver_));
}

bool CObjectReader::Read() {
    Common();
    if (!Number(ReadVectorRealKept(e_, "rot", v_.m_rotation))) return false;
    const std::string_view type = VectorAttribute(e_, "type");
    if (type.empty()) return Stroke();
    if (type == "rect") return BoxShape(VectorRect);
    if (type == "ellipse") return BoxShape(VectorEllipse);
    if (type == "frect") return BoxShape(VectorFrameRect);
    if (type == "poly") return PointShape(VectorPolygon);
    if (type == "frame") return PointShape(VectorFrame);
    if (type == "line") return PointShape(VectorLine);
    if (type == "img") return Image();
    if (type == "text") return Text();
    if (type == "comic") {
        v_.SetComic(v_.m_prop.m_name);
        return Number(GetComicTemplateInfo(e_, v_.m_prop.m_comic));
    }
    if (type == "3d") return Scene3D();
    return true; // an unknown kind keeps the common properties only
}

bool FailVectorRead(TVectorLayerRead* result, TVectorReadError error) {
    if (result) result->error = error;
    return false;
}

// Watched by a progress callback, objects are read on the pool a stretch at a time with a report
// after each; unwatched, in one stretch, so that no worker waits for the slowest at a barrier.
constexpr size_t kStretch = 64;

// Texts (the font list and the text renderer) and 3D scenes (the 3D library) use services
// shared by the whole program, so their objects are read on the calling thread.
bool ReadOnCallingThread(const XMLElement* e) {
    const std::string_view type = VectorAttribute(e, "type");
    return type == "text" || type == "3d";
}

// One element's object, or why it could not be read.
struct TObjectSlot {
    std::unique_ptr<CMangaVector> object;
    TVectorReadError error = VectorReadOk;
    int32_t line = 0;       // of the element, when its number did not read
    bool waits = false;     // left for the calling thread
    int32_t passedOver = 0; // 3D objects past a full scene
};

class CLayerReader {
public:
    CLayerReader(CMangaLayer* layer, const XMLElement* element, const TReadSources& sources)
        : page_(layer->page), sources_(sources) {
        // Walking the siblings settles every element's name on this thread, before the workers
        // read their attributes. A full layer passes the remaining elements over unread.
        const auto room = size_t(std::max(0, layer->vectors.capacity() - layer->vectors.count()));
        for (const XMLElement* e = element->FirstChildElement("S"); e; e = e->NextSiblingElement("S")) {
            if (elements_.size() < room)
                elements_.push_back(e);
            else
                ++passedOver_;
        }
        slots_.resize(elements_.size());
    }
    int32_t PassedOver() const { return passedOver_; }
    // The line of the element whose number did not read.
    int32_t FailedLine() const { return failedLine_; }

    // Reads every object, in stretches, stopping after the stretch of the first failure; the
    // answer is that failure, or VectorReadOk.
    TVectorReadError Read(TProgressCallback progress, int stepCount) {
        const size_t stretch = progress ? kStretch : std::max<size_t>(slots_.size(), 1);
        for (size_t first = 0; first < slots_.size(); first += stretch) {
            const size_t end = std::min(slots_.size(), first + stretch);
            RunLanes(end - first, [&](size_t k, int) { ReadSlot(first + k, false); });
            for (size_t i = first; i < end; ++i)
                if (slots_[i].waits) ReadSlot(i, true);
            for (size_t i = first; i < end; ++i) {
                if (slots_[i].error == VectorReadOk) continue;
                failedLine_ = slots_[i].line;
                return slots_[i].error;
            }
            CallbackStep(progress, int(end - 1), stepCount);
        }
        return VectorReadOk;
    }

    std::vector<TObjectSlot>& Slots() { return slots_; }

private:
    void ReadSlot(size_t i, bool callingThread) {
        TObjectSlot& slot = slots_[i];
        if (!callingThread && ReadOnCallingThread(elements_[i])) {
            slot.waits = true;
            return;
        }
        std::unique_ptr<CMangaVector> v(new (std::nothrow) CMangaVector());
        if (!v) {
            slot.error = VectorReadMemory;
            return;
        }
        v->SetParent(page_);
        CObjectReader reader(*v, elements_[i], int(i), sources_);
        const bool read = reader.Read();
        slot.passedOver = reader.PassedOver();
        if (!read) {
            slot.error = reader.Error();
            if (slot.error == VectorReadNumber) slot.line = elements_[i]->GetLineNum();
            return;
        }
        // Drawn when first shown: reading never waits for a thousand objects to be drawn.
        v->ResizeThumb();
        v->m_thumbStale = true;
        slot.object = std::move(v);
    }

    CMangaCore* page_;
    const TReadSources& sources_;
    std::vector<const XMLElement*> elements_;
    std::vector<TObjectSlot> slots_;
    int32_t passedOver_ = 0;
    int32_t failedLine_ = 0;
};

} // namespace

bool OpenVectorLayer(CMangaLayer* layer, const XMLElement* element, CPackerDecode* packer,
                     std::string_view prefix, const CFontList* fonts, TProgressCallback progress,
                     TVectorLayerRead* result) {
    if (result) result->error = VectorReadOk, result->line = 0;
    const TReadSources sources{packer, prefix, fonts};
    CLayerReader reader(layer, element, sources);
    if (result) result->passedOver = reader.PassedOver();
    const TVectorReadError error = reader.Read(progress, TiChildNum(element, "S"));
    if (error != VectorReadOk) {
        if (result) result->line = reader.FailedLine();
        return FailVectorRead(result, error);
    }
    const int before = layer->vectors.count();
    for (TObjectSlot& slot : reader.Slots()) {
        if (result) result->passedOver += slot.passedOver;
        if (layer->vectors.adopt(slot.object.release())) continue;
        while (layer->vectors.count() > before) layer->vectors.erase(layer->vectors.count() - 1);
        return FailVectorRead(result, VectorReadMemory);
    }
    layer->ResizeThumb();
    layer->UpdateThumb();
    return true;
}

bool OpenVectorLayer(CMangaLayer* layer, const tinyxml2::XMLDocument& document, const CFontList* fonts,
                     TProgressCallback progress, TVectorLayerRead* result) {
    const XMLElement* root = document.FirstChildElement("VL");
    if (!root) return FailVectorRead(result, VectorReadRoot);
    int32_t w = 0, h = 0;
    if (!ReadVectorInt(root, "w", w) || !ReadVectorInt(root, "h", h)) {
        if (result) result->line = root->GetLineNum();
        return FailVectorRead(result, VectorReadNumber);
    }
    if (result) result->width = w, result->height = h;
    return OpenVectorLayer(layer, root, nullptr, "", fonts, progress, result);
}

bool OpenVectorLayer(CMangaLayer* layer, const std::filesystem::path& path, const CFontList* fonts,
                     TProgressCallback progress, TVectorLayerRead* result) {
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(path, document)) return FailVectorRead(result, VectorReadFile);
    return OpenVectorLayer(layer, document, fonts, progress, result);
}

} // namespace kiln
