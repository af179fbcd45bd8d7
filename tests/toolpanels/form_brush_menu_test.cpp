// The brush panel's Brush, View and group menus and the pointer paths into the property
// dialog, with the dialogs answered by a fake: new, edited, duplicated and deleted brushes,
// groups, stepping through brushes and sizes, and what each leaves in "brush.xml".
#include "app/toolpanels/brush_panel_dialogs.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_resource.h"
#include "core/brush/brush_list_file.h"
#include "dialogs/recording_services.h"
#include "panel_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <fstream>
#include <functional>

namespace kiln {
namespace {

// Answers the panel from preset fields and records what it was asked, so a test can check both the
// flow of calls and their arguments.
class CFakeBrushDialogs : public CBrushPanelDialogs {
public:
    bool EditBrush(const CBrushInfo& brush, bool asNew) override {
        edited.push_back(brush.name);
        editedAsNew.push_back(asNew);
        // Runs while a real dialog would be open, letting a test change shared state in the middle
        // of the panel's call.
        if (whileOpen) whileOpen();
        return brushAnswer;
    }
    TBrushType EditedType() const override { return type; }
    // Fills in only the name and the size. The type is asked for separately through EditedType,
    // and fields such as the group keep what the panel put there.
    void WriteBrush(CBrushInfo* brush) override {
        brush->name = name;
        brush->size = brush->registeredSize = size;
    }
    std::optional<std::wstring> AskName(const std::wstring& preset) override {
        presets.push_back(preset);
        return nameAnswer;
    }
    bool EditSizeList(std::vector<double>* sizes) override {
        // Copied before the answer is looked up, so a cancelled call still shows which list the
        // panel offered.
        givenSizes = *sizes;
        if (!sizesAnswer) return false;
        *sizes = *sizesAnswer;
        return true;
    }

    bool brushAnswer = true;
    std::function<void()> whileOpen;
    TBrushType type = BrushPen;
    std::wstring name = L"Written";
    double size = 30;
    // Empty stands for Cancel. An empty string is a different answer: OK with no text typed.
    std::optional<std::wstring> nameAnswer;
    std::optional<std::vector<double>> sizesAnswer;
    std::vector<std::wstring> edited;
    std::vector<bool> editedAsNew;
    std::vector<std::wstring> presets;
    std::vector<double> givenSizes;
};

// One line of a test's brush list. The defaults give an ungrouped brush of size 10, so a name
// alone is enough where the rest does not matter.
struct TBrushRow {
    std::wstring name;
    int group = -1;
    double size = 10;
};

// The tests write the list file first and make the panel afterwards, because the panel takes its
// brushes from that file when it is created.
class BrushMenuTest : public PanelFixture {
protected:
    void WriteBrushes(const std::vector<TBrushRow>& rows, int active,
                      const std::vector<CBrushListGroup>& groups = {}) {
        std::vector<CBrushInfo> brushes(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            brushes[i].name = rows[i].name;
            brushes[i].group = rows[i].group;
            // Both sizes are set alike, so a brush starts out at its registered size.
            brushes[i].size = brushes[i].registeredSize = rows[i].size;
        }
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(SaveBrush(BrushFile(), brushes, groups, active));
    }
    std::filesystem::path BrushFile() const { return host.folder / "brush.xml"; }
    // As the window system sends one: a click, then the second press as a double click.
    void DoubleClick(const QPoint& at) {
        QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(panel.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void MakePanel() {
        panel = std::make_unique<TFormBrush>(host, pictures, drawing);
        panel->FormCreate();
        panel->SetDialogs(&dialogs);
        // A fixed size and a shown window give the simulated clicks a known area to land in.
        panel->resize(212, 300);
        panel->show();
        panel->SetCurrentBrush();
    }
    // The middle of a list row, in the panel's widget coordinates.
    QPoint Row(int row, int x = 60) const {
        // Rows are counted as shown, group headers included, so a closed group takes up one row.
        // The list's current top is read on each call, and the result follows when the preview is
        // hidden. No scroll offset is added, so the list must be at its start.
        const CMangaBrushListView& view = panel->ListView();
        return {x, panel->MainMenuBrush->height() + view.top + row * view.HL() + view.HL() / 2};
    }
    std::vector<std::wstring> BrushNames() const {
        std::vector<std::wstring> names;
        for (const CBrushInfo& brush : panel->Brushes()) names.push_back(brush.name);
        return names;
    }
    // What "brush.xml" holds: the names and the chosen index.
    std::pair<std::vector<std::wstring>, int> Written() const {
        std::vector<CBrushInfo> brushes;
        std::vector<CBrushListGroup> groups;
        // No list has -5 as its chosen index, so an unreadable file cannot be taken for one that
        // was saved with no brush chosen, which is -1.
        int active = -5;
        if (!OpenBrush(BrushFile(), brushes, groups, &active)) return {{}, -5};
        std::vector<std::wstring> names;
        for (const CBrushInfo& brush : brushes) names.push_back(brush.name);
        return {names, active};
    }
    // The tests compare this address with that of a list entry: the stroke has to draw with the
    // entry itself, and an equal copy would not pass.
    const CBrushInfo* Drawing() const { return AM()->Control()->brushNormal; }

    TFormResource pictures;
    CFakeBrushDialogs dialogs;
    // Declared last and therefore destroyed first, while the dialogs and pictures it was given
    // still exist.
    std::unique_ptr<TFormBrush> panel;
};

using Names = std::vector<std::wstring>;

TEST_F(BrushMenuTest, TheRowTheGearAndThePreviewOpenTheChosenBrushsProperties) {
    WriteBrushes({{L"Pen"}, {L"Pencil"}}, 1);
    MakePanel();
    dialogs.brushAnswer = false;
    // The file says index 1 is chosen, so opening Pen shows that the double click chose row 0
    // first.
    DoubleClick(Row(0));
    EXPECT_EQ(dialogs.edited, Names{L"Pen"});
    EXPECT_EQ(panel->ListView().ActiveIndex(), 0);
    // A single click is enough on the gear, and it chooses its row too: Pen was the chosen brush
    // until now.
    const QPoint gear = Row(1, panel->ListView().GearLeft() + 4);
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, gear);
    // This point lies in the preview, below the menu bar, and opens whichever brush is chosen,
    // here Pencil again.
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, panel->MainMenuBrush->height() + 20));
    EXPECT_EQ(dialogs.edited, (Names{L"Pen", L"Pencil", L"Pencil"}));
    EXPECT_EQ(dialogs.editedAsNew, (std::vector<bool>{false, false, false}));

    // OK writes the dialog into the entry the stroke draws with; the file waits.
    dialogs.brushAnswer = true;
    panel->BrushPropertyItem->trigger();
    EXPECT_EQ(BrushNames(), (Names{L"Pen", L"Written"}));
    EXPECT_EQ(Drawing(), &panel->Brushes()[1]);
    EXPECT_EQ(Written().first, (Names{L"Pen", L"Pencil"}));

    // A click on a row opens nothing; without dialogs a double click opens nothing either.
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, Row(0));
    panel->SetDialogs(nullptr);
    DoubleClick(Row(1));
    // Three cancelled dialogs and one confirmed make four; the clicks after them must add none.
    EXPECT_EQ(dialogs.edited.size(), 4u);
}

TEST_F(BrushMenuTest, CancelInThePropertyDialogRestoresTheCurrentBrush) {
    WriteBrushes({{L"Pen"}, {L"Pencil"}}, 1);
    MakePanel();
    // The dialog's preview draws with a brush of its own while it is open.
    CBrushInfo preview;
    // Puts a local brush in place of the list entry, so the checks below hold only if the panel
    // sets its own pointer back after Cancel.
    dialogs.whileOpen = [&] { AM()->Control()->SetBrushNormal(&preview); };
    dialogs.brushAnswer = false;
    EXPECT_FALSE(panel->PropPopupBrush());
    EXPECT_EQ(Drawing(), &panel->Brushes()[1]);
    CBrushInfo seed;
    // The path for a new brush ends in the same way: nothing is appended and the old choice draws
    // again.
    EXPECT_FALSE(panel->NewBrushDialog(seed));
    EXPECT_EQ(Drawing(), &panel->Brushes()[1]);
    EXPECT_EQ(BrushNames(), (Names{L"Pen", L"Pencil"}));
    EXPECT_EQ(panel->Brushes()[1].name, L"Pencil");
}

TEST_F(BrushMenuTest, ANewBrushIsAppendedChosenAndWritten) {
    WriteBrushes({{L"Pen", 0}, {L"Pencil"}}, 0, {{true, L"Inks"}});
    MakePanel();
    dialogs.type = BrushAir;
    dialogs.name = L"Air";
    // The chosen brush, Pen, sits in group 0, yet the new one is to end up outside the groups, at
    // -1.
    panel->BrushAddItem->trigger();
    ASSERT_EQ(dialogs.edited, Names{L"NONAME"});
    EXPECT_TRUE(dialogs.editedAsNew[0]);
    ASSERT_EQ(BrushNames(), (Names{L"Pen", L"Pencil", L"Air"}));
    const CBrushInfo& added = panel->Brushes()[2];
    EXPECT_EQ(added.type, BrushAir);
    EXPECT_EQ(added.group, -1);
    EXPECT_EQ(added.size, 30);
    EXPECT_EQ(panel->ListView().ActiveIndex(), 2);
    EXPECT_EQ(Drawing(), &added);
    // A new brush is saved at once, with its index as the chosen one, whereas a property edit
    // stays in memory.
    EXPECT_EQ(Written(), std::pair(Names{L"Pen", L"Pencil", L"Air"}, 2));
}

TEST_F(BrushMenuTest, DuplicateNamesACopyInTheSourcesGroupAndWaitsForTheFile) {
    WriteBrushes({{L"Pen", 0, 12}, {L"Pencil"}}, 0, {{true, L"Inks"}});
    MakePanel();
    panel->BrushCopyItem->trigger();
    // The copy becomes the chosen brush, so this second call duplicates the copy. Its name must
    // not grow to a doubled prefix.
    panel->BrushCopyItem->trigger();
    ASSERT_EQ(BrushNames(), (Names{L"Pen", L"Pencil", L"Copy of Pen", L"Copy of Pen"}));
    EXPECT_EQ(panel->Brushes()[3].group, 0);
    EXPECT_EQ(panel->Brushes()[3].size, 12);
    EXPECT_EQ(panel->ListView().ActiveIndex(), 3);
    EXPECT_EQ(Drawing(), &panel->Brushes()[3]);
    // Duplicating alone does not save, so the file still lists the two original brushes.
    EXPECT_EQ(Written().first, (Names{L"Pen", L"Pencil"}));
}

TEST_F(BrushMenuTest, DeleteAsksAndChoosesTheBrushThatTakesThePlace) {
    WriteBrushes({{L"A"}, {L"B"}, {L"C"}, {L"D"}, {L"E"}}, 4);
    MakePanel();
    CRecordingServices services;
    // Cancel comes first, to show that the question is asked with the brush's name and that
    // nothing goes without consent.
    services.answer = DA_Cancel;
    panel->BrushDeleteItem->trigger();
    ASSERT_EQ(services.messages, Names{L"Proceed to delete the brush?\n\nE"});
    EXPECT_EQ(BrushNames().size(), 5u);

    services.answer = DA_OK;
    panel->BrushDeleteItem->trigger();
    EXPECT_EQ(BrushNames(), (Names{L"A", L"B", L"C", L"D"}));
    // Index 4 was the last of five and no longer exists after the deletion, so the choice falls
    // back to 3, brush D.
    EXPECT_EQ(panel->ListView().ActiveIndex(), 3);
    EXPECT_EQ(Drawing(), &panel->Brushes()[3]);
    EXPECT_EQ(Written(), std::pair(Names{L"A", L"B", L"C", L"D"}, 3));
}

TEST_F(BrushMenuTest, DeletingTheOnlyBrushLeavesNoneAndNoFile) {
    // Built by hand because TBrushRow has no fields for a type or a script file.
    std::vector<CBrushInfo> brushes(1);
    brushes[0].name = L"Gone";
    brushes[0].type = BrushProgram;
    brushes[0].scriptFile = L"gone.bs";
    ASSERT_TRUE(SaveBrush(BrushFile(), brushes, {}, 0));
    const std::filesystem::path script = host.folder / "brush_script" / "gone.bs";
    std::filesystem::create_directories(script.parent_path());
    std::ofstream(script) << "function main(x, y, p) end\n";
    MakePanel();
    CRecordingServices services;
    panel->BrushDeleteItemClick();
    EXPECT_TRUE(panel->Brushes().empty());
    EXPECT_EQ(panel->ListView().ActiveIndex(), -1);
    // With no entry left to point at, the stroke goes back to the brush that the control object
    // holds itself.
    EXPECT_EQ(Drawing(), &AM()->Control()->brush);
    // Once the list is empty its file is removed, not saved with no entries.
    EXPECT_FALSE(std::filesystem::exists(BrushFile()));
    // The script no other brush uses goes with it.
    EXPECT_FALSE(std::filesystem::exists(script));
    // Opening the menu recomputes which items are enabled; the three below need a chosen brush.
    panel->BrushItemClick();
    EXPECT_FALSE(panel->BrushDeleteItem->isEnabled());
    EXPECT_FALSE(panel->BrushCopyItem->isEnabled());
    EXPECT_FALSE(panel->BrushPropertyItem->isEnabled());
}

TEST_F(BrushMenuTest, TheGroupMenuMovesAndDeletesGroupsWithTheirBrushes) {
    // Closed groups: header g is row g.
    WriteBrushes({{L"a1", 0}, {L"b1", 1}, {L"a2", 0}, {L"free"}}, 3,
                 {{false, L"A"}, {false, L"B"}, {false, L"Empty"}});
    MakePanel();
    // The order is rename, delete, up, down, and the vectors compared below follow it.
    const auto menuState = [this] {
        return std::vector<bool>{panel->RenameGroupItem->isEnabled(), panel->DeleteGroupItem->isEnabled(),
                                 panel->UpperGroupItem->isEnabled(), panel->LowerGroupItem->isEnabled()};
    };
    QTest::mouseClick(panel.get(), Qt::RightButton, Qt::NoModifier, Row(0));
    EXPECT_TRUE(panel->PopupMenuBrush->isVisible());
    // Group A holds a1 and a2, so it cannot be deleted, and as the first group it can move down
    // but not up.
    EXPECT_EQ(menuState(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(panel->PopupGroup(), 0);
    panel->PopupMenuBrush->hide();

    // Over a brush row nothing is offered.
    QTest::mouseClick(panel.get(), Qt::RightButton, Qt::NoModifier, Row(3));
    // Three closed headers fill rows 0 to 2, so row 3 is the ungrouped brush.
    EXPECT_EQ(menuState(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(panel->PopupGroup(), -1);
    panel->PopupMenuBrush->hide();

    QTest::mouseClick(panel.get(), Qt::RightButton, Qt::NoModifier, Row(1));
    panel->PopupMenuBrush->hide();
    // The menu is already hidden here: the item acts on the group remembered from the right click,
    // B.
    panel->UpperGroupItem->trigger();
    // A reference to the live list, so the checks further down see each later change without
    // fetching it again.
    const std::vector<CBrushListGroup>& groups = panel->ListView().groups;
    EXPECT_EQ(groups[0].name, L"B");
    EXPECT_EQ(groups[1].name, L"A");
    // Brushes refer to groups by index, so swapping two groups must renumber their members: a1
    // goes from 0 to 1 and b1 from 1 to 0. Otherwise the brushes would change groups.
    EXPECT_EQ(panel->Brushes()[0].group, 1);
    EXPECT_EQ(panel->Brushes()[1].group, 0);

    QTest::mouseClick(panel.get(), Qt::RightButton, Qt::NoModifier, Row(2));
    panel->PopupMenuBrush->hide();
    // The group called Empty has no brushes, which is what makes it deletable.
    EXPECT_TRUE(panel->DeleteGroupItem->isEnabled());
    panel->DeleteGroupItem->trigger();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, L"A");

    // Add Group offers "Group" and takes any text, the empty one too; Rename offers the name.
    dialogs.nameAnswer = L"";
    panel->BrushAddGroupItem->trigger();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2].name, L"");
    EXPECT_TRUE(groups[2].expand);
    dialogs.nameAnswer = L"Inks";
    // After the swap the order is B, A and the unnamed group, so row 1 is A.
    QTest::mouseClick(panel.get(), Qt::RightButton, Qt::NoModifier, Row(1));
    panel->PopupMenuBrush->hide();
    panel->RenameGroupItem->trigger();
    EXPECT_EQ(dialogs.presets, (Names{L"Group", L"A"}));
    EXPECT_EQ(groups[1].name, L"Inks");
    // Cancel names nothing.
    dialogs.nameAnswer.reset();
    panel->BrushAddGroupItem->trigger();
    EXPECT_EQ(groups.size(), 3u);
}

TEST_F(BrushMenuTest, NextAndPrevFollowTheShownOrder) {
    // Shown: group A (b, c), then the ungrouped a.
    WriteBrushes({{L"a"}, {L"b", 0}, {L"c", 0}}, 0, {{true, L"A"}});
    MakePanel();
    panel->BrushItemClick();
    // The shown order is b, c, a, which is 1, 2, 0 as list indexes. Brush a has index 0 but is
    // shown last, so it has a previous brush and no next one.
    EXPECT_FALSE(panel->BrushNextItem->isEnabled());
    EXPECT_TRUE(panel->BrushPrevItem->isEnabled());
    // At the end a step changes nothing; it does not wrap round to b.
    panel->OnNextBrush();
    EXPECT_EQ(panel->ListView().ActiveIndex(), 0);
    panel->BrushPrevItem->trigger();
    EXPECT_EQ(panel->ListView().ActiveIndex(), 2);
    EXPECT_EQ(Drawing(), &panel->Brushes()[2]);
    panel->OnPrevBrush();
    // The first step goes from c to b, index 1. The second finds no brush before b and stays
    // there.
    panel->OnPrevBrush();
    EXPECT_EQ(panel->ListView().ActiveIndex(), 1);
    panel->BrushItemClick();
    EXPECT_FALSE(panel->BrushPrevItem->isEnabled());
    EXPECT_TRUE(panel->BrushNextItem->isEnabled());
}

TEST_F(BrushMenuTest, SizeKeysStepTheChosenBrushThroughTheList) {
    WriteBrushes({{L"Pen", -1, 15}}, 0);
    MakePanel();
    // No "brush_size.xml": the default list.
    panel->OnLargeSize();
    // 15 steps up to 20. The two steps down that follow pass 15 again and stop at 12, so 12, 15
    // and 20 are neighbours in the default list.
    EXPECT_EQ(Drawing()->size, 20);
    panel->BrushSmallItem->trigger();
    panel->BrushSmallItem->trigger();
    EXPECT_EQ(Drawing()->size, 12);

    // No answer is set yet, so this call is cancelled and serves only to record the 30 default
    // sizes.
    panel->BrushSizeListItem->trigger();
    EXPECT_EQ(dialogs.givenSizes.size(), 30u);
    // Deliberately out of order: 5 stands second and 20 third, so one step up from 5 gives 20. A
    // sorted list would give 10, so the steps follow the order as entered.
    dialogs.sizesAnswer = std::vector<double>{10, 5, 20};
    panel->BrushSizeListItemClick();
    panel->CurrentBrush()->size = 5;
    panel->BrushLargeItem->trigger();
    EXPECT_EQ(Drawing()->size, 20);
    // Edited down to nothing: the default list again.
    dialogs.sizesAnswer = std::vector<double>{};
    panel->BrushSizeListItemClick();
    // Back to Cancel, so the last call only reports the list now in use.
    dialogs.sizesAnswer.reset();
    panel->BrushSizeListItemClick();
    EXPECT_EQ(dialogs.givenSizes.size(), 30u);
}

TEST_F(BrushMenuTest, AnEmptiedSizeListStepsNowhere) {
    WriteBrushes({{L"Pen", -1, 15}}, 0);
    { std::ofstream(host.folder / "brush_size.xml") << "<Root><Sizes></Sizes></Root>"; }
    MakePanel();
    // A size file that exists but holds no sizes is taken as it is, unlike a missing file or a
    // list emptied in the dialog, which both give the default sizes. With nothing to step to, the
    // brush keeps 15.
    panel->OnLargeSize();
    panel->OnSmallSize();
    EXPECT_EQ(Drawing()->size, 15);
}

TEST_F(BrushMenuTest, MenusOfferOnlyWhatCanRun) {
    WriteBrushes({{L"Pen"}, {L"Pencil"}}, 0);
    MakePanel();
    panel->BrushItemClick();
    for (QAction* item :
         {panel->BrushAddItem, panel->BrushAddBtiampItem, panel->BrushAddScriptItem, panel->BrushAddGroupItem,
          panel->BrushCopyItem, panel->BrushDeleteItem, panel->BrushExportItem, panel->BrushImportItem,
          panel->BrushNextItem, panel->BrushLargeItem, panel->BrushSmallItem, panel->BrushSizeListItem,
          panel->BrushPropertyItem})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    // Pen is the first brush shown, so there is none before it.
    EXPECT_FALSE(panel->BrushPrevItem->isEnabled());
    panel->SetDialogs(nullptr);
    // The enabled states are worked out when the menu opens, so it has to be opened again after
    // the dialogs are taken away.
    panel->BrushItemClick();
    // Scripts and pictures become brushes only through the property dialog.
    for (QAction* item : {panel->BrushAddItem, panel->BrushAddBtiampItem, panel->BrushAddScriptItem,
                          panel->BrushAddGroupItem, panel->BrushSizeListItem, panel->BrushPropertyItem})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();

    // The pattern list shows the pattern menus in place of the brush menus.
    panel->ChangeMode(1);
    EXPECT_FALSE(panel->BrushItem->menuAction()->isVisible());
    EXPECT_TRUE(panel->PatternItem->menuAction()->isVisible());
    panel->ChangeMode(0);
    EXPECT_TRUE(panel->BrushItem->menuAction()->isVisible());
    EXPECT_FALSE(panel->ViewPatternItem->menuAction()->isVisible());
}

TEST_F(BrushMenuTest, HidingThePreviewMovesTheListUp) {
    WriteBrushes({{L"Pen"}, {L"Pencil"}}, 0);
    MakePanel();
    // The check mark is likewise brought up to date on opening the View menu.
    panel->ViewBrushItemClick();
    EXPECT_TRUE(panel->ViewBrushPreviewItem->isChecked());
    panel->ViewBrushPreviewItem->trigger();
    EXPECT_EQ(panel->ListView().top, 0);
    // The first row is now where the preview was: a click there chooses it, opening nothing.
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, Row(1));
    // Row 1 was clicked first because brush 0 was already chosen; without that step this click
    // could do nothing and the test would still pass.
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, Row(0, 20));
    EXPECT_EQ(panel->ListView().ActiveIndex(), 0);
    EXPECT_TRUE(dialogs.edited.empty());
    panel->ViewBrushItemClick();
    EXPECT_FALSE(panel->ViewBrushPreviewItem->isChecked());
    panel->ViewBrushPreviewItem->trigger();
    // Showing the preview again has to give back the full header height, so that the rows start
    // below it.
    EXPECT_EQ(panel->ListView().top, TFormBrush::kBrushHeaderHeight);
}

} // namespace
} // namespace kiln
