// Window and Help rows that reach the main window itself: Save Canvas Window Position, where a
// document window in its normal state gives its place to the new document windows and a
// maximised or minimised one stores nothing; Save WQM Fast, whose mark the document save reads.
#include "core/control/main_config.h"
#include "main_form_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kiln {
namespace {

using MainFormWindowHelpTest = MainFormWithPanelsFixture;

TEST_F(MainFormWindowHelpTest, OnlyANormalWindowStoresItsPlace) {
    form.Workspace().CreateDocument(TNewDocument{});
    QMdiSubWindow* sub = form.Workspace().Area()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    CMainConfig& config = form.Config();
    const auto place = [&config] {
        return std::vector<int>{config.ChildLeft, config.ChildTop, config.ChildWidth, config.ChildHeight};
    };
    const CCommandRegistry& commands = form.Commands().Registry();

    sub->showNormal();
    sub->setGeometry(12, 34, 321, 234);
    ASSERT_TRUE(commands.Run("ActionWindowCanvasFix"));
    EXPECT_EQ(place(), (std::vector<int>{12, 34, 321, 234}));

    sub->setGeometry(40, 50, 300, 200);
    for (const auto state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        sub->setWindowState(state);
        // Greyed: neither its entry nor its key runs it.
        EXPECT_FALSE(commands.Run("ActionWindowCanvasFix"));
        EXPECT_EQ(place(), (std::vector<int>{12, 34, 321, 234})) << state;
    }
}

TEST_F(MainFormWindowHelpTest, TheFastSaveMarkIsWhatTheDocumentSaveReads) {
    const CCommandRegistry& commands = form.Commands().Registry();
    const CDocFiles& host = form.DocHost().files;
    EXPECT_FALSE(host.SaveWQMFast());
    EXPECT_EQ(commands.Checked("HelpSaveWQMFastItemClick"), false);
    ASSERT_TRUE(commands.Run("HelpSaveWQMFastItemClick"));
    EXPECT_TRUE(host.SaveWQMFast());
    EXPECT_EQ(commands.Checked("HelpSaveWQMFastItemClick"), true);
    ASSERT_TRUE(commands.Run("HelpSaveWQMFastItemClick"));
    EXPECT_FALSE(host.SaveWQMFast());
}

} // namespace
} // namespace kiln
