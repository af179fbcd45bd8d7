// The object panel's window: its default place, caption and menus by the face the view shows, a
// click reaching the list, and the screen-tone presets of a 1-bit layer.
#include "app/layerpanels/form_object.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

#include "app/i18n/message_tables.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "toolpanels/panel_fixture.h"

#include <QAction>
#include <QMenu>

namespace kiln {
namespace {

class FormObjectTest : public PanelFixture {
protected:
    // Destroys the form while the host and drawing it was built on still exist.
    ~FormObjectTest() override { form.reset(); }
    // Separate from the constructor so that a test can set the configuration, document and layers
    // before FormCreate runs. The fixture keeps ownership; the host gets only a plain pointer.
    void MakeForm() {
        form = std::make_unique<TFormObject>(host, drawing);
        form->FormCreate();
        form->show();
        form->FormResize();
        host.panels.FormObject = form.get();
    }
    // A type other than vector or 1-bit yields an 8-bit layer. The index the page writes back is
    // not needed here.
    CMangaLayer* Add(TLayerType type) {
        int index = -1;
        CMangaEngine& page = document->PageRef();
        if (type == LayerVector) return page.AddLayerVector(&index, false);
        if (type == Layer1bpp) return page.AddLayer1(&index, false);
        return page.AddLayer8(&index, false, 0);
    }
    QString Caption(int id) const { return QString::fromStdWString(ObjectStr(id)); }

    std::unique_ptr<TFormObject> form;
};

TEST_F(FormObjectTest, WithoutItsFolderThePanelSitsLeftOfTheLayerPanel) {
    ConfigSetNum(host.config.config, "ObjectWindow", "Top", 5); // ignored without "Left"
    MakeForm();
    const TPanelLayout layout = DefaultLayout(host.LayoutFrame(), TLayoutSizes{});
    // The panel is 212 wide, so placing it 212 left of the layer panel makes the two meet edge to
    // edge. The configured Top of 5 must not show up here.
    EXPECT_EQ(form->pos(), QPoint(layout.layer.left - 212, layout.object.top));
    EXPECT_EQ(form->size(), QSize(212, 225));
    EXPECT_TRUE(form->isVisible());
}

// Walks one form through three states: no document, a page without a vector layer, then a vector
// layer. FormResize is called after each change to bring the caption and menus up to date before
// they are checked.
TEST_F(FormObjectTest, CaptionAndMenusFollowTheFace) {
    MakeForm();
    EXPECT_EQ(form->windowTitle(), Caption(0));
    EXPECT_FALSE(form->ObjectItem->isEnabled());
    OpenDocument();
    form->FormResize();
    EXPECT_EQ(form->windowTitle(), Caption(1));
    EXPECT_FALSE(form->SelectItem->isEnabled());
    CMangaLayer* vector = Add(LayerVector);
    vector->vectors.add()->m_prop.m_type = VectorRect;
    form->FormResize();
    EXPECT_EQ(form->windowTitle(), Caption(2));
    EXPECT_TRUE(form->ObjectItem->isEnabled());
    EXPECT_TRUE(form->SelectItem->isEnabled());
    // The submenus open by their rules; an item whose dialog is not there yet stays disabled.
    form->ObjectItemClick();
    EXPECT_TRUE(form->MenuItem("ObjectAddItem")->isEnabled());
    EXPECT_TRUE(form->MenuItem("ObjectAddRectItem")->isEnabled());
    EXPECT_FALSE(form->MenuItem("ObjectAddTextItem")->isEnabled());
    // The menu rules turn this one off too: import is listed for an empty vector layer, and this
    // layer already holds a rectangle.
    EXPECT_FALSE(form->MenuItem("ObjectImportItem")->isEnabled());
}

TEST_F(FormObjectTest, AClickOnARowReachesTheList) {
    OpenDocument();
    CMangaLayer* vector = Add(LayerVector);
    for (int i = 0; i < 3; ++i) vector->vectors.add()->m_prop.m_type = VectorRect;
    MakeForm();
    // The 40 steps over the first row and the 20 lands inside the second, so the click should make
    // index 1 active.
    const QPoint row1(120, form->ViewTop() + 40 + 20);
    QTest::mouseMove(form.get(), row1);
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(vector->vectors.active(), 1);
    // The release refreshes only the undo list; the press moved the page's objects.
    EXPECT_EQ(host.updates.back(), muUndoList);
    EXPECT_NE(std::find(host.updates.begin(), host.updates.end(), 0x8100), host.updates.end());
}

TEST_F(FormObjectTest, RightClickOnATonedInkLayerOffersThePresets) {
    OpenDocument();
    // The system holds its dither through a more general type, hence the cast; the assertion stops
    // the test before a null pointer is used.
    auto* rule = dynamic_cast<CDither*>(AM()->System()->dither.get());
    ASSERT_NE(rule, nullptr);
    rule->SetHalftoneInfo(60, 600);
    rule->SetType(DitherHalftone);
    Add(Layer1bpp);
    MakeForm();
    ASSERT_TRUE(form->PreparePresets(true));
    // The check mark follows the rule's current 60 lines, and triggering another preset changes
    // that same shared rule to 40.
    EXPECT_TRUE(form->MenuItem("L60Item")->isChecked());
    EXPECT_FALSE(form->MenuItem("L50Item")->isChecked());
    form->MenuItem("L40Item")->trigger();
    EXPECT_EQ(rule->Lines(), 40);
    EXPECT_FALSE(document->Document().History().CanUndo());
    Add(Layer8bpp);
    EXPECT_FALSE(form->PreparePresets(true));
    // The rule belongs to the system and not to this test, so the 60 lines replaced by the preset
    // are put back.
    rule->SetHalftoneInfo(60, 600);
}

} // namespace
} // namespace kiln
