/*
 * Drives CDocSave through the two dialogs around a save: Save As, and the question a closing
 * window asks. Each test puts the page into a state, scripts the answers of the fake window and
 * message boxes, calls the saver, then compares three records: the texts shown, the calls the host
 * received and the files in the private folder. Message answers are taken from a queue that gives
 * OK once empty, so a test refills it before a call that should be answered otherwise.
 */
#include "app/document/doc_save.h"

#include "app/document/untitled_number.h"
#include "app/i18n/message_tables.h"
#include "core/control/main_config.h"
#include "doc_save_fixture.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kiln {
namespace {

namespace fs = std::filesystem;

class SaveAsTest : public DocSaveTest {
protected:
    SaveAsTest() { NewPage(64, 48, Layer8bpp); }
};

TEST_F(SaveAsTest, TheDialogStartsFromTheDocumentOrTheLastFileSaved) {
    host.config.LastSaveFile = L"/last/folder/old.wqm";
    EXPECT_FALSE(save.SaveProject());
    document.Page().title = L"/pages/p01.tiff";
    EXPECT_FALSE(save.SaveProject());
    EXPECT_FALSE(save.SaveProjectFolder(L"/recent"));
    ASSERT_EQ(window.setups.size(), 3u);
    // With neither a title nor an extension to go by, the file type falls back to 1, and only the
    // folder comes from LastSaveFile.
    EXPECT_EQ(window.setups[0].filterIndex, 1);
    EXPECT_EQ(window.setups[0].fileName, L"Untitled");
    EXPECT_EQ(window.setups[0].folder, L"/last/folder");
    // The page's own path now wins over LastSaveFile: ".tiff" picks type 7, the proposed name
    // loses its extension and the folder is the page's.
    EXPECT_EQ(window.setups[1].filterIndex, 7);
    EXPECT_EQ(window.setups[1].fileName, L"p01");
    EXPECT_EQ(window.setups[1].folder, L"/pages");
    // A folder passed by the caller outranks the page's folder.
    EXPECT_EQ(window.setups[2].folder, L"/recent");
    // A dismissed dialog writes nothing and says nothing.
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(SaveAsTest, APageNeverSavedProposesTheNameItsWindowShows) {
    // The document already exists here, yet `first` still gets the plain name, so the document had
    // not taken a number before. ShownTitle then has to give it the next one.
    CUntitledNumber first;
    ASSERT_EQ(first.Name(), L"Untitled");
    EXPECT_EQ(document.ShownTitle(), L"Untitled 2");
    EXPECT_FALSE(save.SaveProject());
    ASSERT_EQ(window.setups.size(), 1u);
    EXPECT_EQ(window.setups[0].fileName, L"Untitled 2");
}

TEST_F(SaveAsTest, TheChosenFileIsWrittenAndRemembered) {
    // The upper-case extension must still find the PNG writer, while the file on disk keeps the
    // spelling that was chosen.
    window.saveAsAnswer = Path("page.PNG");
    EXPECT_TRUE(save.SaveProject());
    EXPECT_TRUE(fs::exists(folder / "page.PNG"));
    EXPECT_EQ(host.config.LastSaveFile, Path("page.PNG"));
    EXPECT_TRUE(host.Called(L"recent " + Path("page.PNG")));
}

TEST_F(SaveAsTest, AFailedWriteIsReportedButACancelIsNot) {
    // The folder "gone" is never created, so the writer cannot open its file.
    window.saveAsAnswer = Path("gone/page.wqm");
    EXPECT_FALSE(save.SaveProject());
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{ChildStr(4)});
    // No writer for the extension fails the same way.
    window.saveAsAnswer = Path("page.gif");
    EXPECT_FALSE(save.SaveProject());
    EXPECT_EQ(messages.texts.size(), 2u);

    messages.texts.clear();
    int index = 0;
    // A second layer makes a flat PNG ask before merging; the queued Cancel answers that question,
    // and no failure text may follow it.
    document.Page().AddLayer8(&index, false, 0);
    messages.answers = {DA_Cancel};
    window.saveAsAnswer = Path("page.png");
    EXPECT_FALSE(save.SaveProject());
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{ChildStr(2)});
    EXPECT_TRUE(host.config.LastSaveFile.empty());
}

TEST(SaveAsFilterTest, TheDocumentsExtensionChoosesTheFileType) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L".tiff", 7}, {L".tif", 7}, {L".jpeg", 6}, {L".jpg", 6}, {L".bmp", 5}, {L".png", 4},
        {L".psd", 3},  {L".wqd", 2}, {L".wqm", 1},  {L".gif", 1}, {L"", 1},
    };
    // The index counts from 1. An extension without a type of its own, such as ".gif", falls back
    // to 1, the native ".wqm".
    for (const auto& [ext, index] : cases) EXPECT_EQ(SaveAsFilterIndex(ext), index) << ext;
    EXPECT_EQ(SaveAsFilterSuffix(1), L"wqm");
    EXPECT_EQ(SaveAsFilterSuffix(7), L"tif");
}

class ClosePromptTest : public DocSaveTest {
protected:
    ClosePromptTest() { NewPage(64, 48, Layer8bpp); }
    // The page's state as edits, undo and a clear history leave it.
    void Changes(int editCount, bool edited, bool needsSave, bool historyHeld) {
        // The fields are set directly, so states that take several strokes, undos and saves can be
        // tested at once. A count of 1 merely marks the history as held; no undo step is recorded
        // here.
        document.History().m_editCount = editCount;
        document.Page().edited = edited;
        document.SetNeedsSave(needsSave);
        document.History().m_count = historyHeld ? 1 : 0;
    }
};

TEST_F(ClosePromptTest, ThePromptAsksOnlyForChanges) {
    struct Case {
        int editCount;
        bool edited, needsSave, historyHeld, asks;
    };
    // The rows fit one rule: ask if needsSave is set; otherwise ask if editCount is not 0 while
    // history is held, or if the page is marked edited when it is not. So {0, true, false, true}
    // stays silent, but the same page with its history cleared asks.
    const Case cases[] = {
        {0, false, false, false, false}, // untouched
        {2, true, false, true, true},    // edited
        {-1, true, false, true, true},   // undone past the save
        {0, true, false, true, false},   // undone back to the save
        {-1, false, false, true, true},  // a stroke undone after the save marks no page
        {0, false, false, true, false},  // saved since
        {0, false, true, false, true},   // reopened from auto-save
        {0, true, false, false, true},   // edited, history cleared since
    };
    // Asked or not, the window comes forward only for its question and before it.
    int forwardAtQuestion = -1;
    // The hook runs inside the message box, so it keeps the count as it stood when the question
    // appeared.
    messages.onMessage = [&](const std::wstring&) { forwardAtQuestion = window.broughtForward; };
    for (const Case& c : cases) {
        Changes(c.editCount, c.edited, c.needsSave, c.historyHeld);
        messages.texts.clear();
        // Refilled each round, because a case that asks nothing leaves its answer unused.
        messages.answers = {DA_No};
        const int forward = window.broughtForward;
        EXPECT_TRUE(save.FormCloseQuery());
        EXPECT_EQ(messages.texts.size(), c.asks ? 1u : 0u)
            << c.editCount << c.edited << c.needsSave << c.historyHeld;
        EXPECT_EQ(window.broughtForward - forward, c.asks ? 1 : 0);
        if (c.asks) {
            // Equal counts mean the window was raised before the question and not again after it.
            EXPECT_EQ(forwardAtQuestion, window.broughtForward);
        }
    }
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], ChildStr(5) + L"\n\nUntitled");
    // One settle for each of the eight cases, including those that asked nothing.
    EXPECT_EQ(window.settled, 8);
    // The recovery copy goes with the window, not with the answer.
    EXPECT_FALSE(host.Called(L"clean 1700000000 folder"));
    save.FormClose();
    EXPECT_TRUE(host.Called(L"clean 1700000000 folder"));
}

TEST_F(ClosePromptTest, ABusyWindowRefusesSilently) {
    // This state would normally ask, so the empty message list below shows that the refusal comes
    // before the question.
    Changes(2, true, false, true);
    window.inProgress = true;
    EXPECT_FALSE(save.FormCloseQuery());
    window.inProgress = false;
    document.Page().busy = true;
    EXPECT_FALSE(save.FormCloseQuery());
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(host.calls.empty());
}

// Cancel to "Apply Transform?" keeps the transform open and the window with it, asking nothing else.
TEST_F(ClosePromptTest, ATransformKeptOpenKeepsTheWindow) {
    Changes(2, true, false, true);
    window.settles = false;
    EXPECT_FALSE(save.FormCloseQuery());
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ClosePromptTest, CancelKeepsTheWindowAndItsAutoSave) {
    Changes(2, true, false, true);
    messages.answers = {DA_Cancel};
    EXPECT_FALSE(save.FormCloseQuery());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ClosePromptTest, YesSavesANamedDocumentAndAProjectPageStaysOutOfTheRecentLists) {
    // Saving first gives the page a path, so Yes can write straight to it without a Save As
    // dialog. The calls of this save are cleared before the close is tested.
    ASSERT_TRUE(save.SaveProject(Path("p01.wqm"), true));
    host.projectPage = Path("p01.wqm");
    host.calls.clear();
    Changes(2, true, false, true);
    messages.answers = {DA_Yes};
    EXPECT_TRUE(save.FormCloseQuery());
    EXPECT_EQ(document.History().m_editCount, 0);
    EXPECT_FALSE(host.Called(L"recent " + Path("p01.wqm")));
    EXPECT_TRUE(host.Called(L"lock " + Path("p01.wqm")));

    host.projectPage.clear();
    Changes(2, true, false, true);
    messages.answers = {DA_Yes};
    EXPECT_TRUE(save.FormCloseQuery());
    EXPECT_TRUE(host.Called(L"recent " + Path("p01.wqm")));
}

TEST_F(ClosePromptTest, AFailedSaveKeepsTheWindowOpen) {
    document.Page().title = Path("gone/p01.wqm");
    Changes(2, true, false, true);
    messages.answers = {DA_Yes};
    EXPECT_FALSE(save.FormCloseQuery());
    // The failure text comes last, after the closing question itself.
    EXPECT_EQ(messages.texts.back(), MainStr(46));
    EXPECT_FALSE(host.Called(L"clean 1700000000 folder"));
}

TEST_F(ClosePromptTest, YesOnAnUntitledPageRunsSaveAsAndStaysOpen) {
    Changes(2, true, false, true);
    messages.answers = {DA_Yes};
    // Yes on an untitled page returns false whatever happens in Save As: here the dialog is
    // dismissed, below the file is written, and both times the window stays open.
    EXPECT_FALSE(save.FormCloseQuery());
    // The dismissed dialog was the artist's choice, not a failure.
    EXPECT_EQ(messages.texts, (std::vector<std::wstring>{ChildStr(5) + L"\n\nUntitled"}));

    messages.texts.clear();
    messages.answers = {DA_Yes};
    window.saveAsAnswer = Path("new.wqm");
    EXPECT_FALSE(save.FormCloseQuery());
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "new.wqm"));
    // Closed again, it asks nothing.
    EXPECT_TRUE(save.FormCloseQuery());
    EXPECT_EQ(messages.texts.size(), 1u);
}

// Cancel in a save's options (the PSD options, the export settings, the question before layers
// are merged) abandons the save by every road that leads there: nothing is written, the page
// keeps its name and its changes, and no failure is reported.
TEST_F(ClosePromptTest, ASaveCancelledInItsOptionsIsNoFailureByAnyRoad) {
    int index = 0;
    document.Page().AddLayer8(&index, false, 0);
    const std::wstring merge = ChildStr(2);
    // Each row stops at one question: the PSD options, the JPEG's export settings, the merge of a
    // PNG, and the PNG's export settings after its merge was accepted.
    const struct {
        const char* file;
        bool psdOk, exportOk, mergeOk;
    } options[] = {
        {"p.psd", false, true, true},
        {"p.jpg", true, false, true},
        {"p.png", true, true, false},
        {"p.png", true, false, true},
    };
    enum TRoad { FileSave, SaveAs, CloseNamed, CloseUntitled };
    for (const TRoad road : {FileSave, SaveAs, CloseNamed, CloseUntitled}) {
        for (const auto& o : options) {
            const std::wstring path = Path(o.file);
            // The roads that write to a known path need the page to bear that path already; the
            // other two must start untitled to reach the Save As dialog.
            const std::wstring title = road == FileSave || road == CloseNamed ? path : kUntitled;
            document.Page().title = title;
            Changes(2, true, false, true);
            host.dialogs.psdOk = o.psdOk;
            host.dialogs.exportOk = o.exportOk;
            window.saveAsAnswer = road == SaveAs || road == CloseUntitled ? path : L"";
            messages.texts.clear();
            // Expected texts and queued answers are built side by side, in the order the boxes
            // appear: first the closing question, then the merge. For CloseNamed with a cancelled
            // merge the answers are Yes, Cancel.
            std::vector<std::wstring> asked;
            messages.answers.clear();
            if (road == CloseNamed || road == CloseUntitled) {
                asked.push_back(ChildStr(5) + L"\n\n" + document.ShownTitle());
                messages.answers.push_back(DA_Yes);
            }
            // A flat picture of two layers asks before merging them, then the export settings.
            if (!std::string_view(o.file).ends_with(".psd")) {
                asked.push_back(merge);
                messages.answers.push_back(o.mergeOk ? DA_OK : DA_Cancel);
            }
            const bool saved = road == FileSave ? save.SaveProject(path, true)
                               : road == SaveAs ? save.SaveProject()
                                                : save.FormCloseQuery();
            const std::string what = std::to_string(road) + " " + o.file;
            EXPECT_FALSE(saved) << what;
            // Comparing the whole list also catches a failure message added at the end or a
            // question asked twice.
            EXPECT_EQ(messages.texts, asked) << what;
            EXPECT_FALSE(fs::exists(folder / o.file)) << what;
            EXPECT_EQ(document.Page().title, title) << what;
            EXPECT_EQ(document.History().m_editCount, 2) << what;
            EXPECT_TRUE(document.Page().edited) << what;
        }
    }
    EXPECT_FALSE(host.Called(L"clean 1700000000 folder"));
}

TEST_F(ClosePromptTest, ClosingRemovesTheRecoveryCopyAndReleasesTheDocumentsLock) {
    save.FormClose();
    // An untitled page has no lock, so the cleaning is the only call. With a path set, the release
    // follows it.
    EXPECT_EQ(host.calls, std::vector<std::wstring>{L"clean 1700000000 folder"});
    host.calls.clear();
    document.Page().title = L"/pages/p01.wqm";
    save.FormClose();
    EXPECT_EQ(host.calls, (std::vector<std::wstring>{L"clean 1700000000 folder", L"release /pages/p01.wqm"}));
}

} // namespace
} // namespace kiln
