// The benchmark window offscreen: its layout, its report and a run's lines, the buttons off while
// a run holds the window.
#include "app/devtools/form_dev_bench.h"
#include "core/control/manga_tool.h"

#include "platform/qt_test_app.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Drives the benchmark window offscreen, with a fresh window for every test. One test reads the
// static layout, one hands a report to FormCreate and a run to RunClearing directly, and one
// clicks real buttons. Results are read back from the memo's text and from buttons looked up by
// object name.
class DevBenchWindow : public ::testing::Test {
protected:
    // Declared before form because members are built in declaration order, and a QWidget needs a
    // QApplication to exist first.
    QApplication& app = TestApp();
    TFormDevBench form{nullptr, DrawingStateOf(*AM(), *MangaTool())};
};

TEST_F(DevBenchWindow, HoldsTheLogAndTwentyButtonsWhereTheyBelong) {
    EXPECT_EQ(form.windowTitle(), "Dev Bench");
    EXPECT_EQ(form.size(), QSize(428, 393));
    EXPECT_EQ(form.Memo()->geometry(), QRect(0, 0, 425, 232));
    struct TCase {
        const char* name;
        const char* caption;
        QRect place;
    };
    // The name is the lookup key and need not match the caption: ButtonFillTest64 shows "Fill
    // 64/16", and ButtonExperiment has an empty caption.
    const TCase cases[] = {
        {"ButtonFillTest1", "Fill 1", {8, 237, 97, 25}},
        {"ButtonFillTest8", "Fill 8", {111, 237, 90, 25}},
        {"ButtonFillTest32", "Fill 32", {207, 237, 97, 25}},
        {"ButtonFillTest64", "Fill 64/16", {310, 237, 97, 25}},
        {"ButtonCircle", "Circle", {8, 268, 97, 25}},
        {"ButtonRot", "Rot", {111, 268, 90, 25}},
        {"ButtonAlloc", "Alloc", {207, 268, 97, 25}},
        {"ButtonStroke", "Stroke", {310, 268, 97, 25}},
        {"ButtonValidWqm", "Valid Wqm", {8, 299, 97, 25}},
        {"ButtonUV", "UpdateView M", {111, 299, 90, 25}},
        {"ButtonUV2", "UpdateView SC", {207, 299, 97, 25}},
        {"ButtonLine", "Line", {310, 299, 97, 25}},
        {"ButtonThread", "Thread", {8, 330, 97, 25}},
        {"ButtonSetGet", "Set/Get", {111, 330, 90, 25}},
        {"ButtonMipmap", "Mipmap", {207, 330, 97, 25}},
        {"ButtonFileWrite", "File Write", {310, 329, 97, 25}},
        {"ButtonMaxMalloc", "Max Malloc", {8, 360, 97, 25}},
        {"ButtonMallocSpeed", "Malloc Speed", {111, 360, 90, 25}},
        {"ButtonWqmTest", "WQM Test", {207, 360, 97, 25}},
        {"ButtonExperiment", "", {310, 360, 97, 25}},
    };
    // The count catches a button that the table lacks; the loop below catches one that is missing
    // or renamed.
    EXPECT_EQ(form.findChildren<QPushButton*>().size(), qsizetype(std::size(cases)));
    for (const TCase& c : cases) {
        const QPushButton* button = form.Button(c.name);
        // Must be an ASSERT: the checks below dereference the pointer.
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), c.caption) << c.name;
        EXPECT_EQ(button->geometry(), c.place) << c.name;
        EXPECT_TRUE(button->isEnabled()) << c.name;
    }
    QStringList entries;
    for (const QAction* action : form.PopupMenuWqm()->actions()) {
        entries << action->text();
        EXPECT_TRUE(action->isEnabled());
    }
    // Comparing whole lists also pins the order of the menu entries.
    EXPECT_EQ(entries, (QStringList{"Save All", "Save Diff", "Import Diff", "Save Fast"}));
}

TEST_F(DevBenchWindow, ARunReplacesTheLogWithItsLinesAndKeepsTheButtonsOffMeanwhile) {
    form.FormCreate({"8 Processor(s)", "", "", "path"});
    // Empty strings keep their own lines: four entries joined by three newlines.
    EXPECT_EQ(form.Memo()->toPlainText(), "8 Processor(s)\n\n\npath");
    // Starts true, so the check after the run fails if the callback was never called.
    bool rotOnDuringRun = true;
    form.RunClearing([&](const TFormDevBench::TAddLine& addLine) {
        EXPECT_TRUE(form.Memo()->toPlainText().isEmpty()) << "cleared before the run";
        addLine("Rot (NA): 3 ms");
        // A click taken while the line shows finds the buttons off.
        rotOnDuringRun = form.Button("ButtonRot")->isEnabled();
        // The second line shows that addLine appends instead of replacing the text.
        addLine("Rot: 5 ms");
    });
    EXPECT_FALSE(rotOnDuringRun);
    EXPECT_TRUE(form.Button("ButtonRot")->isEnabled());
    EXPECT_TRUE(form.Button("ButtonWqmTest")->isEnabled());
    EXPECT_EQ(form.Memo()->toPlainText(), "Rot (NA): 3 ms\nRot: 5 ms");
}

TEST_F(DevBenchWindow, TheRepaintButtonsWithoutADocumentSayNoActiveChild) {
    for (const char* name : {"ButtonUV", "ButtonUV2"}) {
        // Refilled for each button, so the second click cannot pass on the message left by the
        // first.
        form.Memo()->setPlainText("old");
        QTest::mouseClick(form.Button(name), Qt::LeftButton);
        EXPECT_EQ(form.Memo()->toPlainText(), "No Active Child") << name;
    }
}

} // namespace
} // namespace kiln
