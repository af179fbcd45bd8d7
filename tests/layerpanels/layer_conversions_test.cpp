// The layer panel's conversions, rasterising, stretching and mask switches on a real document:
// the questions asked, the records pushed, and the page left alone when the artist declines.
#include "app/layerpanels/layer_conversions.h"
#include "core/engine/manga_layer.h"

#include "app/layerpanels/layer_menu_table.h"
#include "core/engine/halftone_cells.h"
#include "core/engine/manga_vector.h"
#include "layerpanels/layer_panel_fixture.h"
#include "mainwindow/answering_services.h"

#include <deque>
#include <set>

namespace kiln {
namespace {

class LayerConversionsTest : public LayerPanelFixture {
protected:
    // The services go in before the document opens, so whatever opening it asks for finds them.
    // Each message box then loads the front of answers into services.answer, so a test must queue
    // its answers in the order the questions come.
    LayerConversionsTest() {
        NSetSystemServices(&services);
        services.onMessage = [this] {
            if (answers.empty()) return;
            services.answer = answers.front();
            answers.pop_front();
        };
        OpenDocument();
    }
    // The global pointer aims at a member of this class, so it is cleared here, before members are
    // destroyed. The base destructor closes the document after that, with no services installed.
    ~LayerConversionsTest() override { NSetSystemServices(nullptr); }

    CMangaEvent& Event() { return document->Document().Dispatcher(); }
    // The names of the Convert items the page's state enables.
    std::set<std::string> ConvertItems(bool transform = false) {
        // The state is read anew from the page on each call, so a test can change a layer and ask
        // again. Entries without a name are skipped, since a null name cannot become a
        // std::string.
        const TLayerMenuState state = LayerMenuState(&Page(), transform);
        std::set<std::string> names;
        for (const TLayerMenuEntry& entry : LayerMenuTable())
            if (entry.name && entry.menu == TLayerMenu::Convert && LayerItemEnabled(entry, state))
                names.insert(entry.name);
        return names;
    }

    CAnsweringServices services;
    // The answers of the next message boxes, in turn; DA_Cancel once they run out.
    std::deque<TDialogAnswer> answers;
};

TEST_F(LayerConversionsTest, TheConvertItemsFollowTheActiveLayer) {
    using Names = std::set<std::string>;
    // An 8-bit layer appears twice because ConvertHalftoneItem depends on its tone as well as on
    // its type. The last three kinds have no conversion at all.
    const struct {
        TLayerType type;
        bool tone;
        Names enabled;
    } cases[] = {
        {Layer1bpp, false, {"Convert8bppItem", "Convert32bppItem"}},
        {Layer8bpp, false, {"Convert1bppItem", "Convert32bppItem"}},
        {Layer8bpp, true, {"Convert1bppItem", "Convert32bppItem", "ConvertHalftoneItem"}},
        {Layer32bpp, false, {"Convert1bppItem", "Convert8bppItem", "ConvertAlphaItem", "ConvertBrightItem"}},
        {LayerText, false, {"Convert32bppItem"}},
        {LayerVector, false, {}},
        {LayerFolder, false, {}},
        {Layer64bpp, false, {}},
    };
    // The layers pile up on one page. That does no harm, because Add makes the new layer active
    // and the only one selected, and the items follow that layer.
    for (const auto& c : cases) {
        CMangaLayer* layer = Add(c.type);
        // Setting the property alone is enough to enable the item; no toned image has to be built
        // first.
        if (c.tone) layer->prop.halftoneType = HalftoneCircle;
        EXPECT_EQ(ConvertItems(), c.enabled) << int(c.type) << " tone " << c.tone;
    }
    // A 32-bit layer has the four items listed above, so each empty set below is the work of one
    // thing: the floating transform, the lock, or a second selected layer.
    Add(Layer32bpp);
    EXPECT_EQ(ConvertItems(true), Names{});
    Page().ActiveLayer()->prop.locked = true;
    EXPECT_EQ(ConvertItems(), Names{});
    // The lock comes off first, so that the last empty set can only come from the selection.
    Page().ActiveLayer()->prop.locked = false;
    Page().layers.set_selected(Page().ActiveIndex() - 1, true);
    EXPECT_EQ(ConvertItems(), Names{});
}

TEST_F(LayerConversionsTest, TheQuestionNamesTheLayerAndCancelLeavesItAlone) {
    CMangaLayer* layer = Add(Layer1bpp);
    layer->prop.name = L"Ink";
    // No answer is queued, so the question is declined. Add changes the page without pushing a
    // record, which is why CanUndo may be expected to stay false to the end.
    EXPECT_FALSE(ConvertActiveLayer(Event(), TLayerConversion::To8bpp, Bpp32(0xFF000000), nullptr));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], L"Convert Ink to 8bpp layer?");
    EXPECT_EQ(Page().ActiveLayer()->type, Layer1bpp);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(LayerConversionsTest, OnlyAColouredOneBitLayerIsAskedAboutItsColour) {
    // The first colour is black and brings one question; the second is not and brings two.
    for (const uint32_t colour : {0xFF000000u, 0xFFFF0000u}) {
        // The messages add up over the rounds, so they are cleared to count those of one colour.
        services.messages.clear();
        CMangaLayer* layer = Add(Layer1bpp);
        layer->prop.color = Bpp32(colour);
        // OK goes to the conversion and No to the colour. The black layer never reaches the second
        // question; its unused No is dropped when the next round assigns the queue again.
        answers = {DA_OK, DA_No};
        ASSERT_TRUE(ConvertActiveLayer(Event(), TLayerConversion::To8bpp, Bpp32(0xFF000000), nullptr));
        EXPECT_EQ(Page().ActiveLayer()->type, Layer8bpp);
        EXPECT_EQ(NewestLabel(), "Layer (to 8bpp)");
        if (colour == 0xFF000000u) {
            EXPECT_EQ(services.messages.size(), 1u);
        } else {
            // This has to be an ASSERT, as the next line reads the second message.
            ASSERT_EQ(services.messages.size(), 2u);
            EXPECT_EQ(services.messages[1], L"Apply the layer color to the opacity level?");
            // No: the colour stays the layer's own and is not laid into the density.
            EXPECT_EQ(Page().ActiveLayer()->prop.color.Word(), colour);
        }
    }
}

TEST_F(LayerConversionsTest, EachConversionPushesItsLabel) {
    // The last three kinds rework the pixels but keep the layer's type, so only the label tells
    // their records apart from one another.
    const struct {
        TLayerType type;
        TLayerConversion kind;
        const char* label;
        TLayerType after;
    } cases[] = {
        {Layer32bpp, TLayerConversion::To1bpp, "Layer (to 1bpp)", Layer1bpp},
        {Layer8bpp, TLayerConversion::To32bpp, "Layer (to 32bpp)", Layer32bpp},
        {Layer8bpp, TLayerConversion::FixHalftone, "Layer (fix)", Layer8bpp},
        {Layer32bpp, TLayerConversion::Opaque, "Layer (Opaque)", Layer32bpp},
        {Layer32bpp, TLayerConversion::Lineart, "Layer (Lineart)", Layer32bpp},
    };
    for (const auto& c : cases) {
        CMangaLayer* layer = Add(c.type);
        // Fixing a halftone needs a toned layer, so this case gets circles at 60 lines before the
        // command runs.
        if (c.kind == TLayerConversion::FixHalftone) layer->SetHalftone(HalftoneCircle, 60, true);
        answers = {DA_OK};
        EXPECT_TRUE(ConvertActiveLayer(Event(), c.kind, Bpp32(0xFF0000FF), nullptr)) << c.label;
        EXPECT_EQ(NewestLabel(), c.label);
        EXPECT_EQ(Page().ActiveLayer()->type, c.after) << c.label;
    }
}

TEST_F(LayerConversionsTest, AFolderRasterisesBesideItselfAndARasterLayerNotAtAll) {
    CMangaLayer* folder = Add(LayerFolder);
    // The id and the parent are copied now, because after the command the active layer is the new
    // one and the folder has to be found again by its id.
    const int folderId = folder->id;
    const int parent = folder->parentId;
    const int layers = Page().LayerCount();
    ASSERT_TRUE(RasterizeActiveLayer(Event()));
    EXPECT_EQ(Page().LayerCount(), layers + 1);
    EXPECT_EQ(NewestLabel(), "Layer (Rasterize)");
    const CMangaLayer* added = Page().ActiveLayer();
    EXPECT_EQ(added->type, Layer32bpp);
    EXPECT_EQ(added->parentId, parent);
    EXPECT_EQ(Page().FindLayerByID(folderId)->type, LayerFolder);

    // The active layer is now the 32-bit result, which has nothing to rasterise. The first call
    // already left a record, so CanUndo would prove nothing; an unchanged revision shows that the
    // refused call pushed none.
    const uint64_t revision = History().m_revision;
    EXPECT_FALSE(RasterizeActiveLayer(Event()));
    EXPECT_EQ(Page().LayerCount(), layers + 1);
    EXPECT_EQ(History().m_revision, revision);
}

TEST_F(LayerConversionsTest, AVectorLayersObjectsBecomePixelsOfANewLayerAboveIt) {
    CMangaLayer* vector = Add(LayerVector);
    CMangaVector* rect = Page().AddVector(vector, 0);
    rect->SetRect(10, 10, 20, 20);
    rect->m_prop.m_color = Bpp32(0xFF0000FF);
    const int index = Page().ActiveIndex();
    ASSERT_TRUE(RasterizeActiveLayer(Event()));
    // The new layer sits directly above its source and takes over as the active one, so the old
    // index still leads to the vector layer.
    EXPECT_EQ(Page().ActiveIndex(), index + 1);
    const CMangaLayer* added = Page().ActiveLayer();
    EXPECT_EQ(added->type, Layer32bpp);
    EXPECT_EQ(added->parentId, vector->parentId);
    // One pixel lies on the object and carries its colour; the other lies outside and keeps alpha
    // 0, so the layer is not filled with paper.
    EXPECT_EQ(added->img32.PixelGet(20, 20).Word(), 0xFF0000FFu);
    EXPECT_EQ(added->img32.PixelGet(40, 40).a, 0);
    // Rasterising copies: the source still holds its one object.
    EXPECT_EQ(Page().LayerAt(index)->vectors.count(), 1);
}

TEST_F(LayerConversionsTest, StretchSizesRoundHalfAwayAndOnlyAGrownAreaAsks) {
    // 100.5 gives 101, where rounding half to even would give 100. A side of 0.2 would round to 0
    // and is raised to 1, and 40000 is cut to 32760.
    const struct {
        double w, h;
        int width, height;
    } sizes[] = {{100.5, 99.5, 101, 100}, {100.4, 100.4, 100, 100}, {0.2, 40000.0, 1, 32760}};
    for (const auto& s : sizes) {
        const TStretchSize size = StretchSize(s.w, s.h);
        EXPECT_EQ(size.width, s.width) << s.w;
        EXPECT_EQ(size.height, s.height) << s.h;
    }
    // The areas are compared, not the sides: 101 * 100 = 10100 exceeds 10000 and asks, while 120 *
    // 50 = 6000 does not, although it is wider. An equal area is no growth either. value_or turns
    // a missing question into a plain mismatch.
    EXPECT_EQ(StretchQuestion({100, 100}, {101, 100}).value_or(L""),
              L"Proceed to expand?\n\n101 px * 100 px");
    EXPECT_FALSE(StretchQuestion({100, 100}, {120, 50}).has_value());
    EXPECT_FALSE(StretchQuestion({100, 100}, {100, 100}).has_value());
}

TEST_F(LayerConversionsTest, AStretchThatGrowsAsksAndOneThatShrinksDoesNot) {
    CMangaLayer* layer = Add(Layer32bpp);
    const TStretchSize before{layer->Width(), layer->Height()};
    // With no answer queued the question is declined, and the layer's history stays empty.
    EXPECT_FALSE(StretchActiveLayer(Event(), {before.width + 10, before.height}, nullptr));
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(History().CanUndo());
    // The layer's own size is refused without a question, so the message count stays at 1.
    EXPECT_FALSE(StretchActiveLayer(Event(), before, nullptr));
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(History().CanUndo());
    // Halving both sides shrinks the area, so this goes through without asking and leaves a
    // record.
    ASSERT_TRUE(StretchActiveLayer(Event(), {before.width / 2, before.height / 2}, nullptr));
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(NewestLabel(), "Layer (Resize)");
}

TEST_F(LayerConversionsTest, TheMaskAndStencilSwitchesTurnAndTradeTheKind) {
    CMangaLayer* layer = Add(Layer8bpp);
    // Switching the kind that is on turns the mask off; switching the other kind keeps it on and
    // trades the type, 0 for the mask and 1 for the stencil. Step four shows the trade: the
    // stencil is on, the mask is switched, and masking stays true with type 0. In the rows that
    // end switched off, type is not compared.
    const struct {
        bool stencil;
        bool masking;
        int type;
    } steps[] = {{false, true, 0}, {false, false, 0}, {true, true, 1},
                 {false, true, 0}, {true, true, 1},   {true, false, 1}};
    for (const auto& step : steps) {
        ASSERT_TRUE(SwitchLayerMask(Event(), step.stencil));
        EXPECT_EQ(layer->prop.masking, step.masking);
        if (step.masking) {
            EXPECT_EQ(layer->prop.maskingType, step.type);
        }
        EXPECT_EQ(NewestLabel(), "Mask");
    }
}

// The commands once pushed a record for layer -1 and wrote through a null layer.
TEST_F(LayerConversionsTest, OnAPageWithoutLayersNothingIsAskedNorRecorded) {
    while (Page().LayerCount() > 0) Page().layers.erase(Page().LayerCount() - 1);
    // Every box that opened would be accepted, so a false result below cannot come from a declined
    // question.
    answers = {DA_OK, DA_OK, DA_OK, DA_OK, DA_OK, DA_OK};
    for (TLayerConversion kind :
         {TLayerConversion::To1bpp, TLayerConversion::To8bpp, TLayerConversion::To32bpp,
          TLayerConversion::FixHalftone, TLayerConversion::Opaque, TLayerConversion::Lineart})
        EXPECT_FALSE(ConvertActiveLayer(Event(), kind, Bpp32(0xFF000000), nullptr));
    EXPECT_FALSE(RasterizeActiveLayer(Event()));
    EXPECT_FALSE(StretchActiveLayer(Event(), {10, 10}, nullptr));
    EXPECT_FALSE(SwitchLayerMask(Event(), false));
    EXPECT_FALSE(SwitchLayerMask(Event(), true));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(History().CanUndo());
}

} // namespace
} // namespace kiln
