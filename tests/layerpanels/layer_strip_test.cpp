// The layer panel's strip offscreen on a real document window: the controls follow the active
// layer, the slider writes on release, the boxes and the blend list act with one record each,
// and keys on the controls reach the document.
#include "app/layerpanels/layer_strip.h"
#include "base/test_files.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_save.h"
#include "core/panelviews/layer_row_text.h"

#include "layerpanels/layer_panel_fixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWheelEvent>

namespace kiln {
namespace {

class LayerStripTest : public LayerPanelFixture {
protected:
    // The base fixture and the members are already constructed here, so the strip is in the panel
    // when the panel is shown.
    LayerStripTest() {
        panel.resize(234, 73);
        panel.show();
    }
    // The click lands near the left edge, where the check mark is, so it does not depend on how
    // far the label's text reaches.
    void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8)); }

    // The panel is declared before the strip because the strip is built with a pointer to it.
    QWidget panel;
    CLayerStrip strip{&panel, host, *AM()->Control(), &host.panels};
};

// The slider's width of 100 pixels is what the opacity drags in the later tests count on: one
// pixel stands for 2.55 of 255.
TEST_F(LayerStripTest, ControlsSitWhereTheStripLaysThemOut) {
    EXPECT_EQ(strip.ComboBoxBlend->geometry().topLeft(), QPoint(68, 6));
    EXPECT_EQ(strip.ComboBoxBlend->width(), 100);
    EXPECT_EQ(strip.PaintBoxAlpha->geometry(), QRect(68, 28, 100, 17));
    EXPECT_EQ(strip.CheckBoxLock->geometry(), QRect(160, 51, 48, 17));
    EXPECT_EQ(strip.LabelAlphaValue->text(), "100%");
    // Click focus keeps the list out of the Tab order.
    EXPECT_EQ(strip.ComboBoxBlend->focusPolicy(), Qt::ClickFocus);
}

TEST_F(LayerStripTest, WithoutADocumentEverythingIsOffAndTheSliderIgnoresThePress) {
    strip.UpdateControl();
    EXPECT_FALSE(strip.ComboBoxBlend->isEnabled());
    EXPECT_EQ(strip.ComboBoxBlend->count(), 0);
    EXPECT_TRUE(strip.LabelAlphaValue->isHidden());
    // Without a document the label is hidden, but UpdateControl still sets its text to the bare
    // 255, with no percent sign.
    EXPECT_EQ(strip.LabelAlphaValue->text(), "255");
    for (QCheckBox* box : {strip.CheckBoxProtect, strip.CheckBoxClipping, strip.CheckBoxLock}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
    // A press without a document must not start a drag. The release is sent as well so that the
    // test leaves no button down.
    QTest::mousePress(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    EXPECT_FALSE(strip.Slider().Dragging());
    QTest::mouseRelease(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
}

TEST_F(LayerStripTest, TheControlsFollowTheActiveLayer) {
    OpenDocument();
    CMangaLayer* grey = Add(Layer8bpp);
    // Pass-through has no row in the 19-row list of a plain layer, so the box shows no choice,
    // index -1.
    grey->prop.mode = ModeThrough;
    grey->prop.alpha = 128;
    grey->prop.locked = true;
    strip.UpdateControl();
    EXPECT_EQ(strip.ComboBoxBlend->count(), 19);
    EXPECT_EQ(strip.ComboBoxBlend->currentIndex(), -1);
    EXPECT_EQ(strip.LabelAlphaValue->text(), "50%");
    EXPECT_TRUE(strip.CheckBoxLock->isChecked());
    // An 8bpp layer can be clipped but not alpha-protected; the 32bpp layer further down can be
    // protected.
    EXPECT_FALSE(strip.CheckBoxProtect->isEnabled());
    EXPECT_TRUE(strip.CheckBoxClipping->isEnabled());

    CMangaLayer* folder = Add(LayerFolder);
    folder->prop.mode = ModeDiv;
    strip.UpdateControl();
    // The folder's extra row is pass-through, 20 rows against 19.
    EXPECT_EQ(strip.ComboBoxBlend->count(), 20);
    EXPECT_EQ(strip.ComboBoxBlend->currentText(), "Divide");

    Add(Layer32bpp)->prop.protectAlpha = true;
    strip.UpdateControl();
    EXPECT_TRUE(strip.CheckBoxProtect->isEnabled());
    EXPECT_TRUE(strip.CheckBoxProtect->isChecked());
    EXPECT_TRUE(strip.ComboBoxBlend->isEnabled());
    // Once layer 0 is selected besides the active 32bpp layer, the blend list is switched off.
    Page().layers.set_selected(0, true);
    strip.UpdateControl();
    EXPECT_FALSE(strip.ComboBoxBlend->isEnabled());
}

// The watch timer refreshes the panel between messages, also while the list is open.
TEST_F(LayerStripTest, ARefreshLeavesTheOpenBlendListWhereThePointerIs) {
    OpenDocument();
    strip.UpdateControl();
    QComboBox& box = *strip.ComboBoxBlend;
    box.showPopup();
    ASSERT_TRUE(box.view()->isVisible());
    // The artist's pointer rests on Add/Emission.
    box.view()->setCurrentIndex(box.model()->index(2, 0));
    strip.UpdateControl();
    EXPECT_TRUE(box.view()->isVisible());
    // Row 2 is only highlighted in the open view and not yet chosen. A refresh that set the box
    // from the layer's mode could pull the highlight away from under the pointer.
    EXPECT_EQ(box.view()->currentIndex().row(), 2);
    box.hidePopup();
}

TEST_F(LayerStripTest, PickingTheSameModeAgainStillRecordsIt) {
    OpenDocument();
    strip.UpdateControl();
    Page().edited = false;
    const uint64_t before = History().m_revision;
    // The signal is emitted directly: activated also fires when the current row is picked again,
    // whereas currentIndexChanged stays silent then.
    emit strip.ComboBoxBlend->activated(0);
    EXPECT_EQ(History().m_revision, before + 1);
    EXPECT_EQ(NewestLabel(), "Layer Property (Blend)");
    emit strip.ComboBoxBlend->activated(1);
    EXPECT_EQ(Page().ActiveLayer()->prop.mode, ModeMul);
}

// 100 pixels for 0..255: the pixel before the end is 252.45, shown as 98%; the value of
// the last move, truncated, is what the release writes.
TEST_F(LayerStripTest, AnOpacityDragLeavesTheLayerUntilTheReleaseWhichMovesNothing) {
    OpenDocument();
    strip.UpdateControl();
    QTest::mousePress(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    // The value follows the pointer's position and not the distance moved: pixel 99 of 100 gives
    // 252 of 255, which the label shows as 99%.
    QTest::mouseMove(strip.PaintBoxAlpha, QPoint(99, 8));
    EXPECT_EQ(strip.LabelAlphaValue->text(), "99%");
    EXPECT_EQ(Page().ActiveLayer()->prop.alpha, 255);
    const uint64_t before = History().m_revision;
    // The release lands elsewhere: the value of the last move is written.
    QTest::mouseRelease(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
    // Pixel 2 would have given about 5. The stored 252 is that of the last move, written once with
    // a single "Opacity" record.
    EXPECT_EQ(Page().ActiveLayer()->prop.alpha, 252);
    EXPECT_EQ(History().m_revision, before + 1);
    EXPECT_EQ(NewestLabel(), "Opacity");
    EXPECT_FALSE(strip.Slider().Dragging());
}

// Dragged until the label reads 70 %, the layer holds what every program reads as 70 %: its row
// says so, and psd-tools reads 179 from the file written.
TEST_F(LayerStripTest, SeventyPercentDraggedIsSeventyPercentEverywhere) {
    OpenDocument();
    Add(Layer32bpp);
    strip.UpdateControl();
    QTest::mousePress(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(50, 8));
    // Pixel 70 of 100 is 178.5 of 255 and is written as 179, which is 70.2 percent and reads 70%
    // again after the refresh.
    QTest::mouseMove(strip.PaintBoxAlpha, QPoint(70, 8));
    EXPECT_EQ(strip.LabelAlphaValue->text(), "70%");
    QTest::mouseRelease(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(70, 8));
    EXPECT_EQ(Page().ActiveLayer()->prop.alpha, 179);
    strip.UpdateControl();
    EXPECT_EQ(strip.LabelAlphaValue->text(), "70%");
    EXPECT_NE(LayerRowName(Page(), Page().ActiveIndex(), true).find(L"[70%]"), std::wstring::npos);

    const test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "seventy.psd";
    ASSERT_TRUE(SavePSD(file, &Page(), CSavePSDInfo{}, nullptr, nullptr, nullptr));
    // The saved file is read back by a separate program, so this step needs python3 with psd_tools
    // installed. The list holds the document's first layer at 255 and then the dragged one.
    EXPECT_EQ(test::RunCommand("/usr/bin/python3 -c 'import sys; from psd_tools import PSDImage; "
                               "print([layer.opacity for layer in PSDImage.open(sys.argv[1])])' '" +
                               file.string() + "'"),
              "[255, 179]\n");
}

TEST_F(LayerStripTest, TheBoxesToggleTheirFlagWithOneRecord) {
    OpenDocument();
    Add(Layer32bpp);
    strip.UpdateControl();
    // The layer stays locked for the next two clicks, which shows that protect and clipping can
    // still be changed on a locked layer.
    Click(strip.CheckBoxLock);
    EXPECT_TRUE(Page().ActiveLayer()->prop.locked);
    EXPECT_EQ(NewestLabel(), "Locked");
    EXPECT_TRUE(strip.CheckBoxLock->isChecked());
    Click(strip.CheckBoxProtect);
    EXPECT_TRUE(Page().ActiveLayer()->prop.protectAlpha);
    EXPECT_EQ(NewestLabel(), "ProtectAlpha");
    // Only the update sent by the clipping click is to be compared.
    host.updates.clear();
    Click(strip.CheckBoxClipping);
    EXPECT_TRUE(Page().ActiveLayer()->prop.clipping);
    EXPECT_EQ(NewestLabel(), "Clipping");
    EXPECT_EQ(host.updates, std::vector<int>{0x121 | muUndoList});
    // Checking a box from the layer starts nothing.
    const uint64_t before = History().m_revision;
    // The flag is changed behind the strip's back, so UpdateControl has to uncheck the box by
    // itself. Had that run the click's command, the revision would have grown.
    Page().ActiveLayer()->prop.locked = false;
    strip.UpdateControl();
    EXPECT_EQ(History().m_revision, before);
}

TEST_F(LayerStripTest, TheColourCommandsActOnTheRowTheyAreGiven) {
    OpenDocument();
    CMangaLayer* lower = Add(Layer1bpp);
    CMangaLayer* active = Add(Layer8bpp);
    AM()->Control()->SetColor(Bpp32(0xFF3366CC));
    host.updates.clear();
    // The row given is the lower layer's, so it takes the pen colour and the active layer stays
    // black.
    strip.Fore2Layer(Page().layers.index_of(lower));
    EXPECT_EQ(lower->prop.color.Word(), 0xFF3366CCu);
    EXPECT_EQ(active->prop.color.Word(), 0xFF000000u);
    EXPECT_EQ(NewestLabel(), "LayerColor");
    EXPECT_EQ(host.updates, std::vector<int>{0x221 | muUndoList});
    // The variant without a row works on the active layer, whose colour is still black. The one
    // given the lower row then brings 0xFF3366CC back.
    strip.OnLayer2Fore();
    EXPECT_EQ(AM()->Control()->Color().Word(), 0xFF000000u);
    strip.Layer2Fore(Page().layers.index_of(lower));
    EXPECT_EQ(AM()->Control()->Color().Word(), 0xFF3366CCu);
}

// The commands once pushed records for a layer index of -1 on an empty page.
TEST_F(LayerStripTest, OnAPageWithoutLayersNothingIsRecorded) {
    OpenDocument();
    while (Page().LayerCount() > 0) Page().RemoveLayer(0);
    strip.UpdateControl();
    Page().edited = false;
    // The revision and the edited flag are noted after the layers are gone, so the removals do not
    // count as changes made by the commands.
    const uint64_t before = History().m_revision;
    // The signal is sent straight from the box, so the command itself has to cope with a page that
    // has no layer.
    emit strip.ComboBoxBlend->activated(0);
    QTest::mousePress(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    QTest::mouseRelease(strip.PaintBoxAlpha, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    strip.OnProtectAlpha();
    strip.OnClipping();
    strip.OnLock();
    strip.OnFore2Layer();
    // -1 is the index used when there is no layer to name.
    strip.Fore2Layer(-1);
    strip.OnLayer2Fore();
    EXPECT_EQ(History().m_revision, before);
    EXPECT_FALSE(Page().edited);
    EXPECT_EQ(Page().LayerCount(), 0);
}

// The strip passes keys on to the document, so shortcuts keep working after a click on one of its
// controls. The controls themselves must ignore them.
TEST_F(LayerStripTest, KeysOnTheControlsReachTheDocumentAndChangeNoControl) {
    OpenDocument();
    Add(Layer32bpp);
    strip.UpdateControl();
    ASSERT_EQ(strip.ComboBoxBlend->currentIndex(), 0);
    // NoKeydown is true here, so the change after the press is due to that key alone. The release
    // has to arrive too, or the dispatcher would go on treating Down as held.
    ASSERT_TRUE(document->Document().Dispatcher().NoKeydown());
    QTest::keyPress(strip.ComboBoxBlend, Qt::Key_Down);
    EXPECT_FALSE(document->Document().Dispatcher().NoKeydown());
    EXPECT_EQ(strip.ComboBoxBlend->currentIndex(), 0);
    QTest::keyRelease(strip.ComboBoxBlend, Qt::Key_Down);
    EXPECT_TRUE(document->Document().Dispatcher().NoKeydown());

    // Space would normally toggle a focused check box.
    QTest::keyPress(strip.CheckBoxLock, Qt::Key_Space);
    QTest::keyRelease(strip.CheckBoxLock, Qt::Key_Space);
    EXPECT_FALSE(Page().ActiveLayer()->prop.locked);

    // One wheel notch down, -120, would move an ordinary combo box to its next row.
    QWheelEvent wheel(QPointF(20, 8), strip.ComboBoxBlend->mapToGlobal(QPointF(20, 8)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip.ComboBoxBlend, &wheel);
    EXPECT_EQ(strip.ComboBoxBlend->currentIndex(), 0);
}

} // namespace
} // namespace kiln
