/*
 * Runs the brush panel in mode 1, where it lists patterns, against real files written under the
 * fixture's host folder. Dialogs are replaced by classes that return an answer set beforehand, so
 * a test scripts the answer, calls the panel's click handler, then reads the pattern list, the
 * active index and the recorded messages. The list is a view of a group's folder on disk, and
 * several tests therefore change files directly and check how the panel copes. One test drives the
 * rename dialog by itself, without the scripted answers.
 */
#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_file_dialogs.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/form_texture_name.h"
#include "app/toolpanels/pattern_dialogs.h"
#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/image/png_save.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/pattern_library.h"
#include "core/text/own_messages.h"
#include "dialogs/recording_services.h"
#include "panel_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Both answers start out empty, so a test that needs the panel to go ahead has to set `group` or
// `name` before calling the click handler. An answer stays in force for later calls until it is
// changed.
class CAnsweringPatternDialogs : public CPatternDialogs {
public:
    std::optional<int> ChooseGroup(const std::vector<std::wstring>&, int source) override {
        // Recorded before the answer is returned, so the call leaves a trace even when there is no
        // group to give.
        sources.push_back(source);
        return group;
    }
    std::optional<std::wstring> AskPatternName(const CTextureInfo& pattern) override {
        asked.push_back(pattern.fileName);
        return name;
    }
    std::optional<int> group;
    std::optional<std::wstring> name;
    std::vector<int> sources;
    std::vector<std::wstring> asked;
};

// Just the single-file open dialog can yield a path here. The other two answer with nothing, so a
// panel action that goes through them gets no file.
class COpenOneFile : public CBrushFileDialogs {
public:
    std::optional<fs::path> OpenFile(const std::wstring&) override { return open; }
    std::vector<fs::path> OpenFiles(const std::wstring&) override { return {}; }
    std::optional<fs::path> SaveFile(const std::wstring&, const std::wstring&, const std::wstring&) override {
        return std::nullopt;
    }
    // The path does not have to exist: one test points it at a file that was never written to see
    // how the failure is reported.
    std::optional<fs::path> open;
};

class PatternPanelTest : public PanelFixture {
protected:
    // The panel receives plain pointers to fixture members, so it has to be destroyed before the
    // fixture. Each test does that by holding it in a local variable. The dialogs are installed
    // before the mode changes, so nothing in pattern mode can reach a real one.
    std::unique_ptr<TFormBrush> MakePanel() {
        auto panel = std::make_unique<TFormBrush>(host, pictures, drawing);
        panel->FormCreate();
        panel->SetPatternDialogs(&patternDialogs);
        panel->SetFileDialogs(&files);
        panel->ChangeMode(1);
        return panel;
    }
    fs::path Picture(const std::string& name, int w, int h) {
        CImage32 picture(w, h);
        picture.Fill(TBpp32{40, 80, 120, 255});
        const fs::path path = host.folder / name;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return a path.
        EXPECT_TRUE(SavePng32(path, &picture, nullptr, nullptr));
        return path;
    }
    // Sorted so that a comparison checks which files are listed without depending on the order the
    // panel shows them in.
    std::vector<std::wstring> Listed(TFormBrush& panel) {
        std::vector<std::wstring> names;
        for (const CTextureInfo& p : panel.PatternList()) names.push_back(p.fileName);
        std::sort(names.begin(), names.end());
        return names;
    }

    TFormResource pictures;
    CAnsweringPatternDialogs patternDialogs;
    COpenOneFile files;
    // Not handed to the panel anywhere: the object just has to be alive for the panel's messages
    // to land in `messages`.
    CRecordingServices services;
};

TEST_F(PatternPanelTest, DroppedPicturesJoinTheGroupAndTakenNamesAreRefused) {
    auto panel = MakePanel();
    QComboBox* groups = panel->findChild<QComboBox*>(QStringLiteral("ComboBoxPattern"));
    ASSERT_EQ(groups->count(), 4);
    EXPECT_EQ(groups->currentIndex(), 0);
    const fs::path a = Picture("a.png", 8, 8), b = Picture("b.png", 4, 4);
    test::WriteText(host.folder / "notes.txt", "no picture");
    // The text file is passed over without a message. The menu command further down behaves
    // differently and reports the unusable files it is given.
    panel->DropFiles({a, b, host.folder / "notes.txt"});
    EXPECT_EQ(Listed(*panel), (std::vector<std::wstring>{L"a.png", L"b.png"}));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(panel->TextureView().ActiveIndex(), 1);

    // The same name again: told, and the group stays as it was.
    files.open = a;
    panel->PatternAddFileItemClick();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], BrushStr(19) + L"\n\na.png");
    EXPECT_EQ(panel->PatternList().size(), 2u);
    // Checks that the combo box still stands on the first group, by comparing the chosen group
    // with entry 0.
    EXPECT_EQ(panel->Patterns().Groups()[size_t(groups->currentIndex())], panel->Patterns().Groups()[0]);

    // A picture that cannot become a pattern says why, then its name.
    test::WriteText(host.folder / "broken.png", "no picture");
    test::WriteText(host.folder / "c.gif", "GIF89a");
    // Three ways to fail, each with its own text: a .png whose bytes do not decode, a .png that is
    // not on disk, and a .gif, which is turned down with a different message than the damaged
    // picture.
    const std::pair<const char*, std::wstring> unread[] = {{"broken.png", OwnStr(OwnPictureDamaged)},
                                                           {"gone.png", OwnStr(OwnFileUnreadable)},
                                                           {"c.gif", BrushStr(20)}};
    for (const auto& [name, reason] : unread) {
        // Cleared in each round so that the count of one below belongs to this file alone.
        services.messages.clear();
        files.open = host.folder / name;
        panel->PatternAddFileItemClick();
        ASSERT_EQ(services.messages.size(), 1u) << name;
        EXPECT_EQ(services.messages[0], reason + L"\n\n" + PathBytesText(name));
    }
    EXPECT_EQ(panel->PatternList().size(), 2u);
}

TEST_F(PatternPanelTest, MenuItemsFollowTheListAndMoveRenameDeleteWork) {
    auto panel = MakePanel();
    // The items are refreshed when the menu announces that it is about to open. Emitting the
    // signal by hand runs that refresh without showing a menu, and it has to be repeated after the
    // list changes.
    panel->PatternItem->aboutToShow();
    EXPECT_FALSE(panel->PatternDeleteItem->isEnabled());
    EXPECT_FALSE(panel->PatternNameItem->isEnabled());
    EXPECT_FALSE(panel->PatternMoveItem->isEnabled());
    EXPECT_FALSE(panel->PatternAddDocumentItem->isEnabled());
    panel->DropFiles({Picture("a.png", 8, 8)});
    panel->DropFiles({Picture("b.png", 8, 8)});
    panel->PatternItem->aboutToShow();
    EXPECT_TRUE(panel->PatternDeleteItem->isEnabled());

    // Rename: the first pattern is chosen afterwards.
    panel->TextureView().SetActiveIndex(1);
    // Taken before the rename, since afterwards the list holds the new name and index 1 may be
    // another pattern.
    const std::wstring renamed = panel->PatternList()[1].fileName;
    patternDialogs.name = L"c";
    panel->PatternNameItemClick();
    EXPECT_EQ(patternDialogs.asked, std::vector<std::wstring>{renamed});
    EXPECT_EQ(panel->TextureView().ActiveIndex(), 0);
    std::vector<std::wstring> names = Listed(*panel);
    // The answer was "c" without an extension, and the file still ends up as "c.png".
    EXPECT_EQ(std::count(names.begin(), names.end(), L"c.png"), 1);

    // Move to a group holding that name: told, nothing moved.
    const fs::path other = panel->Patterns().TextureFolder(1);
    // The rename left index 0 active, so this is the pattern the move will act on. Its name is
    // read from the list because the test does not rely on the listing order.
    const std::wstring first = panel->PatternList()[0].fileName;
    Picture("x.png", 2, 2);
    fs::copy_file(host.folder / "x.png", other / WidePath(first));
    patternDialogs.group = 1;
    panel->PatternMoveItemClick();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], BrushStr(11));
    EXPECT_EQ(panel->PatternList().size(), 2u);
    // With the blocking file gone the same command goes through: the list drops from two entries
    // to one and the file appears in the other folder.
    fs::remove(other / WidePath(first));
    panel->PatternMoveItemClick();
    EXPECT_EQ(panel->PatternList().size(), 1u);
    EXPECT_TRUE(fs::exists(other / WidePath(first)));

    // Deleting the last pattern leaves nothing chosen and the items off.
    services.answer = DA_OK;
    panel->PatternDeleteItemClick();
    EXPECT_TRUE(panel->PatternList().empty());
    EXPECT_EQ(panel->TextureView().ActiveIndex(), -1);
    panel->PatternItem->aboutToShow();
    EXPECT_FALSE(panel->PatternDeleteItem->isEnabled());
    EXPECT_FALSE(panel->PatternNameItem->isEnabled());
    EXPECT_FALSE(panel->PatternMoveItem->isEnabled());
}

TEST_F(PatternPanelTest, TheRenameDialogOpensWithOkOffForTheUnchangedName) {
    auto panel = MakePanel();
    panel->DropFiles({Picture("brick.png", 4, 4)});
    TFormTextureName dialog(nullptr);
    dialog.Prepare(panel->PatternList()[0]);
    EXPECT_EQ(dialog.EditName->text(), QStringLiteral("brick"));
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
    EXPECT_EQ(dialog.StatusBar->currentMessage(), QString::fromStdWString(TextureNameStr(1)));
    dialog.EditName->setText(QStringLiteral("wall"));
    // QLineEdit::setText does not emit textEdited, so the check is run by hand instead of relying
    // on a signal.
    dialog.UpdateControl();
    EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
    EXPECT_TRUE(dialog.StatusBar->currentMessage().isEmpty());
    // A slash cannot be part of a file name. The dialog turns OK off as it does for the unchanged
    // name, but with text 0 instead of text 1.
    dialog.EditName->setText(QStringLiteral("a/b"));
    dialog.UpdateControl();
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
    EXPECT_EQ(dialog.StatusBar->currentMessage(), QString::fromStdWString(TextureNameStr(0)));
}

TEST_F(PatternPanelTest, AnUnreadablePatternDoesNotBecomeCurrent) {
    auto panel = MakePanel();
    panel->DropFiles({Picture("good.png", 4, 4)});
    ASSERT_TRUE(panel->UpdateCurrentTexture());
    const std::wstring loaded = panel->CurrentPattern().LoadedPath();
    // A file broken behind the panel's back.
    test::WriteText(WidePath(panel->PatternList()[0].path).parent_path() / "bad.png", "broken");
    // Relisting picks the file up from the folder although it does not decode. The failure shows
    // later, when the pattern is loaded.
    panel->ListUpTexture(0);
    const auto bad = std::find_if(panel->PatternList().begin(), panel->PatternList().end(),
                                  [](const CTextureInfo& p) { return p.fileName == L"bad.png"; });
    panel->TextureView().SetActiveIndex(int(bad - panel->PatternList().begin()));
    EXPECT_FALSE(panel->UpdateCurrentTexture());
    // A failed load keeps the last good pattern in place rather than leaving none.
    EXPECT_EQ(panel->CurrentPattern().LoadedPath(), loaded);
}

TEST_F(PatternPanelTest, GroupsPast64AreUsableButNotRemembered) {
    auto panel = MakePanel();
    for (int i = 0; i < 66; ++i) panel->Patterns().CreateTextureFolder(L"g" + std::to_wstring(i), true);
    panel->Patterns().ListUpTextureFolder(false);
    const int last = int(panel->Patterns().Groups().size()) - 1;
    // The 66 new folders alone take up indexes 0 to 65, so the last one lies past 64 however many
    // groups existed before.
    ASSERT_GT(last, 64);
    panel->Patterns().Remember(last, 3, 9);
    // Index 3 was handed over but 0 comes back, so the call was ignored without harm to the list.
    EXPECT_EQ(panel->Patterns().Recall(last).index, 0);
    panel->ComboBoxPatternSelect(last);
    EXPECT_TRUE(panel->PatternList().empty());
}

} // namespace
} // namespace kiln
