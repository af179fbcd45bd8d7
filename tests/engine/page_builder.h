#pragma once
// Small pages for the page tests: a stack described bottom to top by kind, id and parent id,
// as a document reader leaves it, and the English catalogue for the default layer names.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kiln::test {

struct TLayerEntry {
    TLayerType type;
    int32_t id;
    int32_t parentId = -1;
    std::wstring name = L"";
};

// A page of w x h holding the layers, each initialised to the page; the top one is active.
inline void BuildStack(CMangaEngine& page, const std::vector<TLayerEntry>& entries, int w = 256,
                       int h = 256) {
    page.Initialize(w, h);
    for (const TLayerEntry& entry : entries) {
        CMangaLayer* layer = page.layers.add();
        ASSERT_NE(layer, nullptr);
        layer->page = &page;
        layer->Initialize(page.width, page.height);
        layer->type = entry.type;
        layer->id = entry.id;
        layer->parentId = entry.parentId;
        layer->prop.name = entry.name;
        if (entry.type == LayerFolder) layer->prop.mode = ModeThrough;
    }
}
inline void BuildStack(CMangaEngine& page, std::initializer_list<TLayerEntry> entries, int w = 256,
                       int h = 256) {
    BuildStack(page, std::vector<TLayerEntry>(entries), w, h);
}

inline std::vector<int32_t> Ids(const CMangaEngine& page) {
    std::vector<int32_t> ids;
    for (int i = 0; i < page.LayerCount(); ++i) ids.push_back(page.LayerAt(i)->id);
    return ids;
}

inline std::vector<int32_t> ParentIds(const CMangaEngine& page) {
    std::vector<int32_t> ids;
    for (int i = 0; i < page.LayerCount(); ++i) ids.push_back(page.LayerAt(i)->parentId);
    return ids;
}

inline std::vector<int> SelectedIndexes(const CMangaEngine& page) {
    std::vector<int> selected;
    for (int i = 0; i < page.LayerCount(); ++i)
        if (page.layers.selected(i)) selected.push_back(i);
    return selected;
}

// The English catalogue for the life of the fixture.
class EnglishPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = SLocale();
        SetSLocale(kLanguageEnglish);
    }
    void TearDown() override { SetSLocale(previous); }

    CMangaEngine page{nullptr, nullptr};
    int previous = 0;
};

} // namespace kiln::test
