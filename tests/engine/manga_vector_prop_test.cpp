/*
 * Pins down the defaults, kind rules and page presets of a vector object's property record. Init
 * is run on a dirtied record, each predicate is compared with an explicit set of kind numbers over
 * a whole range, and the two comic presets are applied in turn to one template. The predicates
 * read the record's m_type, so the tests just assign it and ask.
 */
#include "core/engine/manga_vector_prop.h"

#include <gtest/gtest.h>

#include <set>

namespace kiln {
namespace {

TEST(MangaVectorPropTest, FreshRecordIsOnlyMovable) {
    TMangaVectorProp p;
    // Dirtying these two fields first shows that Init itself resets them, whatever the constructor
    // left there.
    p.m_lineWidth = 9;
    p.m_name = L"x";
    p.Init();
    EXPECT_EQ(p.m_type, 0);
    EXPECT_TRUE(p.m_visible && p.m_pressure);
    EXPECT_EQ(p.m_name, L"");
    EXPECT_EQ(p.m_color.Word(), 0xFF000000u);
    EXPECT_EQ(p.m_alpha, 255);
    EXPECT_EQ(p.m_lineWidth, 1);
    EXPECT_EQ(p.m_dpi, 600);
    EXPECT_EQ(p.m_repeatX, 1);
    EXPECT_EQ(p.m_roundRate, 1.0);
    EXPECT_EQ(p.m_comic.m_innerWidth, 18.0); // the professional page
    // Kind 0 belongs to none of the sets in the table below, so every capability but moving is off
    // for a fresh record.
    EXPECT_FALSE(p.TypeVertex() || p.TypeRect() || p.TypeFillRect() || p.TypePolygon() || p.TypeStroke() ||
                 p.LineWidthEnabled() || p.SizeEnabled() || p.Fillable() || p.Roundable() || p.Rotable() ||
                 p.MovableVertexRect());
    EXPECT_TRUE(p.Movable());
}

TEST(MangaVectorPropTest, PredicatesByKind) {
    using Predicate = bool (TMangaVectorProp::*)() const;
    // Each set is exhaustive: a kind left out of it must make the predicate false, so a new kind
    // that a predicate accepts has to be added here too.
    const struct {
        const char* name;
        Predicate predicate;
        std::set<int> kinds;
    } table[] = {
        {"TypeVertex", &TMangaVectorProp::TypeVertex, {2, 5, 20, 21}},
        {"TypeRect", &TMangaVectorProp::TypeRect, {1, 3, 6, 11, 12, 31}},
        {"TypeFillRect", &TMangaVectorProp::TypeFillRect, {1, 3, 6}},
        {"TypePolygon", &TMangaVectorProp::TypePolygon, {2, 5, 21}},
        {"TypeStroke", &TMangaVectorProp::TypeStroke, {20}},
        {"LineWidthEnabled", &TMangaVectorProp::LineWidthEnabled, {5, 6, 20, 21}},
        {"SizeEnabled", &TMangaVectorProp::SizeEnabled, {1, 3, 6}},
        {"Fillable", &TMangaVectorProp::Fillable, {1, 2, 3, 4, 5, 20, 21}},
        {"Roundable", &TMangaVectorProp::Roundable, {1, 2}},
        {"Rotable", &TMangaVectorProp::Rotable, {2, 5, 20, 21}},
        {"MovableVertexRect", &TMangaVectorProp::MovableVertexRect, {1, 3, 6, 31}},
    };
    TMangaVectorProp p;
    // The sweep from -1 to 40 runs past both ends of the listed kinds, whose highest is 31, so
    // negative and unassigned numbers are checked to give false.
    for (const auto& row : table)
        for (int kind = -1; kind <= 40; ++kind) {
            p.m_type = TVectorType(kind);
            EXPECT_EQ((p.*row.predicate)(), row.kinds.count(kind) == 1) << row.name << " of " << kind;
        }
    // Movable is the reverse case, true for all kinds but one, so it is tested by its exception
    // instead of a long set.
    for (int kind = -1; kind <= 40; ++kind) {
        p.m_type = TVectorType(kind);
        EXPECT_EQ(p.Movable(), kind != VectorComic) << kind;
    }
}

TEST(MangaVectorPropTest, ComicPresets) {
    TComicTemplate t;
    InitComicTemplatePro(&t);
    t.m_open = true; // a spread variant
    t.m_openOffset = 0.5;
    // Applying a preset over a used template must also clear the spread fields, not just replace
    // the page sizes.
    InitComicTemplateDoujin(&t);
    EXPECT_EQ(t.m_innerWidth, 15.0);
    EXPECT_EQ(t.m_innerHeight, 22.0);
    EXPECT_EQ(t.m_outerWidth, 18.2);
    EXPECT_EQ(t.m_outerHeight, 25.7);
    EXPECT_EQ(t.m_cutSize, 0.3);
    EXPECT_FALSE(t.m_open);
    EXPECT_EQ(t.m_openOffset, 0.0);
    InitComicTemplatePro(&t);
    EXPECT_EQ(t.m_outerWidth, 22.0);
    EXPECT_EQ(t.m_outerHeight, 31.0);
}

} // namespace
} // namespace kiln
