/*
 * Gives vector objects their kind and data, and copies them between pages. Each builder writes the
 * kind into m_prop and then only the fields it needs, so data left from an earlier kind generally
 * stays in place. List copies go through AssignList, which turns a failed allocation into an empty
 * list and false. Copy takes the properties first, because the kind decides which of the heavier
 * data follows.
 */
#include "core/engine/manga_vector.h"

#include "core/base/numeric.h"

#include <new>

namespace kiln {

namespace {

// dst becomes a copy of src, or empty when memory runs out.
template <class T> bool AssignList(std::vector<T>& dst, const std::vector<T>& src) {
    try {
        dst = src;
        return true;
    } catch (const std::bad_alloc&) {
        // Swapping with a temporary gives the storage back, where clear() could keep the capacity.
        std::vector<T>().swap(dst);
        return false;
    }
}

NRECT TruncRect(double x, double y, double w, double h) {
    return NRECT(TruncToInt(x), TruncToInt(y), TruncToInt(w), TruncToInt(h));
}

} // namespace

void CMangaVector::SetRect(double x, double y, double w, double h) {
    m_prop.m_type = VectorRect;
    m_box = TruncRect(x, y, w, h);
}

void CMangaVector::SetEllipse(double x, double y, double w, double h) {
    m_prop.m_type = VectorEllipse;
    m_box = TruncRect(x, y, w, h);
}

void CMangaVector::SetFrameRect(double x, double y, double w, double h, double lineWidth) {
    m_prop.m_type = VectorFrameRect;
    // x has to move before w changes sign: x 100 with w -30 becomes x 70 with w 30. Doing this in
    // doubles keeps the truncation for the final box.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    m_box = TruncRect(x, y, w, h);
    m_prop.m_lineWidth = TruncToInt(lineWidth);
}

bool CMangaVector::SetPolygon(const std::vector<CVector2<double>>& points, bool round, double rate) {
    m_prop.m_type = VectorPolygon;
    m_prop.m_round = round;
    m_prop.m_roundRate = rate;
    // The kind and rounding are already set when this fails, leaving a polygon without vertices.
    return AssignList(m_vertex, points);
}

bool CMangaVector::SetLine(const std::vector<CVector2<double>>& points, bool round, double rate,
                           double lineWidth) {
    m_prop.m_type = VectorLine;
    m_prop.m_lineWidth = TruncToInt(lineWidth);
    m_prop.m_round = round;
    m_prop.m_roundRate = rate;
    return AssignList(m_vertex, points);
}

// Unlike SetLine, leaves the rounding properties as they were.
bool CMangaVector::SetFrame(const std::vector<CVector2<double>>& points, double lineWidth) {
    m_prop.m_type = VectorFrame;
    m_prop.m_lineWidth = TruncToInt(lineWidth);
    return AssignList(m_vertex, points);
}

bool CMangaVector::SetStroke(const std::vector<CStrokePoint>& points, double lineWidth, double minWidth,
                             bool pressure) {
    StrokeProperties(lineWidth, minWidth, pressure);
    return AssignList(m_point, points);
}

bool CMangaVector::SetStroke(std::vector<CStrokePoint>&& points, double lineWidth, double minWidth,
                             bool pressure) {
    StrokeProperties(lineWidth, minWidth, pressure);
    // Hands over the buffer without allocating, so the caller's list must not be relied on for its
    // contents afterwards.
    m_point = std::move(points);
    return true;
}

void CMangaVector::StrokeProperties(double lineWidth, double minWidth, bool pressure) {
    m_prop.m_type = VectorStroke;
    m_prop.m_lineWidth = TruncToInt(lineWidth);
    // Stays fractional while the line width is cut to whole pixels: widths 4.9 and 0.5 are kept as
    // 4 and 0.5.
    m_prop.m_minWidth = minWidth;
    m_prop.m_pressure = pressure;
}

bool CMangaVector::SetImg32Data(const void* bytes, int64_t size, const std::wstring& fileName) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    try {
        // Null bytes or a size of zero or less make the range empty, which clears the old data and
        // still succeeds.
        m_fileData.assign(p, p + (p && size > 0 ? size : 0));
        m_fileName = fileName;
        return true;
    } catch (const std::bad_alloc&) {
        std::vector<uint8_t>().swap(m_fileData);
        return false;
    }
}

void CMangaVector::SetText(const std::wstring& name) {
    m_prop.m_type = VectorText;
    m_prop.m_name = name;
    m_bpp = 32;
}

void CMangaVector::SetComic(const std::wstring& name) {
    m_prop.m_type = VectorComic;
    m_prop.m_name = name;
    OnImageUpdate();
}

void CMangaVector::Set3D(const std::wstring& name) {
    m_prop.m_type = Vector3D;
    m_prop.m_name = name;
    m_box = NRECT(0, 0, 640, 480);
    // Frees the old scene before the new one is made, so the two never exist together.
    m_scene.reset();
    m_scene = NewScene3D();
}

void CMangaVector::SetOffset(int x, int y) {
    // Kinds placed by their vertices or points ignore the call.
    if (!m_prop.TypeRect()) return;
    m_box.x = x;
    m_box.y = y;
}

void CMangaVector::Copy(const CMangaVector* src, CMangaCore* page) {
    // Set before the early return, so a null src or the object itself still changes the page it
    // belongs to.
    m_parent = page;
    if (!src || src == this) return;
    m_prop = src->m_prop;
    m_rotation = src->m_rotation;
    m_rotating = src->m_rotating;
    m_box = src->m_box;
    switch (m_prop.m_type) {
    case VectorText:
        m_text.Copy(src->m_text);
        CopyPicture(src);
        break;
    case Vector3D:
        m_scene.reset();
        // Without a scene in src this object ends up with none, its old one being gone already.
        if (src->m_scene) m_scene = src->m_scene->Clone();
        break;
    case VectorImage:
        CopyPicture(src);
        // The name is taken only once the bytes are copied, so it never arrives without them.
        if (!src->m_fileData.empty() && AssignList(m_fileData, src->m_fileData)) m_fileName = src->m_fileName;
        break;
    default:
        break;
    }
    // Vertices are copied for every kind, stroke points only for strokes.
    AssignList(m_vertex, src->m_vertex);
    if (m_prop.m_type == VectorStroke) AssignList(m_point, src->m_point);
    m_thumb32.Copy(src->m_thumb32);
    m_thumb8.Copy(src->m_thumb8);
    // Travels with the thumbnails, so a copy of one not yet drawn is still drawn when first shown.
    m_thumbStale = src->m_thumbStale;
}

} // namespace kiln
