#pragma once
// The property record of a vector object: its kind, its look (colour, opacity, anti-aliasing,
// fill rule, line width, rounding) and the settings of the kinds that need more (stroke width,
// image resolution, zoom and repeat, the comic page template). A plain value that undo records
// store whole, dialogs edit as a copy and documents carry field by field. The kind predicates
// tell tools and dialogs which operations an object offers.
#include "core/image/pixel_types.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace kiln {

enum TVectorType : int32_t {
    VectorRect = 1,
    VectorPolygon = 2,
    VectorEllipse = 3,
    VectorFrame = 5,
    VectorFrameRect = 6,
    VectorImage = 11,
    VectorText = 12,
    VectorStroke = 20,
    VectorLine = 21,
    VectorComic = 30,
    Vector3D = 31,
};

// The printed page a comic guide object shows, in centimetres.
struct TComicTemplate {
    // The inner (base) frame, where panels are drawn.
    double m_innerWidth = 18.0;
    double m_innerHeight = 27.0;
    // The finished (trim) size of one page.
    double m_outerWidth = 22.0;
    double m_outerHeight = 31.0;
    // Bleed beyond the finished size on every side.
    double m_cutSize = 0.3;
    // A two-page spread, the pages m_openOffset on either side of the centre.
    bool m_open = false;
    double m_openOffset = 0.0;
};

// The professional and the small-press page; both single pages.
void InitComicTemplatePro(TComicTemplate* t);
void InitComicTemplateDoujin(TComicTemplate* t);

struct TMangaVectorProp {
    // Every field back to its default.
    void Init() { *this = TMangaVectorProp(); }

    // Kind predicates; they read m_type only.
    bool TypeVertex() const { return Is({VectorPolygon, VectorFrame, VectorStroke, VectorLine}); }
    bool TypeRect() const {
        return Is({VectorRect, VectorEllipse, VectorFrameRect, VectorImage, VectorText, Vector3D});
    }
    bool TypeFillRect() const { return Is({VectorRect, VectorEllipse, VectorFrameRect}); }
    bool TypePolygon() const { return Is({VectorPolygon, VectorFrame, VectorLine}); }
    bool TypeStroke() const { return m_type == VectorStroke; }
    bool LineWidthEnabled() const { return Is({VectorFrame, VectorFrameRect, VectorStroke, VectorLine}); }
    bool SizeEnabled() const { return Is({VectorRect, VectorEllipse, VectorFrameRect}); }
    // Value 4 names no kind but has always counted as fillable; kept so stored objects behave alike.
    bool Fillable() const {
        return Is({VectorRect, VectorPolygon, VectorEllipse, TVectorType(4), VectorFrame, VectorStroke,
                   VectorLine});
    }
    bool Roundable() const { return Is({VectorRect, VectorPolygon}); }
    // Comic guides never move with the layer.
    bool Movable() const { return m_type != VectorComic; }
    // Only the kinds held as vertices turn freely.
    bool Rotable() const { return TypeVertex(); }
    // Objects with eight box handles.
    bool MovableVertexRect() const { return Is({VectorRect, VectorEllipse, VectorFrameRect, Vector3D}); }

    // 0 until a builder gives the object its kind.
    TVectorType m_type = TVectorType(0);
    // The layer's renderers skip hidden objects.
    bool m_visible = true;
    std::wstring m_name;
    // Shapes, frames, lines, strokes, text, and 8- and 1-bit pictures.
    TBpp32 m_color = Bpp32(0xFF000000);
    // Opacity of the whole object.
    uint8_t m_alpha = 255;
    // Anti-alias this object when its layer leaves the choice to each object.
    bool m_aa = false;
    // Polygon fill rule: even-odd, else non-zero winding.
    bool m_oddEven = false;
    // Page pixels, for frames, frame rectangles, lines and strokes.
    int32_t m_lineWidth = 1;
    bool m_round = false;
    double m_roundRate = 1.0;
    // A stroke's half width at pressure p is half the line width times
    // (m_minWidth + (1 - m_minWidth) x min(1, p)).
    double m_minWidth = 0.0;
    // False draws every stroke point at full width.
    bool m_pressure = true;
    // An image object's resolution: it shows at page dpi / m_dpi times its pixel size.
    int32_t m_dpi = 600;
    double m_zoomX = 1.0;
    double m_zoomY = 1.0;
    // Copies of an image object side by side and one above the other; below 1 counts as 1.
    int32_t m_repeatX = 1;
    int32_t m_repeatY = 1;
    TComicTemplate m_comic;
    // Cut to the object clipboard and waiting there for a paste; the page clears it.
    bool m_cut = false;

private:
    bool Is(std::initializer_list<TVectorType> kinds) const {
        for (TVectorType k : kinds)
            if (m_type == k) return true;
        return false;
    }
};

} // namespace kiln
