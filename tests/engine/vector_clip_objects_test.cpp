// A clipboard record against the page it names: only a record of our own form, on the layer it
// was copied from, names objects.
#include "core/engine/vector_clip_objects.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(VectorClipObjectsTest, OnlyARecordOfOurFormOnItsLayerNamesObjects) {
    CMangaEngine page(nullptr, nullptr);
    // Three objects on the vector layer make 0 to 2 the valid indexes and 3 the count a record
    // must carry. The cases below are measured against these numbers.
    page.Initialize(64, 64, Layer32bpp);
    int vectorIndex = 0, rasterIndex = 0;
    CMangaLayer* vectors = page.AddLayerVector(&vectorIndex, false);
    for (int i = 0; i < 3; ++i) ASSERT_NE(page.AddVector(vectors, i), nullptr);
    CMangaLayer* raster = page.AddLayer32(&rasterIndex, false, false);
    ASSERT_NE(raster, nullptr);
    // Found again: a layer added may move the others.
    for (int i = 0; i < page.LayerCount(); ++i) {
        if (page.LayerAt(i) == vectors) vectorIndex = i;
        if (page.LayerAt(i) == raster) rasterIndex = i;
    }

    // The count is how many objects the layer had when the record was made, not how many indexes
    // follow: {0, 2} goes with a count of 3.
    const auto record = [&](int layer, int count, std::vector<int32_t> indexes) {
        TVectorClipRecord r;
        r.layerIndex = layer;
        r.objectCount = count;
        r.indexes = std::move(indexes);
        return r;
    };
    // Refused records are wrong in one respect each. Index 3 is the first past the objects, and
    // the raster record carries no indexes, so no index can be the cause of its refusal.
    const struct {
        const char* what;
        TVectorClipRecord record;
        bool names;
    } cases[] = {
        {"ascending", record(vectorIndex, 3, {0, 2}), true},
        {"none", record(vectorIndex, 3, {}), true},
        {"repeated index", record(vectorIndex, 3, {1, 1}), false},
        {"descending", record(vectorIndex, 3, {2, 0}), false},
        {"past the objects", record(vectorIndex, 3, {0, 3}), false},
        {"negative index", record(vectorIndex, 3, {-1}), false},
        {"count changed", record(vectorIndex, 4, {0}), false},
        {"raster layer", record(rasterIndex, 0, {}), false},
        {"no such layer", record(99, 3, {0}), false},
    };
    for (const auto& c : cases) {
        CMangaLayer* layer = nullptr;
        std::vector<CMangaVector*> objects;
        EXPECT_EQ(VectorClipObjects(page, c.record, &layer, &objects), c.names) << c.what;
        if (!c.names) {
            // A refusal must leave the caller's layer pointer null.
            EXPECT_EQ(layer, nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(layer, vectors);
        // The sizes are settled first, because the loop uses each position in both lists.
        ASSERT_EQ(objects.size(), c.record.indexes.size());
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i], vectors->vectors[c.record.indexes[i]]);
    }
}

} // namespace
} // namespace kiln
