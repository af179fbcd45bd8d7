/*
 * Runs the palette panel with real mouse events and button clicks and checks the swatches in its
 * book, the two drawing colours and the files it leaves behind. The fixture can write a palette
 * file before the panel is created, so that the panel loads it, and replaces the property dialog
 * with a prepared answer, so that nothing waits for a user. Swatches are addressed by index and
 * turned into panel points. The colour display test compares the panel with what the page's own
 * colour transform makes of the same grey.
 */
#include "app/toolpanels/form_palette.h"
#include "app/toolpanels/form_palette_prop.h"
#include "core/control/main_config.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "panel_fixture.h"
#include "view/test_profiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kiln {
namespace {

class PalettePanelTest : public PanelFixture {
protected:
    // Swatches given here are saved as the file of slot 0 before the panel is created, because
    // FormCreate reads it. With none given no file is written and the slot starts empty.
    void Make(const std::vector<CMangaPalette>& first = {}) {
        if (!first.empty()) {
            std::filesystem::create_directories(host.folder / "palette");
            ASSERT_TRUE(SavePalette(host.folder / "palette" / "--.xml", first));
        }
        panel = std::make_unique<TFormPalette>(host, drawing);
        panel->FormCreate();
        panel->resize(205, 74);
        panel->show();
        // Lets the show and resize events take effect before any swatch position is asked for.
        QCoreApplication::processEvents();
    }
    // The dialog's answer: OK with these texts, or Cancel when none are given.
    void Answer(std::optional<std::array<QString, 4>> texts) {
        // Takes texts by value, since the runner is called long after Answer has returned. The
        // name is noted before it is overwritten, so tests can see what the dialog offered.
        // Returning false stands for Cancel.
        panel->SetDialogRunner([this, texts](TFormPaletteProp& dialog) {
            ++dialogs;
            shownName = dialog.EditName->text();
            if (!texts) return false;
            dialog.EditName->setText((*texts)[0]);
            dialog.EditR->setText((*texts)[1]);
            dialog.EditG->setText((*texts)[2]);
            dialog.EditB->setText((*texts)[3]);
            return true;
        });
    }
    QPoint At(int index) const { return panel->SwatchCentre(index); }
    // A press, one move and a release; the two indices are turned into points as the swatches lie
    // at that moment.
    void Drag(Qt::MouseButton button, int from, int to) {
        QTest::mousePress(panel.get(), button, Qt::NoModifier, At(from));
        QTest::mouseMove(panel.get(), At(to));
        QTest::mouseRelease(panel.get(), button, Qt::NoModifier, At(to));
    }
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (const CMangaPalette& swatch : panel->Book().Palette(panel->Slot())) names.push_back(swatch.name);
        return names;
    }
    CMangaControl& Control() { return *AM()->Control(); }

    // The numbers are alpha, red, green, blue from the top byte down.
    const std::vector<CMangaPalette> three{
        {Bpp32(0xFFFF0000), L"red"}, {Bpp32(0xFF00FF00), L"green"}, {Bpp32(0xFF0000FF), L"blue"}};
    std::unique_ptr<TFormPalette> panel;
    int dialogs = 0;
    QString shownName;
};

TEST_F(PalettePanelTest, AddingTakesTheTypedChannelsOverTheForegroundColour) {
    Make();
    Control().SetColor(Bpp32(0xFF102030));
    // The channels are converted in the order red, green, blue and stop at the first bad text, so
    // the valid 99 is never reached and blue keeps 0x30. 300 - 256 = 44, which is 0x2C.
    Answer(std::array<QString, 4>{"mine", "300", "abc", "99"});
    panel->AddButton()->click();
    EXPECT_EQ(shownName, QStringLiteral("NONAME"));
    ASSERT_EQ(panel->Book().Palette(0).size(), 1u);
    const CMangaPalette& added = panel->Book().Palette(0)[0];
    EXPECT_EQ(added.name, L"mine");
    // Red 300 wraps to 44; green is no number, so green and blue stay the foreground's.
    EXPECT_EQ(added.color, Bpp32(0xFF2C2030));
    // A new swatch also becomes the foreground colour and the selected one.
    EXPECT_EQ(Control().Color(), added.color);
    EXPECT_EQ(panel->View().ActiveIndex(), 0);
    EXPECT_EQ(panel->LabelName()->text(), QStringLiteral("mine"));
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());

    // Cancel must leave the book as it was, with the one swatch added above.
    Answer(std::nullopt);
    panel->AddButton()->click();
    EXPECT_EQ(panel->Book().Palette(0).size(), 1u);
}

TEST_F(PalettePanelTest, PressesPickForegroundAndBackground) {
    Make(three);
    // A left press picks the foreground colour.
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, At(1));
    EXPECT_EQ(Control().Color(), Bpp32(0xFF00FF00));
    EXPECT_EQ(panel->View().ActiveIndex(), 1);
    // A right click sets only the background colour.
    QTest::mouseClick(panel.get(), Qt::RightButton, Qt::NoModifier, At(2));
    EXPECT_EQ(Control().ColorBG(), Bpp32(0xFF0000FF));
    EXPECT_EQ(Control().Color(), Bpp32(0xFF00FF00));
    // The selection belongs to the foreground colour, so a right click does not move it.
    EXPECT_EQ(panel->View().ActiveIndex(), 1);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"red", L"green", L"blue"}));
}

TEST_F(PalettePanelTest, DraggingReordersUnlessLocked) {
    Make(three);
    // A right drag onto another swatch moves it there and makes it the foreground colour.
    Drag(Qt::RightButton, 0, 2);
    // The swatch is taken out and put in at the new place, and the others move up; a swap would
    // have given blue, green, red.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"green", L"blue", L"red"}));
    EXPECT_EQ(Control().Color(), Bpp32(0xFFFF0000));
    EXPECT_EQ(panel->View().ActiveIndex(), 2);

    panel->SetLocked(true);
    // A grey found in no swatch, so that taking the colour leaves nothing selected. With -1 and
    // grey as the start, any pick made by the locked drag would show.
    Control().SetColor(Bpp32(0xFF808080));
    panel->TakeColour(true);
    ASSERT_EQ(panel->View().ActiveIndex(), -1);
    // When locked, a right drag does nothing at all: no new order, no selection and no foreground
    // colour.
    Drag(Qt::RightButton, 0, 1);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"green", L"blue", L"red"}));
    EXPECT_EQ(panel->View().ActiveIndex(), -1);
    EXPECT_EQ(Control().Color(), Bpp32(0xFF808080));
    // A left press still picks; its drag moves nothing and its release selects nothing more.
    Drag(Qt::LeftButton, 2, 0);
    EXPECT_EQ(Control().Color(), Bpp32(0xFFFF0000));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"green", L"blue", L"red"}));
}

TEST_F(PalettePanelTest, DoubleClickEditsTheSwatchAndItsPressPicksNothing) {
    Make(three);
    Answer(std::array<QString, 4>{"lime", "1", "x", "3"});
    QTest::mouseMove(panel.get(), At(1));
    // Grey again, so that a pick by the double click would be seen as green.
    Control().SetColor(Bpp32(0xFF808080));
    QTest::mouseDClick(panel.get(), Qt::LeftButton, Qt::NoModifier, At(1));
    EXPECT_EQ(dialogs, 1);
    // The dialog opens with the swatch's present name, where adding offers NONAME.
    EXPECT_EQ(shownName, QStringLiteral("green"));
    EXPECT_EQ(Control().Color(), Bpp32(0xFF808080));
    // Red was converted before the bad green text stopped it; blue stays.
    EXPECT_EQ(panel->Book().Palette(0)[1].color, Bpp32(0xFF01FF00));
    EXPECT_EQ(panel->Book().Palette(0)[1].name, L"lime");
    // The press after it picks again.
    QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, At(2));
    EXPECT_EQ(Control().Color(), Bpp32(0xFF0000FF));
}

TEST_F(PalettePanelTest, HoveredNameIsTheCaptionUntilThePointerLeaves) {
    Make(three);
    QTest::mouseMove(panel.get(), At(2));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("blue"));
    // Sent by hand, as the test has no real pointer that could leave the panel.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel.get(), &leave);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Palette"));
}

TEST_F(PalettePanelTest, DeletingTheLastSwatchRemovesItsFileAtExit) {
    Make(three);
    // Index 0 each time, because the remaining swatches move up after a deletion. The click
    // selects the swatch first, and the button must be enabled by then.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(panel.get(), Qt::LeftButton, Qt::NoModifier, At(0));
        ASSERT_TRUE(panel->DeleteButton()->isEnabled());
        panel->DeleteButton()->click();
    }
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_TRUE(panel->Book().Palette(0).empty());
    // The file written by Make is still there until now; saving an empty slot deletes it instead
    // of writing an empty one.
    panel->SaveConfig();
    EXPECT_FALSE(std::filesystem::exists(host.folder / "palette" / "--.xml"));
}

TEST_F(PalettePanelTest, LabelsNameTheComboButNotTheFiles) {
    Make();
    host.Config().PaletteLabel[2] = L"Skin";
    // An empty label falls back to the slot's own name, here C.
    host.Config().PaletteLabel[3] = L"";
    panel->UpdateCombo();
    EXPECT_EQ(panel->ComboBox()->itemText(2), QStringLiteral("Skin"));
    EXPECT_EQ(panel->ComboBox()->itemText(3), QStringLiteral("C"));
    panel->ComboBoxSelect(2);
    Answer(std::array<QString, 4>{"a", "1", "2", "3"});
    panel->AddButton()->click();
    panel->SetLocked(true);
    panel->SaveConfig();
    // Slot 2 is labelled Skin but its own name is B, and files go by that name, so changing a
    // label does not lose the palette.
    EXPECT_TRUE(std::filesystem::exists(host.folder / "palette" / "B.xml"));
    EXPECT_FALSE(std::filesystem::exists(host.folder / "palette" / "Skin.xml"));
    // The lock comes back with the window.
    panel = std::make_unique<TFormPalette>(host, drawing);
    // The second panel reads everything from the host's settings and folder, which outlive the
    // first.
    panel->FormCreate();
    EXPECT_TRUE(panel->Locked());
    EXPECT_EQ(panel->Book().Palette(2).size(), 1u);
}

TEST_F(PalettePanelTest, CurrentColourBoxIsTheForegroundFramedInBlack) {
    Make();
    Control().SetColor(Bpp32(0xFF3366CC));
    panel->UpdateView();
    const CImage32& box = panel->CurrentColourBox();
    // The pixels at 17 are the last column, so a box of another size must end the test before they
    // are read.
    ASSERT_EQ(box.width, 18);
    EXPECT_EQ(box.PixelGet(0, 0), Bpp32(0xFF000000));
    EXPECT_EQ(box.PixelGet(17, 9), Bpp32(0xFF000000));
    EXPECT_EQ(box.PixelGet(9, 9), Bpp32(0xFF3366CC));
}

TEST_F(PalettePanelTest, SwatchesShowThroughTheActivePagesDisplayTransformOnly) {
    const TBpp32 grey = Bpp32(0xFF808080);
    Make({{grey, L"grey"}});
    Control().SetColor(grey);
    OpenDocument();
    // The transform belongs to the page, so it needs a document; both profiles have to open before
    // it is enabled and refreshed.
    CMangaEngineCMS& cms = *document->PageRef().cmsPart;
    const std::vector<uint8_t> srgb = test::ProfileBytes(cmsCreate_sRGBProfile());
    const std::vector<uint8_t> display = test::LinearDisplay();
    ASSERT_TRUE(cms.OpenProfileRGB(srgb.data(), srgb.size()));
    ASSERT_TRUE(cms.OpenProfileDisp(display.data(), display.size()));
    cms.SetEnabled(true);
    cms.RefreshTransform();
    // One pixel sent through the page's own transform gives the expected colour, so no converted
    // value has to be written into the test.
    CImage32 expected(1, 1);
    expected.Fill(grey);
    cms.TransformAuto(&expected);
    // If the transform left this grey unchanged, the comparisons below would pass even for a panel
    // that never applied it.
    ASSERT_NE(expected.PixelGetNC(0, 0), grey);
    // Swatch centres are panel points, but the surface begins below the panel's top part, so that
    // height is taken off.
    const QPoint swatch = At(0) - QPoint(0, TFormPalette::kPanelHeight);
    panel->UpdateView();
    EXPECT_EQ(panel->CurrentColourBox().PixelGet(9, 9), expected.PixelGetNC(0, 0));
    EXPECT_EQ(panel->View().Surface().PixelGet(swatch.x(), swatch.y()), expected.PixelGetNC(0, 0));
    // Without a document the colours are shown as they are.
    host.active = nullptr;
    // The page still exists with its transform enabled; only the host's active document is gone,
    // and that alone must bring back the plain grey.
    panel->UpdateView();
    EXPECT_EQ(panel->CurrentColourBox().PixelGet(9, 9), grey);
    EXPECT_EQ(panel->View().Surface().PixelGet(swatch.x(), swatch.y()), grey);
}

} // namespace
} // namespace kiln
