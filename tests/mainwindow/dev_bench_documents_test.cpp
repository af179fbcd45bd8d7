// The benchmark window in the program: its repaint runs on the real active document window, and
// its experiments opening their pictures as new document windows through the main window.
#include "app/devtools/circle_experiments.h"
#include "app/devtools/form_dev_bench.h"
#include "app/mainwindow/commands/devtools_commands.h"
#include "canvas_commands_fixture.h"
#include "core/base/parallel.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_vector.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <regex>

namespace kiln {
namespace {

// Clicks the benchmark window's buttons and compares the lines left in its memo, with the measured
// times cut off because they differ from run to run. The bench is made through the form's own dev
// tools commands, so a run works on the document active in that form. The tests also read the
// global switches after a run, and the last one calls an experiment directly, without a button.
class DevBenchDocuments : public CanvasCommandsFixture {
protected:
    DevBenchDocuments() {
        devTools.FormDevBenchCreate(&form, data.path());
        bench = devTools.FormDevBench();
    }

    // The labels of the lines the button leaves, each timing's milliseconds cut off.
    std::vector<std::string> Click(const char* button) {
        QTest::mouseClick(bench->Button(button), Qt::LeftButton);
        // The line "cached: 12 ms" becomes "cached: ", while a line without a time, such as
        // "Single Thread" or an empty one, fails the match and is kept whole.
        static const std::regex timed("(.*: )-?[0-9]+ ms");
        std::vector<std::string> labels;
        for (const QString& line : bench->Memo()->toPlainText().split('\n')) {
            std::smatch match;
            const std::string text = line.toStdString();
            labels.push_back(std::regex_match(text, match, timed) ? match[1].str() : text);
        }
        return labels;
    }

    CDevToolsCommands& devTools = form.Commands().DevTools();
    TFormDevBench* bench = nullptr;
};

TEST_F(DevBenchDocuments, TheRepaintRunsTimeTheActiveDocumentAndGiveTheSwitchesBack) {
    EXPECT_EQ(Click("ButtonUV"), std::vector<std::string>{"No Active Child"});
    TMDIChild& document = NewPage(Layer32bpp, 800, 600);
    const bool multiThread = NMultiThread();
    // Turned off first, so the true expected after both buttons can only come from the runs
    // themselves.
    AM()->System()->useScrollCache = false;
    EXPECT_EQ(
        Click("ButtonUV"),
        (std::vector<std::string>{"merged: ", "no cache: ", "cached: ", "no cache (MT): ", "cached (MT): "}));
    EXPECT_FALSE(document.PageRef().mergedPart->enabled);
    EXPECT_EQ(NMultiThread(), multiThread);
    EXPECT_EQ(Click("ButtonUV2"),
              (std::vector<std::string>{"Single Thread", "No SC: ", "SC: ", "SC: ", "SC Disabled: ", "",
                                        "Multi Thread", "No SC: ", "SC: ", "SC: ", "SC Disabled: "}));
    EXPECT_TRUE(AM()->System()->useScrollCache);
    EXPECT_EQ(NMultiThread(), multiThread);
    int index = 0;
    CMangaEngine& page = document.PageRef();
    // With a text vector on the page the same button must give its one refusal line and no
    // timings.
    page.AddVector(page.AddLayerVector(&index, false), 0)->m_prop.m_type = VectorText;
    EXPECT_EQ(Click("ButtonUV2"), std::vector<std::string>{"Bad Test Data"});
}

TEST_F(DevBenchDocuments, AnExperimentOpensItsPictureAsTheNewActiveDocument) {
    NewPage(Layer32bpp, 300, 200);
    CDocument* opened = Test16(devTools);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(form.AC(), opened);
    // The page made first stays open beside the new picture.
    EXPECT_EQ(form.Workspace().Count(), 2);
    EXPECT_EQ(opened->Page().width, 2000);
    EXPECT_EQ(opened->Page().Dpi(), 600);
    EXPECT_EQ(opened->Page().LayerAt(0)->img32.PixelGet(1000, 1000).Word(), 0xFF000000u);
}

} // namespace
} // namespace kiln
