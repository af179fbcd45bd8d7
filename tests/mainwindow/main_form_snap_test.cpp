// The Snap menu's saved rulers: Save... keeps the current brush ruler under the name asked for,
// with the page and without marking it changed; the entries under it show the page's rulers and
// bring the one chosen back, first in the list.
#include "app/projects/form_name.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/engine/snap_data.h"
#include "main_form_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace kiln {
namespace {

class MainFormSnapTest : public MainFormWithPanelsFixture {
protected:
    // The ruler state is the program's: the next test starts without a brush ruler.
    ~MainFormSnapTest() override { AM()->Align()->SetBrush(AlignBrushNone); }
    QAction* Entry(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    void OpenSnapMenu() { emit Entry("SnapItem")->menu()->aboutToShow(); }
    // Save... with the name dialog answered: OK with the name, or Cancel without one.
    void Save(const std::optional<QString>& name) {
        TFormName& dialog = form.ToolWindows()->Name();
        QTimer::singleShot(0, &dialog, [&dialog, name] {
            if (!name) return dialog.reject();
            dialog.EditName->setText(*name);
            dialog.accept();
        });
        OpenSnapMenu();
        ASSERT_TRUE(Entry("SnapAddItem")->isEnabled());
        Entry("SnapAddItem")->trigger();
    }
};

TEST_F(MainFormSnapTest, SavedRulersGoWithThePageAndComeBackFirst) {
    CMangaAlign& align = *AM()->Align();
    align.SetBrush(AlignBrushPara);
    OpenSnapMenu();
    // Without a page there is nothing to keep a ruler with.
    EXPECT_FALSE(Entry("SnapAddItem")->isEnabled());
    EXPECT_FALSE(Entry("Snap0Item")->isVisible());

    form.Workspace().CreateDocument(TNewDocument{});
    ASSERT_EQ(windows.size(), 1u);
    CMangaEngine& page = windows[0]->Page();
    Save(QStringLiteral("Street"));
    align.SetBrush(AlignBrushRadial);
    Save(std::nullopt);
    ASSERT_EQ(page.snaps.size(), 1u);
    Save(QStringLiteral("Sun"));
    ASSERT_EQ(page.snaps.size(), 2u);

    OpenSnapMenu();
    EXPECT_EQ(Entry("Snap0Item")->text(), QStringLiteral("&1 Radial : Sun"));
    EXPECT_EQ(Entry("Snap1Item")->text(), QStringLiteral("&2 Parallel : Street"));
    EXPECT_FALSE(Entry("Snap2Item")->isVisible());

    Entry("Snap1Item")->trigger();
    EXPECT_EQ(align.Brush(), AlignBrushPara);
    EXPECT_EQ(page.snaps.front().name, L"Street");
    EXPECT_EQ(page.snaps.back().name, L"Sun");
    EXPECT_FALSE(page.edited);
    EXPECT_EQ(windows[0]->Document().History().NextUndo(), nullptr);
}

TEST_F(MainFormSnapTest, NoRulerOfAKindAPageKeepsCanBeSaved) {
    form.Workspace().CreateDocument(TNewDocument{});
    for (TMangaAlignBrush mode : {AlignBrushNone, AlignBrushCross, AlignBrush3D}) {
        AM()->Align()->SetBrush(mode);
        OpenSnapMenu();
        EXPECT_FALSE(Entry("SnapAddItem")->isEnabled()) << mode;
    }
    AM()->Align()->SetBrush(AlignBrushCurve);
    AM()->Align()->setting = true;
    OpenSnapMenu();
    EXPECT_FALSE(Entry("SnapAddItem")->isEnabled());
    AM()->Align()->setting = false;
}

} // namespace
} // namespace kiln
