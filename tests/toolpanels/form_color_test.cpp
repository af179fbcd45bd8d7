/*
 * Exercises the colour panel through its labels, clipboard menu, swatches, numbered operations and
 * picker. The foreground, background and transparent colours live in the shared drawing control,
 * not in the panel, so tests set them there and call UpdateView or OnSpoit to make the panel
 * follow. In the other direction, clicks and menu actions on the panel are checked by reading the
 * control.
 */
#include "app/docwindow/doc_canvas.h"
#include "app/toolpanels/form_color.h"
#include "core/engine/manga_update.h"
#include "panel_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace kiln {
namespace {

class ColourPanelTest : public PanelFixture {
protected:
    ColourPanelTest() : panel(host, drawing) { panel.FormCreate(); }
    CMangaControl& Control() { return *AM()->Control(); }
    // A press without a release: the swatches act as soon as the button goes down.
    void Press(QPoint at) { QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, at); }

    TFormColor panel;
};

TEST_F(ColourPanelTest, LabelsOfTheForegroundColour) {
    // All three channels are 128. The density counts from white, so (255 - 128) / 255 is 49.8 %
    // and is shown as 50.
    Control().SetColor(Bpp32(0xFF808080));
    panel.UpdateView();
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("LabelR"))->text(), QStringLiteral("R : 128"));
    EXPECT_EQ(panel.LabelRGB()->text(), QStringLiteral("#808080"));
    EXPECT_EQ(panel.LabelDensity()->text(), QStringLiteral("[ 50 % ]"));
    // The widest texts are read whole in the labels' strip, whatever the desktop's font.
    Control().SetColor(Bpp32(0xFF000000));
    panel.UpdateView();
    for (const QLabel* label : {panel.LabelRGB(), panel.LabelDensity()})
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    // Red has unequal channels and so is not a grey; the density label is left blank for it.
    Control().SetColor(Bpp32(0xFFFF0000));
    panel.UpdateView();
    EXPECT_EQ(panel.LabelDensity()->text(), QString());
}

TEST_F(ColourPanelTest, ClipboardColourIsOfferedAndSet) {
    // Six hexadecimal digits are accepted with a leading "#", with an "x" or bare, and the menu
    // shows them all in the same form.
    for (const char* text : {"#00ff80", "x00ff80", "00ff80"}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        panel.PrepareClipboardMenu();
        EXPECT_TRUE(panel.SetItem()->isEnabled()) << text;
        EXPECT_EQ(panel.SetItem()->text(), QStringLiteral("Set (#00ff80)")) << text;
    }
    // Earlier notifications are dropped so that the list below shows exactly one update, sent by
    // the menu item.
    host.updates.clear();
    panel.SetItem()->trigger();
    EXPECT_EQ(Control().Color(), Bpp32(0xFF00FF80));
    EXPECT_EQ(host.updates, std::vector<int>{muSpoit});
    // Refused are five digits, a letter outside the hexadecimal range, seven digits and an empty
    // text. The item then loses the colour from its caption as well as being disabled.
    for (const char* text : {"#00ff8", "00fg80", "#00ff80a", ""}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        panel.PrepareClipboardMenu();
        EXPECT_FALSE(panel.SetItem()->isEnabled()) << text;
        EXPECT_EQ(panel.SetItem()->text(), QStringLiteral("Set")) << text;
    }
}

TEST_F(ColourPanelTest, CopyPutsTheHexadecimalText) {
    Control().SetColor(Bpp32(0xFFFF0000));
    // The captions are built when the menu is prepared, so this has to follow the change of
    // colour.
    panel.PrepareClipboardMenu();
    EXPECT_EQ(panel.CopySharpItem()->text(), QStringLiteral("Copy (#FF0000)"));
    panel.CopySharpItem()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF0000"));
    panel.CopyItem()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("FF0000"));
}

TEST_F(ColourPanelTest, SwatchPressLeavesTransparentBeforeItSwaps) {
    Control().SetColor(Bpp32(0xFFFF0000));
    Press(TFormColor::kPaintBoxT.center());
    EXPECT_TRUE(Control().transparentColor);
    // While transparent is active, the first press on the colour swatch merely returns to the
    // colour. It takes a second press to swap foreground and background.
    Press(TFormColor::kPaintBoxC.center());
    EXPECT_FALSE(Control().transparentColor);
    EXPECT_EQ(Control().Color(), Bpp32(0xFFFF0000));
    Press(TFormColor::kPaintBoxC.center());
    EXPECT_EQ(Control().Color(), Bpp32(0xFFFFFFFF));
    EXPECT_EQ(Control().ColorBG(), Bpp32(0xFFFF0000));
}

TEST_F(ColourPanelTest, ColourOperationsAndThePickerType) {
    Control().SetColor(Bpp32(0xFFFF0000));
    EXPECT_TRUE(panel.ColorOperation(1));
    EXPECT_EQ(Control().ColorBG(), Bpp32(0xFFFF0000));
    EXPECT_TRUE(panel.ColorOperation(3));
    EXPECT_TRUE(Control().transparentColor);
    EXPECT_TRUE(panel.ColorOperation(4));
    EXPECT_FALSE(Control().transparentColor);
    // Operations run from 0 to 4; a number past them is refused with false.
    EXPECT_FALSE(panel.ColorOperation(5));
    Control().SetColor(Bpp32(0xFFFF0000));
    panel.SetPickerType(1);
    EXPECT_EQ(panel.PickerType(), 1);
    // Going to type 1 and back ends with black on white. The red set beforehand is what makes that
    // reset visible.
    panel.SetPickerType(0);
    EXPECT_EQ(Control().Color(), Bpp32(0xFF000000));
    EXPECT_EQ(Control().ColorBG(), Bpp32(0xFFFFFFFF));
}

TEST_F(ColourPanelTest, OperationsAreRefusedDuringAStroke) {
    OpenDocument();
    Control().SetColor(Bpp32(0xFFFF0000));
    TDocCanvas* canvas = document->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    // Makes sure a stroke is really under way; without one the refusals below would prove nothing.
    ASSERT_TRUE(document->Document().ButtonPressed());
    for (int op = 0; op <= 4; ++op) EXPECT_FALSE(panel.ColorOperation(op)) << op;
    EXPECT_EQ(Control().Color(), Bpp32(0xFFFF0000));
    // Ends the stroke so that the fixture is not torn down in the middle of it.
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
}

TEST_F(ColourPanelTest, DraggingInThePickerSetsTheForegroundColour) {
    panel.resize(196, 159);
    panel.show();
    const QPoint field(TFormColor::kPickerLeft + 30, TFormColor::kPickerTop + 20);
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, field);
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, field);
    EXPECT_NE(Control().Color(), Bpp32(0xFF000000));
    // The control and the picker have to agree after the click, whatever colour lies at that
    // point.
    EXPECT_EQ(Control().Color(), panel.Picker().GetColor());
}

TEST_F(ColourPanelTest, ResizingKeepsTheForegroundColourExact) {
    // The picker's grid cannot hold every colour: a re-layout must move the picker to the colour,
    // never read the colour back from it.
    for (int type : {0, 1}) {
        // The type is set before the colour because switching types can replace the foreground
        // colour.
        panel.SetPickerType(type);
        Control().SetColor(Bpp32(0xFF123456));
        // The colour was set behind the panel's back, so the picker has to be told to move to it.
        panel.OnSpoit();
        // Qt holds back resize events for hidden widgets, so the panel has to be visible for the
        // sizes below to cause a new layout.
        panel.show();
        // Grows, shrinks and returns to the first size, so that rounding in any of the layouts
        // would show up as a changed colour.
        for (QSize size : {QSize(196, 159), QSize(260, 210), QSize(150, 120), QSize(196, 159)}) {
            panel.resize(size);
            QCoreApplication::processEvents();
            EXPECT_EQ(Control().Color(), Bpp32(0xFF123456)) << type << " " << size.width();
        }
    }
}

} // namespace
} // namespace kiln
