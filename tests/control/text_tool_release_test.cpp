// What the text tool's release asks of the window, on a 512 x 384 page at zoom 1 with the
// pointer at page (50, 50): a new text over free vector space (after a click or a drag), the
// text under a click opened again, and nothing where text cannot go.
#include "control/event_fixture.h"
#include "core/base/key_state.h"
#include "core/control/text_tool_release.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

struct TextFixture : test::EventFixture {
    TextFixture() {
        KeyEventClear();
        tool.SetText();
        event.OnMouseMove(window, ButtonNone, 50, 50, 1.0);
    }
    ~TextFixture() { KeyEventClear(); }
    CMangaLayer& AddVectorLayer() {
        int index = -1;
        CMangaLayer* layer = page.AddLayerVector(&index, false);
        page.SetActive(index);
        return *layer;
    }
    // A text object of the vector layer covering the pointer.
    void AddTextUnderPointer(CMangaLayer& layer) {
        CMangaVector* text = page.AddVector(&layer, 0);
        text->m_prop.m_type = VectorText;
        text->m_box = NRECT(40, 40, 100, 50);
    }
};

TEST(TextToolReleaseTest, ClickOrDragAsksForTheRightDialog) {
    using K = TTextToolRelease;
    struct Case {
        const char* what;
        std::function<void(TextFixture&)> setup;
        bool moved;
        K::TKind expected;
    };
    const std::vector<Case> cases = {
        {"click on free space of a vector layer", [](TextFixture& f) { f.AddVectorLayer(); }, false,
         K::AddText},
        {"drag over free space of a vector layer", [](TextFixture& f) { f.AddVectorLayer(); }, true,
         K::AddText},
        {"click on a text object", [](TextFixture& f) { f.AddTextUnderPointer(f.AddVectorLayer()); }, false,
         K::EditObject},
        {"drag of a text object moved it", [](TextFixture& f) { f.AddTextUnderPointer(f.AddVectorLayer()); },
         true, K::None},
        {"click on a raster layer", [](TextFixture&) {}, false, K::None},
        {"click on a locked vector layer", [](TextFixture& f) { f.AddVectorLayer().prop.locked = true; },
         false, K::None},
        {"another tool",
         [](TextFixture& f) {
             f.AddVectorLayer();
             f.tool.SetBrushNormal();
         },
         false, K::None},
    };
    for (const Case& c : cases) {
        TextFixture f;
        c.setup(f);
        const TTextToolRelease release = TextToolRelease(f.event, c.moved);
        EXPECT_EQ(release.kind, c.expected) << c.what;
        if (release.kind == K::AddText) {
            EXPECT_EQ(release.x, 50) << c.what;
            EXPECT_EQ(release.y, 50) << c.what;
        }
        if (release.kind == K::EditObject) {
            EXPECT_EQ(release.object, 0) << c.what;
            EXPECT_EQ(f.page.ActiveIndex(), release.layer) << c.what;
        }
    }
}

} // namespace
} // namespace kiln
