#include "app/toolpanels/brush_file_dialogs.h"

#include "core/base/path_text.h"
#include "platform/qt_test_app.h"

#include <QFileDialog>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Brush > Export proposes the brush's name as the file's: a "/" in it must not make a folder
// of what comes before it.
TEST(BrushFileDialogs, ANameWithASlashIsProposedAsOneFileName) {
    TestApp();
    QString proposed;
    WhenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    const auto dialogs = MakeBrushFileDialogs(nullptr);
    EXPECT_FALSE(dialogs->SaveFile(L"Brush (*.wqb)|*.wqb", L"Pen (FadeIn/Out)", L".wqb"));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Pen (FadeIn-Out).wqb"))) << proposed.toStdString();
}

} // namespace
} // namespace kiln
