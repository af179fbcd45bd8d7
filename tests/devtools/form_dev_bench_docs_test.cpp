// The benchmark window's document and experiment commands offscreen, on a host that catches the
// pages they open: the experiment button's document and lines, the blit experiment's eight cases,
// and the document runs, which without a document ask for no file.
#include "app/devtools/form_dev_bench.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_layer.h"
#include "page_catching_host.h"

#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "platform/qt_test_app.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Presses the benchmark window's buttons and menu entries and checks three things: the text in its
// memo, the pages its host caught and the file dialogs it asked for. The fixture replaces the file
// dialog with a function that records each request and returns a preset path, so no test waits for
// a user. The form is built without a document, which is the state the document runs are tested
// in. Only the experiment button's test installs the stepped clock, and it removes it straight
// after the click.
uint32_t g_docsNow = 0;
uint32_t SteppedDocsTick() {
    return g_docsNow += 6;
}

class DevBenchDocs : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty chosen path, the starting state, plays the part of a cancelled dialog. Each
        // request is recorded whatever the answer, as "save " or "open " followed by the filter.
        form.SetPathChooser([this](bool save, const QString& filter, const QString&) {
            asked.push_back((save ? "save " : "open ") + filter);
            return chosen;
        });
    }
    // Matches the entry's exact text and answers null when there is none. The callers trigger the
    // result directly, so the texts they pass must match the menu.
    QAction* Entry(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    QApplication& app = TestApp();
    // Stands before the form, which is given its address, and so is also destroyed after it.
    CPageCatchingHost host{false};
    TFormDevBench form{nullptr, DrawingStateOf(*AM(), *MangaTool()), &host};
    std::filesystem::path chosen;
    QStringList asked;
};

TEST_F(DevBenchDocs, TheExperimentButtonOpensTheRainbowAndPrintsItsTime) {
    g_docsNow = 0;
    NSetTickSource(SteppedDocsTick);
    // This text must be gone afterwards, which shows that the button starts a new log instead of
    // adding to the old one.
    form.Memo()->setPlainText("old");
    QTest::mouseClick(form.Button("ButtonExperiment"), Qt::LeftButton);
    NSetTickSource(nullptr);
    EXPECT_EQ(form.Memo()->toPlainText(), "\nDone: 6 ms");
    ASSERT_EQ(host.pages.size(), 1u);
    const CMangaEngine& page = *host.pages[0];
    EXPECT_EQ(page.width, 1024);
    EXPECT_EQ(page.height, 32);
    ASSERT_EQ(page.LayerCount(), 1);
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(0, 0).Word(), 0xFFFF0000u);
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(512, 0).Word(), 0xFF00FFFFu);
}

TEST_F(DevBenchDocs, TheBlitExperimentOpensEightDocumentsAndThenNone) {
    // The form remembers its step between calls: eight runs open one page each, and the ninth
    // finds no case left and opens nothing.
    for (int run = 0; run < 9; ++run) form.TestBltRect();
    ASSERT_EQ(host.pages.size(), 8u);
    for (const auto& page : host.pages) {
        EXPECT_EQ(page->width, 2048);
        // (300, 300) lies in the source's transparent hole, so a blit that filled the hole would
        // show here.
        EXPECT_EQ(page->LayerAt(0)->img32.PixelGet(300, 300).Word(), 0u);
    }
}

TEST_F(DevBenchDocs, TheExperimentMenuListsTheExperiments) {
    QStringList entries;
    for (const QAction* action : form.PopupMenuExperiment()->actions()) entries << action->text();
    // Compares the whole list, so an entry added, renamed or moved in the menu needs the same
    // change here.
    EXPECT_EQ(entries,
              (QStringList{"TestAPNG", "TestBltRect", "TestFilter(0)", "TestFilter(1)", "TestFilter(2)",
                           "TestGradMap32", "TestGradMap64", "TestCircleEdge", "TestWagara", "Test64",
                           "Test16", "Test64B", "Test64C", "TestDivide", "TestFileAdd"}));
    // With this policy Qt emits a signal on a right click instead of showing a menu itself.
    EXPECT_EQ(form.Button("ButtonExperiment")->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(DevBenchDocs, DocumentRunsWithoutADocumentDoNothing) {
    // A usable answer is prepared, so a run that wrongly asked for a file would go on with it and
    // also leave its request in the list.
    chosen = "/nowhere/x.wqm";
    form.Memo()->setPlainText("kept");
    for (const char* item : {"Save All", "Save Diff", "Import Diff"})
        Entry(form.PopupMenuWqm(), item)->trigger();
    EXPECT_EQ(form.Memo()->toPlainText(), "kept");
    // Triggered last because it empties the memo even without a document, while the three runs
    // above leave the text alone.
    Entry(form.PopupMenuWqm(), "Save Fast")->trigger();
    EXPECT_EQ(form.Memo()->toPlainText(), "");
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(DevBenchDocs, ValidWqmAppendsItsVerdictToTheLog) {
    form.Memo()->setPlainText("kept");
    QTest::mouseClick(form.Button("ButtonValidWqm"), Qt::LeftButton);
    EXPECT_EQ(form.Memo()->toPlainText(), "kept") << "a cancelled dialog prints nothing";
    chosen = "/nowhere/x.wqm";
    QTest::mouseClick(form.Button("ButtonValidWqm"), Qt::LeftButton);
    // The verdict is added below the existing text after a blank line, with the chosen path first.
    // A path that cannot be read is reported as invalid.
    EXPECT_EQ(form.Memo()->toPlainText(), "kept\n\n/nowhere/x.wqm\nInvalid WQM");
    // Two requests, because the cancelled dialog was asked for as well.
    EXPECT_EQ(asked, (QStringList{"open WQM (*.wqm)", "open WQM (*.wqm)"}));
}

} // namespace
} // namespace kiln
