// The repair of stacks as files may bring them: the readers call SanitizeLayerID after loading.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <vector>

namespace kiln {
namespace {

using test::BuildStack;
using test::EnglishPageTest;
using test::Ids;
using test::ParentIds;
using SanitizeTest = EnglishPageTest;

std::vector<std::wstring> Names(const CMangaEngine& page) {
    std::vector<std::wstring> names;
    for (int i = 0; i < page.LayerCount(); ++i) names.push_back(page.LayerAt(i)->prop.name);
    return names;
}

TEST_F(SanitizeTest, DuplicatedIdsGetNewOnesAndTheirMembersMoveToTheTop) {
    BuildStack(page, {{Layer32bpp, 5}, {LayerFolder, 5}, {Layer32bpp, 6, 5}});
    page.SanitizeLayerID();
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{5, 7, 6}));
    EXPECT_EQ(ParentIds(page), (std::vector<int32_t>{-1, -1, -1}));

    // New ids follow the first holder of each id: both later 5s before the later 6.
    BuildStack(page, {{Layer32bpp, 5}, {Layer32bpp, 6}, {Layer32bpp, 6}, {Layer32bpp, 5}, {Layer32bpp, 5}});
    page.SanitizeLayerID();
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{5, 6, 9, 7, 8}));
}

TEST_F(SanitizeTest, ManyLayersOfOneIdAreNumberedInOrder) {
    // Every layer also names id 0 as its folder: a loop through every layer at once.
    page.Initialize(16, 16);
    for (int i = 0; i < 1024; ++i) {
        CMangaLayer* layer = page.layers.add();
        layer->page = &page;
        layer->parentId = 0;
    }
    page.SanitizeLayerID();
    std::vector<int32_t> expected(1024);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(Ids(page), expected);
    EXPECT_EQ(ParentIds(page), std::vector<int32_t>(1024, -1));
}

TEST_F(SanitizeTest, SoundStackIsLeftAsItIs) {
    // Folder 4 holds 1 and folder 3; folder 3 holds 2; 0 and 5 at the top level.
    BuildStack(page, {{Layer32bpp, 0},
                      {Layer8bpp, 2, 3},
                      {LayerFolder, 3, 4},
                      {Layer1bpp, 1, 4},
                      {LayerFolder, 4},
                      {LayerVector, 5}});
    std::vector<CMangaLayer*> before;
    for (int i = 0; i < page.LayerCount(); ++i) before.push_back(page.LayerAt(i));
    page.SetActive(3);
    page.layers.set_selected(5, true);
    page.SanitizeLayerID();
    for (int i = 0; i < page.LayerCount(); ++i) EXPECT_EQ(page.LayerAt(i), before[size_t(i)]) << i;
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{0, 2, 3, 1, 4, 5}));
    EXPECT_EQ(ParentIds(page), (std::vector<int32_t>{-1, 3, 4, 4, -1, -1}));
    EXPECT_EQ(page.ActiveIndex(), 3);
    EXPECT_TRUE(page.layers.selected(5));
}

TEST_F(SanitizeTest, ParentsThatNameNoFolderOrLoopAreCut) {
    struct Case {
        const char* what;
        std::vector<test::TLayerEntry> stack;
        std::vector<int32_t> parents;
    };
    const Case cases[] = {
        {"names nothing", {{Layer32bpp, 0, 9}, {LayerFolder, 1}}, {-1, -1}},
        {"names a raster layer", {{Layer32bpp, 0, 1}, {Layer32bpp, 1}}, {-1, -1}},
        {"holds itself", {{Layer32bpp, 0, 1}, {LayerFolder, 1, 1}}, {1, -1}},
        {"two folders hold each other: the lower leaves",
         {{LayerFolder, 1, 2}, {LayerFolder, 2, 1}},
         {-1, 1}},
        {"a member of a loop of three",
         {{Layer8bpp, 0, 1}, {LayerFolder, 1, 3}, {LayerFolder, 2, 1}, {LayerFolder, 3, 2}},
         {1, -1, 1, 2}},
    };
    for (const Case& c : cases) {
        page.Initialize(64, 64);
        for (const test::TLayerEntry& entry : c.stack) {
            CMangaLayer* layer = page.layers.add();
            layer->page = &page;
            layer->type = entry.type;
            layer->id = entry.id;
            layer->parentId = entry.parentId;
        }
        page.SanitizeLayerID();
        // A folder ends above its members, so compare by id.
        std::vector<int32_t> parents;
        for (const test::TLayerEntry& entry : c.stack)
            parents.push_back(page.FindLayerByID(entry.id)->parentId);
        EXPECT_EQ(parents, c.parents) << c.what;
    }
}

TEST_F(SanitizeTest, MembersMoveDirectlyBelowTheirFolder) {
    // Folder F (id 10) at 1 with members at 0, 3 and 5; X, Y and Z stand between and above.
    BuildStack(page, {{Layer32bpp, 0, 10, L"A"},
                      {LayerFolder, 10, -1, L"F"},
                      {Layer32bpp, 1, -1, L"X"},
                      {Layer32bpp, 2, 10, L"B"},
                      {Layer32bpp, 3, -1, L"Y"},
                      {Layer32bpp, 4, 10, L"C"},
                      {Layer32bpp, 5, -1, L"Z"}});
    page.SanitizeLayerID();
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"X", L"Y", L"A", L"B", L"C", L"F", L"Z"}));

    // Nested folders: G (id 20) inside F (id 10), members scattered below and above.
    BuildStack(page, {{Layer32bpp, 1, 20, L"g1"},
                      {LayerFolder, 10, -1, L"F"},
                      {Layer32bpp, 2, -1, L"top"},
                      {Layer32bpp, 3, 10, L"f1"},
                      {LayerFolder, 20, 10, L"G"},
                      {Layer32bpp, 4, 20, L"g2"}});
    page.SanitizeLayerID();
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"top", L"f1", L"g1", L"g2", L"G", L"F"}));
}

TEST_F(SanitizeTest, AfterTheRepairAFolderTakesOnlyItsMembers) {
    // Folder F (id 7) with members at 0 and 2 and a stranger S between them.
    const auto build = [this] {
        BuildStack(page, {{Layer32bpp, 1, 7, L"m1"},
                          {Layer32bpp, 2, -1, L"S"},
                          {Layer32bpp, 3, 7, L"m2"},
                          {LayerFolder, 7, -1, L"F"},
                          {Layer32bpp, 4, -1, L"T"}});
        page.SanitizeLayerID();
    };
    build();
    page.RemoveLayer(page.FindLayerIndexByID(7));
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"S", L"T"}));

    build();
    page.SetActive(page.FindLayerIndexByID(7));
    EXPECT_EQ(page.AddLayerCopy(nullptr), nullptr);
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"S", L"m1", L"m2", L"F", L"m1", L"m2", L"F", L"T"}));
}

TEST_F(SanitizeTest, IdsFarFromZeroAreRenumbered) {
    BuildStack(
        page,
        {{Layer32bpp, INT32_MAX, INT_MIN}, {Layer32bpp, INT32_MAX - 1, INT32_MAX}, {LayerFolder, INT32_MAX}});
    page.SanitizeLayerID();
    // Packed to 1, 0, 1; then the later 1 takes 2 and the member of id 1 leaves it.
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(ParentIds(page), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(page.NextLayerID(), 3);

    // Renumbering keeps the folders.
    BuildStack(page, {{Layer32bpp, INT32_MAX - 5, INT32_MAX}, {LayerFolder, INT32_MAX}, {Layer8bpp, -9}});
    page.SanitizeLayerID();
    EXPECT_EQ(Ids(page), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(ParentIds(page), (std::vector<int32_t>{2, -1, -1}));
}

} // namespace
} // namespace kiln
