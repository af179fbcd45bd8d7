// What the main window's menus read of a document in its real window: its undo steps, the kind of its
// open transform and its view's mirror and rotation.
#include "mdi_child_fixture.h"

#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_info.h"

#include <numbers>

namespace kiln {
namespace {

using DocumentMenuFactsTest = MDIChildFixture;

TEST_F(DocumentMenuFactsTest, TheMenusReadTheStepsTheTransformAndTheView) {
    ShowPage(400, 300);
    TDocMenuFacts facts = window->Document().MenuFacts();
    EXPECT_FALSE(facts.canUndo);
    EXPECT_FALSE(facts.canRedo);
    EXPECT_FALSE(facts.rotatedOrMirrored);

    DragAcross(100, 200, 150);
    EXPECT_TRUE(window->Document().MenuFacts().canUndo);
    window->UndoRedoAct(0);
    facts = window->Document().MenuFacts();
    EXPECT_FALSE(facts.canUndo);
    EXPECT_TRUE(facts.canRedo);
    window->UndoRedoAct(1);

    window->View().Floating().BeginTransformMesh();
    ASSERT_TRUE(window->Document().TransformMode());
    EXPECT_TRUE(window->Document().MenuFacts().meshTransform);
    window->CancelTransform();
    window->View().Floating().BeginTransform();
    ASSERT_TRUE(window->Document().TransformMode());
    EXPECT_FALSE(window->Document().MenuFacts().meshTransform);
    window->CancelTransform();

    window->View().Info().SetRot(std::numbers::pi / 2);
    facts = window->Document().MenuFacts();
    EXPECT_TRUE(facts.rotatedOrMirrored);
    EXPECT_FALSE(facts.mirror);
    window->View().Info().SetRot(0.0);
    window->View().Info().SetMirror(-1.0, 1.0);
    facts = window->Document().MenuFacts();
    EXPECT_TRUE(facts.mirror);
    EXPECT_TRUE(facts.rotatedOrMirrored);
}

} // namespace
} // namespace kiln
