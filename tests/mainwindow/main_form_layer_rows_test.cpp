// The layer commands the layer panel borrows: each first drops a layer being dragged where it
// is, before the panel's operation runs.
#include "main_form_fixture.h"

#include <QCoreApplication>
#include <QDialog>

#include <algorithm>
#include <string>

namespace kiln {
namespace {

using MainFormLayerRowsTest = MainFormFixture;

TEST_F(MainFormLayerRowsTest, EveryLayerRowFirstDropsTheDraggedLayer) {
    form.Workspace().CreateDocument(TNewDocument{});
    ASSERT_EQ(windows.size(), 1u);
    int rows = 0;
    for (const TCommand& row : form.Commands().Registry().Rows()) {
        // Rows the layer left active by the earlier rows does not allow (a turn on a vector layer).
        if (!row.id.starts_with("ActionLayer") || !form.Commands().Registry().Enabled(row.id)) continue;
        ++rows;
        log.clear();
        // Rows that ask first (a turn by an angle, a new layer's name) are answered Cancel.
        WhenDialogOpens<QDialog>([](QDialog* dialog) { dialog->reject(); });
        ASSERT_TRUE(form.Commands().Registry().Run(row.id)) << row.id;
        // A row that asked nothing leaves the answer waiting: spent here, it cannot cancel a later
        // test's dialog.
        QCoreApplication::processEvents();
        EXPECT_EQ(std::count(log.begin(), log.end(), "Doc1.LayerMoveDone"), 1) << row.id;
    }
    EXPECT_GE(rows, 15);
}

} // namespace
} // namespace kiln
