/*
 * Checks the small floating undo bar: when its buttons are lit, which commands they send, when its
 * menu item is available and how it is dragged and saved. The buttons follow the history of the
 * host's active document each time UpdateControl runs. A press on a lit button asks the host to
 * run a command by name, and the host's log records that request.
 */
#include "app/docwindow/doc_canvas.h"
#include "app/toolpanels/form_undo.h"
#include "core/base/config_file.h"
#include "panel_fixture.h"

#include <QAction>
#include <QToolButton>

namespace kiln {
namespace {

class UndoBarTest : public PanelFixture {
protected:
    // Registering the bar with the host's panels is what lets the document window find it and
    // refresh it after a stroke.
    UndoBarTest() : bar(host) {
        bar.FormCreate();
        host.panels.FormUndo = &bar;
    }

    // Draws one real stroke on the document's canvas, from (150, 150) to (220, 170). The release
    // matters: it ends the stroke and makes the undo step that the tests rely on.
    void Stroke() {
        TDocCanvas* canvas = document->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
        QTest::mouseMove(canvas, QPoint(220, 170));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(220, 170));
    }

    TFormUndo bar;
};

TEST_F(UndoBarTest, ButtonsMirrorTheActiveDocumentsHistory) {
    EXPECT_EQ(bar.size(), QSize(96, 24));
    EXPECT_FALSE(bar.ToolButtonUndo()->isEnabled());
    EXPECT_FALSE(bar.ToolButtonRedo()->isEnabled());
    OpenDocument();
    Stroke();
    ASSERT_TRUE(document->Document().CanUndo());
    // The document window refreshes the bar when the stroke's button is released.
    EXPECT_TRUE(bar.ToolButtonUndo()->isEnabled());
    EXPECT_FALSE(bar.ToolButtonRedo()->isEnabled());
    // The argument 0 undoes the only step, so the history is empty on the undo side and has one
    // step to redo. The bar is then refreshed by hand.
    document->UndoRedoAct(0);
    bar.UpdateControl();
    EXPECT_FALSE(bar.ToolButtonUndo()->isEnabled());
    EXPECT_TRUE(bar.ToolButtonRedo()->isEnabled());
    // Redo was lit a moment ago, so its turning grey shows that a missing document counts as an
    // empty history.
    host.active = nullptr;
    bar.UpdateControl();
    EXPECT_FALSE(bar.ToolButtonRedo()->isEnabled());
}

TEST_F(UndoBarTest, AnyButtonPressRunsTheEnabledCommand) {
    bar.show();
    // Greyed buttons run nothing and do not drag the bar.
    const QPoint place = bar.pos();
    // Qt passes a mouse press on a disabled child to its parent, here the bar, which starts a drag
    // when pressed itself. The bar must tell the two cases apart.
    QTest::mousePress(bar.ToolButtonUndo(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(bar.ToolButtonUndo(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(bar.pos(), place);
    EXPECT_FALSE(bar.Following());

    // Lit by hand, as there is no document; the log then shows only what the presses send. The
    // right and middle buttons work too, and no release is needed.
    bar.ToolButtonUndo()->setEnabled(true);
    bar.ToolButtonRedo()->setEnabled(true);
    QTest::mousePress(bar.ToolButtonUndo(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mousePress(bar.ToolButtonRedo(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(host.log, (std::vector<std::string>{"RunCommand ActionEditUndo", "RunCommand ActionEditRedo"}));
}

TEST_F(UndoBarTest, ClearLayerNeedsADocumentWithoutAnOpenTransform) {
    bar.PrepareMenu();
    EXPECT_FALSE(bar.ItemClearLayer()->isEnabled());
    EXPECT_EQ(bar.ItemClearLayer()->text(), QStringLiteral("Clear Layer"));
    OpenDocument();
    bar.PrepareMenu();
    EXPECT_TRUE(bar.ItemClearLayer()->isEnabled());
    // A transform lifts pixels: the layer holds a stroke first.
    Stroke();
    document->BeginTransforming(0);
    ASSERT_TRUE(document->Document().TransformMode());
    bar.PrepareMenu();
    EXPECT_FALSE(bar.ItemClearLayer()->isEnabled());

    // The locale is global, so it goes back to English at the end; otherwise later tests would
    // meet Japanese texts. A second bar is built while Japanese is set.
    SetSLocale(kLanguageJapanese);
    TFormUndo japanese(host);
    japanese.PrepareMenu();
    EXPECT_EQ(japanese.ItemClearLayer()->text(), QString::fromWCharArray(L"レイヤーをクリア"));
    SetSLocale(kLanguageEnglish);
}

TEST_F(UndoBarTest, TheGripDragsTheBarAndTheNewPlaceIsSaved) {
    bar.move(300, 200);
    bar.show();
    // Lets the events from showing the bar run before its starting place is read.
    QCoreApplication::processEvents();
    const QPoint start = bar.pos();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    QTest::mouseMove(&bar, QPoint(50, 42));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(50, 42));
    // The bar moves by the pointer's travel from the press: (50, 42) - (10, 12) = (40, 30).
    EXPECT_EQ(bar.pos(), start + QPoint(40, 30));
    EXPECT_FALSE(bar.Following());
    bar.SaveConfig();
    int left = 0, top = 0;
    ASSERT_TRUE(ConfigGetNum(host.Config().config, "UndoWindow", "Left", left));
    ASSERT_TRUE(ConfigGetNum(host.Config().config, "UndoWindow", "Top", top));
    EXPECT_EQ(QPoint(left, top), bar.pos());
}

} // namespace
} // namespace kiln
