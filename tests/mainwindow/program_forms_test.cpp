// Start-up's forms and the main window's end: the 91 form names in their order, the steps made
// form by form in that order whatever order they were given in, the tool windows and TFormLast
// (and its question) left to the first paint or to the first command that needs them, and the
// main window going without its pen reader and writing nothing.
#include "app/mainwindow/form_order.h"
#include "app/mainwindow/program_forms.h"
#include "core/control/progress_hooks.h"
#include "core/text/message_catalogue.h"
#include "main_form_fixture.h"

#include <QPointer>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace kiln {
namespace {

TEST(FormOrderTest, NinetyOneFormsFromTheMainWindowToTheGradientEditor) {
    const auto order = FormOrder();
    ASSERT_EQ(order.size(), 91u);
    EXPECT_EQ(std::set<std::string_view>(order.begin(), order.end()).size(), order.size());
    EXPECT_EQ(order.front(), "TMainForm");
    EXPECT_EQ(order[1], "TFormProgress");
    EXPECT_EQ(order[order.size() - 3], "TFormLast");
    EXPECT_EQ(order.back(), "TFormGradEdit");
}

TEST(FormOrderTest, StepsRunFormByFormInTheOrderAndAFailureEndsThem) {
    std::string made;
    CFormMakers forms;
    const auto step = [&made](const char* note, bool ok = true) {
        return [&made, note, ok] {
            made += note;
            return ok;
        };
    };
    ASSERT_TRUE(forms.Add("TFormGradEdit", step("grad ")));
    ASSERT_TRUE(forms.Add("TFormLast", step("last ")));
    ASSERT_TRUE(forms.Add("TMainForm", step("main ")));
    ASSERT_TRUE(forms.Add("TMainForm", step("main-after ")));
    ASSERT_TRUE(forms.Add("TFormLayer", step("layer ")));
    EXPECT_FALSE(forms.Add("TFormNoSuch", step("never ")));
    EXPECT_FALSE(forms.Add("TFormColor", nullptr));
    EXPECT_TRUE(forms.MakeAll());
    EXPECT_EQ(made, "main main-after layer last grad ");

    made.clear();
    ASSERT_TRUE(forms.Add("TFormNavi", step("navi-fails ", false)));
    EXPECT_FALSE(forms.MakeAll());
    EXPECT_EQ(made, "main main-after navi-fails ");
}

using ProgramFormsTest = MainFormFixture;

// Every file below the folder with its bytes.
std::map<std::filesystem::path, std::string> FilesBelow(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path()] = bytes.str();
    }
    return files;
}

TEST_F(ProgramFormsTest, AQuestionWhileStartUpCompletesDoesNotStopTheFormsAfterIt) {
    std::string made;
    CFormMakers forms = ProgramForms(form);
    for (const char* name : {"TFormFilterWagara", "TFormGradEdit"})
        ASSERT_TRUE(forms.Add(name, [&made, name] {
            made += std::string(name) + ' ';
            return true;
        }));
    // No display holds the window: TFormLast asks whether to put it back, and is told No.
    services.monitors = {NRECT(20000, 20000, 100, 100)};
    services.answer = DA_No;
    services.onMessage = [&made] { made += "question "; };

    ASSERT_TRUE(forms.MakeAll());
    // TFormLast waits for the main window's first paint, with the tool windows.
    EXPECT_EQ(made, "TFormFilterWagara TFormGradEdit ");
    EXPECT_EQ(form.ToolWindows(), nullptr);
    EXPECT_FALSE(form.InputReady());
    EXPECT_NE(ProgressWindow(), nullptr);

    ShowActive();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.InputReady(); }, 10000));
    EXPECT_EQ(made, "TFormFilterWagara TFormGradEdit question ");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], S(MsgInitializeWindowPosition));
    EXPECT_NE(form.ToolWindows(), nullptr);
}

TEST_F(ProgramFormsTest, ACommandBeforeTheFirstPaintMakesTheToolWindowsItNeeds) {
    CFormMakers forms = ProgramForms(form);
    ASSERT_TRUE(forms.MakeAll());
    ASSERT_EQ(form.ToolWindows(), nullptr);
    CToolPanelSet* tools = form.Commands().ToolWindows();
    EXPECT_NE(tools, nullptr);
    EXPECT_EQ(tools, form.ToolWindows());
    EXPECT_NE(form.Panels().FormLayer, nullptr);
    EXPECT_TRUE(form.InputReady());
}

TEST_F(ProgramFormsTest, TheMainWindowGoesWithoutItsPenReaderAndWritesNoSettings) {
    auto main = std::make_unique<TMainForm>(&system);
    CFakeDocWindow* document = nullptr;
    main->Workspace().SetDocWindowMaker(
        [&](const TDocHost&) { return DocWindowParts(document = new CFakeDocWindow(&log, "Doc")); });
    ASSERT_TRUE(main->FormCreate());
    main->Workspace().CreateDocument(TNewDocument{});
    ASSERT_NE(document, nullptr);
    ASSERT_NE(main->DocHost().window.Tablet(), nullptr);
    document->Document().Dispatcher().SetTablet(main->DocHost().window.Tablet());
    const QPointer<QWidget> window = document;
    // What the close would write.
    main->Config().LangIndex = 2;
    main->LockOptions().enabled = !main->LockOptions().enabled;
    const auto before = FilesBelow(data.path());

    main->FormDestroy();
    EXPECT_EQ(main->DocHost().window.Tablet(), nullptr);
    // The document windows and their documents went first: none keeps the reader.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(main->Workspace().DocWindows().empty());
    main.reset();
    EXPECT_EQ(FilesBelow(data.path()), before);
}

} // namespace
} // namespace kiln
