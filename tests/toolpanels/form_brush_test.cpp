/*
 * Checks the brush list panel: loading brush.xml, choosing an entry, saving, scrolling and taking
 * in dropped files. The drawing state holds pointers into the panel's own vector of brushes, so
 * the tests compare addresses and look at what happens when that vector grows, is emptied or goes
 * away. Most tests write a brush.xml first and create the panel afterwards, because the list is
 * loaded on creation. Results are read back from the drawing state, from the scroll bar or from
 * the files in the host folder.
 */
#include "app/i18n/message_tables.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_resource.h"
#include "base/test_files.h"
#include "core/base/config_file.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/wqb_file.h"
#include "core/view/manga_view.h"
#include "dialogs/recording_services.h"
#include "panel_fixture.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <fstream>
#include <sstream>
#include <tuple>

namespace kiln {
namespace {

class BrushPanelTest : public PanelFixture {
protected:
    // A brush.xml of brushes named and sized as given, choosing `active`.
    void WriteBrushes(std::vector<std::pair<std::wstring, double>> entries, int active) {
        // Fields other than the name and the two sizes keep their defaults.
        std::vector<CBrushInfo> brushes(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            brushes[i].name = entries[i].first;
            // Both sizes get the same value, so a brush starts out unchanged from its registered
            // size.
            brushes[i].size = brushes[i].registeredSize = entries[i].second;
        }
        // ASSERT leaves just this helper when it fails; the calling test carries on.
        ASSERT_TRUE(SaveBrush(BrushFile(), brushes, {}, active));
    }
    std::filesystem::path BrushFile() const { return host.folder / "brush.xml"; }
    // WriteBrushes has to run before this, since a brush.xml written later would not reach the
    // list.
    std::unique_ptr<TFormBrush> MakePanel() {
        auto panel = std::make_unique<TFormBrush>(host, pictures, drawing);
        panel->FormCreate();
        return panel;
    }

    TFormResource pictures;
};

TEST_F(BrushPanelTest, TheChosenEntryIsTheBrushTheNextStrokeDrawsWith) {
    WriteBrushes({{L"Thin", 4}, {L"Mid", 12}, {L"Thick", 40}}, 7);
    auto panel = MakePanel();
    ASSERT_EQ(panel->Brushes().size(), 3u);
    // An index past the list is clamped to its last brush.
    EXPECT_EQ(panel->ListView().ActiveIndex(), 2);
    panel->SetCurrentBrush();
    CMangaControl& control = *AM()->Control();
    // An address comparison, not one of values: the drawing state refers to the panel's entry
    // itself. That is why the size set below reaches the stroke without another SetCurrentBrush.
    EXPECT_EQ(control.brushNormal, &panel->Brushes()[2]);
    EXPECT_EQ(control.stroke.Info(), &panel->Brushes()[2]);
    // A size set on the entry is the stroke's.
    panel->CurrentBrush()->size = 25;
    EXPECT_EQ(control.stroke.Info()->size, 25);
    // The list goes with the panel; the drawing state keeps no pointer into it.
    panel.reset();
    EXPECT_EQ(control.brushNormal, &control.brush);
    EXPECT_EQ(control.stroke.Info(), &control.brush);
}

TEST_F(BrushPanelTest, AnEmptyListDrawsWithTheBuiltInBrushAndDeletesTheFile) {
    WriteBrushes({{L"Only", 4}}, 0);
    auto panel = MakePanel();
    panel->Brushes().clear();
    // Clearing the vector directly tells nobody, so the choice is set to none by hand.
    // SetCurrentBrush then has to follow, or the drawing state would go on pointing at a brush
    // that no longer exists.
    panel->ListView().SetActiveIndex(-1);
    panel->SetCurrentBrush();
    CMangaControl& control = *AM()->Control();
    EXPECT_EQ(control.brushNormal, &control.brush);
    // Saving an empty list removes brush.xml instead of writing a file without brushes.
    panel->SaveBrushFile();
    EXPECT_FALSE(std::filesystem::exists(BrushFile()));
}

TEST_F(BrushPanelTest, AnUnreadableBrushFileIsKeptBeforeTheExitWrite) {
    { std::ofstream(BrushFile()) << "<Root><Brushes><Brush damaged"; }
    // The stream above is a temporary inside its own block, so its text is flushed and the file
    // closed before the panel reads it.
    auto panel = MakePanel();
    // The built-in set stands in for the brushes the file could not give.
    EXPECT_EQ(panel->Brushes().size(), 19u);
    panel->SaveBrushFile();
    std::filesystem::path kept = BrushFile();
    // On a path, += appends to the name without a separator, which gives "brush.xml.bak" in the
    // same folder.
    kept += ".bak";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept);
    std::stringstream text;
    text << in.rdbuf();
    // The copy has to match the damaged text exactly, so that nothing of the user's file is lost
    // when the save replaces it.
    EXPECT_EQ(text.str(), "<Root><Brushes><Brush damaged");
}

TEST_F(BrushPanelTest, TheListFollowsTheToolAndKeepsItsScroll) {
    std::vector<std::pair<std::wstring, double>> many;
    for (int i = 0; i < 60; ++i) many.push_back({L"B" + std::to_wstring(i), 5.0 + i});
    WriteBrushes(many, 0);
    auto panel = MakePanel();
    panel->resize(212, 220);
    auto* bar = panel->findChild<QScrollBar*>(QStringLiteral("ScrollBarY"));
    ASSERT_NE(bar, nullptr);
    // A scroll bar clamps its value to its maximum. Without this range the 40 set next could be
    // cut down and the final check would compare the wrong number.
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(40);
    MangaTool()->SetBrushStamp();
    panel->ChangeMode();
    EXPECT_EQ(panel->Mode(), 1);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Pattern"));
    // Filling, moving and view moving do not decide between the two lists, so the panel stays in
    // the mode it was in, here 1.
    for (void (CMangaTool::*set)() :
         {&CMangaTool::SetFillRect, &CMangaTool::SetMove, &CMangaTool::SetViewMove}) {
        (MangaTool()->*set)();
        panel->ChangeMode();
        EXPECT_EQ(panel->Mode(), 1);
    }
    MangaTool()->SetSelectPen();
    AM()->System()->selectPenActive = true;
    panel->ChangeMode();
    EXPECT_EQ(panel->Mode(), 0);
    // The same bar served the panel while it was in pattern mode, and the brush list still comes
    // back at its old position.
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Brush"));
}

TEST_F(BrushPanelTest, DraggingABrushPastTheListScrollsIt) {
    std::vector<std::pair<std::wstring, double>> many;
    for (int i = 0; i < 60; ++i) many.push_back({L"B" + std::to_wstring(i), 5.0 + i});
    WriteBrushes(many, 0);
    auto panel = MakePanel();
    panel->resize(212, 220);
    panel->show();
    auto* bar = panel->findChild<QScrollBar*>(QStringLiteral("ScrollBarY"));
    const int row = panel->ListView().HL();
    // Starting five rows down leaves room to scroll both ways: the value goes from 5 rows to 6,
    // then to 4.
    bar->setValue(5 * row);
    // Not while nothing is pressed.
    panel->AutoScroll(panel->height() + 5);
    EXPECT_EQ(bar->value(), 5 * row);
    // AutoScroll acts while a row is held down, so the press has to land on the list, 30 pixels
    // below the header.
    QTest::mousePress(panel.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(60, TFormBrush::kBrushHeaderHeight + 30));
    ASSERT_TRUE(panel->ListView().Pressing());
    panel->AutoScroll(panel->height() + 5);
    EXPECT_EQ(bar->value(), 6 * row);
    // 10 lies above the list, within the header, and each call moves up by one row: 6 to 5 to 4.
    panel->AutoScroll(10);
    panel->AutoScroll(10);
    EXPECT_EQ(bar->value(), 4 * row);
    // A position inside the list does not scroll, even with the button held.
    panel->AutoScroll(TFormBrush::kBrushHeaderHeight + 50);
    EXPECT_EQ(bar->value(), 4 * row);
    QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(60, TFormBrush::kBrushHeaderHeight + 30));
}

TEST_F(BrushPanelTest, WindowKeysAreWrittenInTheirOrder) {
    auto panel = MakePanel();
    panel->SaveConfig();
    const std::filesystem::path path = host.folder / "config.xml";
    // SaveConfig puts the values into the host's configuration in memory; this writes them out so
    // that their order can be read from the text.
    ASSERT_TRUE(host.config.config.Save(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    size_t last = 0;
    for (const char* key :
         {"Left", "Top", "Width", "Height", "Visible", "PatternViewMode", "BrushPreview", "PatternPreview"}) {
        // Each search starts at the previous key, so a key written too early is not found and
        // fails the test. The space after the name makes the match end at the full element name.
        const size_t at = xml.find(std::string("<") + key + " ", last);
        ASSERT_NE(at, std::string::npos) << key;
        last = at;
    }
}

// The wheel over the list scrolls it; over the preview strip above it, it turns the document.
TEST_F(BrushPanelTest, TheWheelScrollsTheListAndOverThePreviewTurnsTheDocument) {
    std::vector<std::pair<std::wstring, double>> many;
    for (int i = 0; i < 40; ++i) many.emplace_back(L"Pen " + std::to_wstring(i), 4);
    WriteBrushes(many, 0);
    auto panel = MakePanel();
    OpenDocument();
    // Covers zoom and both scroll positions, so the test accepts whichever of them the wheel
    // changes.
    const auto state = [this] {
        return std::tuple(document->View().Zoom(), document->ScrollBarX()->value(),
                          document->ScrollBarY()->value());
    };
    // A delta of -120 is one notch of an ordinary wheel, turned towards the user. sendEvent
    // delivers it at once, so the result can be checked right after the call.
    const auto wheelAt = [&](QPointF at) {
        QWheelEvent wheel(at, panel->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(panel.get(), &wheel);
    };
    const auto before = state();
    QScrollBar* bar = panel->findChild<QScrollBar*>(QStringLiteral("ScrollBarY"));
    // Confirms that 40 brushes overflow the list; otherwise the wheel would have nothing to
    // scroll.
    ASSERT_TRUE(bar->isEnabled());
    wheelAt(QPointF(50, panel->height() - 50));
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(state(), before);
    const int scrolled = bar->value();
    wheelAt(QPointF(50, panel->MainMenuBrush->height() + 20));
    EXPECT_NE(state(), before);
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(BrushPanelTest, ADroppedSingleBrushFileJoinsTheListWhateverItsPathsLength) {
    WriteBrushes({{L"Thin", 4}}, 0);
    auto panel = MakePanel();
    // Makes the stroke point into the list while it has one entry. Adding a second may move the
    // vector's storage, so the drop has to renew that pointer.
    panel->SetCurrentBrush();
    // A folder path far past the 260 characters of old file APIs.
    std::filesystem::path folder = host.folder;
    // Six nested folders with names of 60 letters add 366 characters with their separators, enough
    // on their own for the check below.
    for (int i = 0; i < 6; ++i) folder /= std::string(60, char('a' + i));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Inked.wqb";
    ASSERT_GT(file.string().size(), 300u);
    CBrushInfo exported;
    exported.name = L"Inked";
    exported.size = exported.registeredSize = 17;
    // A group number belongs to the list it was saved from. The brush arrives with -1 instead, as
    // checked below.
    exported.group = 3;
    ASSERT_TRUE(SaveWQB(file, &exported, panel->BitmapBrushFolder().wstring()));

    // Only the first dropped file is taken.
    panel->DropFiles({file, file});

    ASSERT_EQ(panel->Brushes().size(), 2u);
    EXPECT_EQ(panel->Brushes()[1].name, L"Inked");
    EXPECT_EQ(panel->Brushes()[1].group, -1);
    EXPECT_EQ(panel->ListView().ActiveIndex(), 1);
    // The stroke follows the entry even though the list grew.
    EXPECT_EQ(AM()->Control()->stroke.Info(), &panel->Brushes()[1]);
    // SaveBrushFile is not called in this test: the drop itself has already written the longer
    // list and the new choice to brush.xml.
    std::vector<CBrushInfo> written;
    std::vector<CBrushListGroup> groups;
    int active = 0;
    ASSERT_TRUE(OpenBrush(BrushFile(), written, groups, &active));
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(active, 1);

    // A file that cannot be opened, or holds no brush, adds nothing and says why.
    CRecordingServices services;
    test::WriteText(folder / "Notes.wqb", "not a brush");
    // The first file is never created and the second holds plain text; both give the same reason,
    // followed by the full path.
    for (const char* name : {"Missing.wqb", "Notes.wqb"}) {
        services.messages.clear();
        panel->DropFiles({folder / name});
        EXPECT_EQ(panel->Brushes().size(), 2u) << name;
        ASSERT_EQ(services.messages.size(), 1u) << name;
        EXPECT_NE(services.messages[0].find(BrushStr(20)), std::wstring::npos);
        EXPECT_NE(services.messages[0].find((folder / name).wstring()), std::wstring::npos);
    }
}

} // namespace
} // namespace kiln
