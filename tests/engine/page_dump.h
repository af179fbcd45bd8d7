#pragma once
// A canonical dump of a page for the tests of edits, undo and running out of memory: the page
// size and settings, every layer's properties, tree place, store geometry and pixels by page
// position (a hash per store row), its objects and materials, and every selection's mask and
// kind. Where the user stands (the active layer, the selected layers and objects) is left out.
// Two states compare line by line, and the first difference says where they part.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln::test {

using TPageDump = std::vector<std::string>;

namespace page_dump_detail {

inline void Hash(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 0x100000001b3ull;
}

inline uint64_t PixelBits(TBpp32 p) {
    return p.Word();
}
inline uint64_t PixelBits(TBpp8 p) {
    return p.v;
}
inline uint64_t PixelBits(TBpp1 p) {
    return p.v & 1u;
}

// One line per store row: its page row and the hash of its pixels, with the store's geometry.
template <class Tile>
void DumpStore(TPageDump& out, const std::string& name, const Tile& store, int ofsx, int ofsy) {
    out.push_back(name + " store " + std::to_string(store.Width()) + "x" + std::to_string(store.Height()) +
                  " at " + std::to_string(ofsx) + "," + std::to_string(ofsy));
    for (int y = 0; y < store.Height(); ++y) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (int x = 0; x < store.Width(); ++x) Hash(h, PixelBits(store.PixelGet(x, y)));
        out.push_back(name + " page row " + std::to_string(y + ofsy) + " " + std::to_string(h));
    }
}

inline std::string Number(double v) {
    return std::to_string(v);
}

} // namespace page_dump_detail

inline TPageDump DumpPage(const CMangaEngine& page) {
    using namespace page_dump_detail;
    TPageDump out;
    out.push_back("page " + std::to_string(page.width) + "x" + std::to_string(page.height) + " dpi " +
                  std::to_string(page.Dpi()) + " checker " + std::to_string(page.checkerBG) + " bg " +
                  std::to_string(page.bgColor.Word()));
    // The active layer and the selected flags are where the user is, not what the page holds.
    out.push_back("layers " + std::to_string(page.LayerCount()));
    for (int i = 0; i < page.LayerCount(); ++i) {
        const CMangaLayer& l = *page.LayerAt(i);
        const TMangaLayerProp& p = l.prop;
        const std::string name = "layer " + std::to_string(i);
        out.push_back(name + " type " + std::to_string(l.type) + " id " + std::to_string(l.id) + " group " +
                      std::to_string(l.group) + " parent " + std::to_string(l.parentId) + " size " +
                      std::to_string(l.Width()) + "x" + std::to_string(l.Height()));
        out.push_back(name + " prop mode " + std::to_string(p.mode) + " visible " +
                      std::to_string(p.visible) + " alpha " + std::to_string(p.alpha) + " colour " +
                      std::to_string(p.color.Word()) + " draft " + std::to_string(p.draft) + " locked " +
                      std::to_string(p.locked) + " clip " + std::to_string(p.clipping) + " protect " +
                      std::to_string(p.protectAlpha) + " mask " + std::to_string(p.masking) + "/" +
                      std::to_string(p.maskingType) + " effect " + std::to_string(p.effect) + " tone " +
                      std::to_string(p.halftoneType) + "/" + std::to_string(p.halftoneLine) + " aa " +
                      std::to_string(p.aa) + " name " + std::string(p.name.begin(), p.name.end()));
        switch (l.type) {
        case Layer32bpp:
            DumpStore(out, name, l.img32, p.ofsx, p.ofsy);
            break;
        case Layer8bpp:
            DumpStore(out, name, l.img8, p.ofsx, p.ofsy);
            break;
        case Layer1bpp:
            DumpStore(out, name, l.img1, p.ofsx, p.ofsy);
            break;
        case LayerText:
            DumpStore(out, name, l.img32, l.tofsx, l.tofsy);
            break;
        default:
            break;
        }
        for (int j = 0; j < l.vectors.count(); ++j) {
            const CMangaVector& v = *l.vectors[j];
            std::string line = name + " object " + std::to_string(j) + " type " +
                               std::to_string(v.m_prop.m_type) + " visible " +
                               std::to_string(v.m_prop.m_visible) + " colour " +
                               std::to_string(v.m_prop.m_color.Word()) + " box " + std::to_string(v.m_box.x) +
                               "," + std::to_string(v.m_box.y) + "," + std::to_string(v.m_box.width) + "," +
                               std::to_string(v.m_box.height) + " at";
            for (const CVector2<double>& p : v.m_vertex) line += " " + Number(p.x) + "," + Number(p.y);
            out.push_back(line);
        }
        const auto& materials = l.materials.materials;
        for (int j = 0; j < materials.count(); ++j) {
            const CMangaLayerOverlayData& m = *materials[j];
            std::string line = name + " material " + std::to_string(j) + " kind " + std::to_string(m.kind) +
                               " at " + Number(m.x) + "," + Number(m.y) + " scale " + Number(m.mulx) + "," +
                               Number(m.muly) + " rot " + Number(m.rot) + " frame " + Number(m.x0) + "," +
                               Number(m.y0) + "," + Number(m.x1) + "," + Number(m.y1) + " colour " +
                               std::to_string(m.color.Word()) + " width " + std::to_string(m.fw);
            for (const CVector2<double>& p : m.polygon) line += " " + Number(p.x) + "," + Number(p.y);
            out.push_back(line);
            DumpStore(out, name + " material " + std::to_string(j), m.image, 0, 0);
        }
    }
    out.push_back("selections " + std::to_string(page.selects.count()) + " active " +
                  std::to_string(page.selects.active()));
    for (int j = 0; j < page.selects.count(); ++j) {
        const CMangaSelect& s = *page.selects[j];
        out.push_back("selection " + std::to_string(j) + " kind " + std::to_string(s.m_type));
        DumpStore(out, "selection " + std::to_string(j), s.m_image, 0, 0);
    }
    return out;
}

// "" when the dumps are equal, else the first line where they part, from each.
inline std::string FirstDifference(const TPageDump& a, const TPageDump& b) {
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i] : "(end)", y = i < b.size() ? b[i] : "(end)";
        if (x != y) return "line " + std::to_string(i) + ":\n  " + x + "\n  " + y;
    }
    return "";
}

} // namespace kiln::test
