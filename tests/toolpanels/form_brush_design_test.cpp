// The brush property dialog offscreen: what it loads from a brush, what it writes back after
// OK, and the size, slider and pressure-graph input an artist gives it.
#include "app/toolpanels/form_brush_design.h"

#include "core/base/path_text.h"
#include "panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

#include <fstream>
#include <iterator>

namespace kiln {
namespace {

// The dialog edits a copy: GetBrushInfo loads a brush into the controls and the work brush, input
// changes the work brush, and SetBrushInfo writes the result into the brush it is given. Several
// tests call SetBrushInfo without closing the dialog, as it does not depend on OK being pressed.
class BrushDesignDialog : public PanelFixture {
protected:
    BrushDesignDialog() {
        scripts = host.folder / "brush_script";
        bitmaps = host.folder / "brush_bitmap";
        std::filesystem::create_directories(scripts);
        std::filesystem::create_directories(bitmaps);
        dialog.SetFolders(scripts / "", bitmaps / "", nullptr);
    }
    static CBrushInfo Brush(TBrushType type) {
        CBrushInfo brush;
        brush.SetType(type);
        brush.name = L"Sample";
        return brush;
    }
    // The artist picks a row of the type list.
    void ChooseType(int row) {
        // Qt sends activated only for a user's choice, so setting the index is followed by the
        // signal sent by hand. The index comes first, so that a slot reading it finds the new row.
        dialog.ComboBoxType->setCurrentIndex(row);
        emit dialog.ComboBoxType->activated(row);
    }
    // Selecting the old text first makes the keys replace it. No Enter follows, so the dialog has
    // to take the size from the edits themselves.
    void TypeSize(const QString& text) {
        QLineEdit* edit = dialog.ComboBoxWidth->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QStringList TypeItems() const {
        QStringList items;
        for (int i = 0; i < dialog.ComboBoxType->count(); ++i) items << dialog.ComboBoxType->itemText(i);
        return items;
    }
    int Accept() {
        // A disabled OK cannot close the dialog: Cancel then, so the test fails instead of hanging.
        WhenDialogOpens<TFormBrushDesign>([](TFormBrushDesign* d) {
            if (d->BitBtnOk->isEnabled())
                QTest::mouseClick(d->BitBtnOk, Qt::LeftButton);
            else
                d->reject();
        });
        return dialog.exec();
    }

    TFormBrushDesign dialog;
    std::filesystem::path scripts, bitmaps;
};

TEST_F(BrushDesignDialog, TheTypeListOffersOnlyTheBrushsGroup) {
    CBrushInfo pen = Brush(BrushPen);
    dialog.GetBrushInfo(&pen);
    EXPECT_EQ(TypeItems(), QStringList({"Pen", "Eraser", "Watercolor", "Airbrush", "Edge Pen", "Edge Pen2",
                                        "Blur", "Smudge"}));
    CBrushInfo pattern = Brush(BrushPattern);
    dialog.GetBrushInfo(&pattern);
    EXPECT_EQ(TypeItems(), QStringList({"Bitmap", "Bitmap Watercolor", "Scatter", "Scatter Watercolor",
                                        "Pattern", "Roller (Ribbon)"}));
    EXPECT_EQ(dialog.ComboBoxType->currentIndex(), 4);
    CBrushInfo script = Brush(BrushProgram);
    dialog.GetBrushInfo(&script);
    EXPECT_EQ(TypeItems(), QStringList({"Brush Script"}));
    EXPECT_FALSE(dialog.CheckBoxPressTrans->isEnabled());
}

TEST_F(BrushDesignDialog, AnAirbrushLoadsRowThreeAndRowOneMakesAnEraser) {
    CBrushInfo brush = Brush(BrushAir);
    dialog.GetBrushInfo(&brush);
    EXPECT_EQ(dialog.ComboBoxType->currentIndex(), 3);
    // Rows are those of the pen group's list: 0 is Pen, 1 Eraser, 2 Watercolor, 3 Airbrush.
    ChooseType(1);
    ASSERT_EQ(Accept(), QDialog::Accepted);
    dialog.SetBrushInfo(&brush);
    EXPECT_EQ(brush.type, BrushErase);
    EXPECT_EQ(brush.name, L"Sample");
}

TEST_F(BrushDesignDialog, LoadedValuesShowClampedAndRounded) {
    struct Case {
        // The first three fields are what the brush holds, the next three what the dialog shows,
        // and the last the correction written back.
        int correction;
        double minRatio, opacity;
        QString shownCorrection;
        double shownMin, shownOpacity;
        int storedCorrection;
    };
    // Ratios show as whole percents: 0.125 is 12.5 and shows as 13, 0.004 is 0.4 and shows as 0. A
    // correction above 40 becomes 40, and a negative one such as -9 shows as dashes and is stored
    // as -1.
    for (const Case& c : {Case{-1, 0.125, 0.004, "----", 13, 0, -1}, Case{40, 0.5, 1.0, "40", 50, 100, 40},
                          Case{55, 0.0, 0.36, "40", 0, 36, 40}, Case{-9, 1.0, 0.0, "----", 100, 0, -1}}) {
        CBrushInfo brush = Brush(BrushPen);
        brush.correction = c.correction;
        brush.minRatio = c.minRatio;
        brush.opacity = c.opacity;
        dialog.GetBrushInfo(&brush);
        EXPECT_EQ(dialog.ComboBoxStabi->currentText(), c.shownCorrection) << c.correction;
        EXPECT_EQ(dialog.MinTrackBar.Pos(0), c.shownMin) << c.minRatio;
        EXPECT_EQ(dialog.AlphaTrackBar.Pos(0), c.shownOpacity) << c.opacity;
        EXPECT_EQ(dialog.LabelMinValue->text(), QString::number(int(c.shownMin)) + " %");
        dialog.SetBrushInfo(&brush);
        EXPECT_EQ(brush.correction, c.storedCorrection);
        // The shown percent is what is stored, so 0.125 comes back as 0.13 even though nobody
        // touched the slider.
        EXPECT_DOUBLE_EQ(brush.minRatio, c.shownMin / 100);
    }
}

TEST_F(BrushDesignDialog, ATypedSizeIsClampedAndOtherTextKeepsTheSize) {
    struct Case {
        const char* typed;
        double stored;
    };
    // Text that is no number leaves the 12 alone; 5000 is held to the top, 2000, and 0 to the
    // bottom, 0.1.
    for (const Case& c : {Case{"abc", 12}, Case{"5000", 2000}, Case{"0", 0.1}, Case{"33.5", 33.5}}) {
        CBrushInfo brush = Brush(BrushPen);
        brush.size = brush.registeredSize = 12;
        dialog.GetBrushInfo(&brush);
        EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "12");
        TypeSize(c.typed);
        EXPECT_EQ(dialog.WorkBrush().size, c.stored) << c.typed;
        dialog.SetBrushInfo(&brush);
        EXPECT_EQ(brush.size, c.stored) << c.typed;
        EXPECT_EQ(brush.registeredSize, c.stored) << c.typed;
    }
}

TEST_F(BrushDesignDialog, TheSizeArrowsStepTheShownSize) {
    CBrushInfo brush = Brush(BrushPen);
    brush.size = 9.5;
    dialog.GetBrushInfo(&brush);
    dialog.show();
    // From 9.5 one step up gives 10. On the way down the first step is a whole pixel, to 9, and
    // the next half a pixel, to 8.5.
    dialog.UpDownSize->stepUp();
    EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "10");
    EXPECT_EQ(dialog.WorkBrush().registeredSize, 10);
    // The arrows stay usable both ways however often they are pressed.
    EXPECT_EQ(dialog.UpDownSize->value(), TFormBrushDesign::kUpDownMiddle);
    dialog.UpDownSize->stepDown();
    EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "9");
    dialog.UpDownSize->stepDown();
    EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "8.5");
    // With no number in the box there is nothing to step from: the text stays, and so does the
    // last valid size, 8.5.
    TypeSize("abc");
    dialog.UpDownSize->stepUp();
    EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "abc");
    EXPECT_EQ(dialog.WorkBrush().size, 8.5);
}

TEST_F(BrushDesignDialog, ANewBrushStartsFromItsKindsDefaults) {
    CBrushInfo roller = Brush(BrushRoller);
    roller.size = 7;
    dialog.GetBrushInfo(&roller);
    // Called after the brush is loaded, so that the roller's defaults replace the loaded values:
    // the 7 becomes 50.
    dialog.SetDefaultSetting(BrushRoller);
    EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "50");
    EXPECT_EQ(dialog.MinTrackBar.Pos(0), 80);
    EXPECT_EQ(dialog.ComboBoxStabi->currentText(), "5");
    // The default passes through a float, and 0.8f widened to double is about 0.80000001, which an
    // exact comparison with 0.8 would reject.
    EXPECT_EQ(dialog.WorkBrush().minRatio, double(0.8f));
    // A script brush keeps the template's size.
    CBrushInfo script = Brush(BrushProgram);
    script.size = 33;
    dialog.GetBrushInfo(&script);
    dialog.SetDefaultSetting(BrushProgram);
    EXPECT_EQ(dialog.ComboBoxWidth->currentText(), "33");
}

TEST_F(BrushDesignDialog, ThePressureGraphFollowsThePointer) {
    CBrushInfo brush = Brush(BrushPen);
    brush.control = 2.0;
    dialog.GetBrushInfo(&brush);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect graph = dialog.PaintBoxPress;
    // The left edge gives 0.01 rather than 0. Forty pixels to the right give 1.0 and sixty give
    // 2.5, so the scale is steeper past 1.0.
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(graph.left(), graph.center().y()));
    EXPECT_DOUBLE_EQ(dialog.WorkBrush().control, 0.01);
    // While dragging, only the horizontal position counts.
    QTest::mouseMove(&dialog, QPoint(graph.left() + 40, graph.bottom() + 30));
    EXPECT_DOUBLE_EQ(dialog.WorkBrush().control, 1.0);
    QTest::mouseMove(&dialog, QPoint(graph.left() + 60, graph.top()));
    EXPECT_DOUBLE_EQ(dialog.WorkBrush().control, 2.5);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(graph.left() + 60, graph.top()));
    QTest::mouseMove(&dialog, QPoint(graph.left() + 10, graph.top()));
    EXPECT_DOUBLE_EQ(dialog.WorkBrush().control, 2.5);
    // This point lies right of the one that gave 2.5, so the 1.0 comes from the right button and
    // not from the position.
    QTest::mouseClick(&dialog, Qt::RightButton, {}, QPoint(graph.left() + 70, graph.top() + 5));
    EXPECT_DOUBLE_EQ(dialog.WorkBrush().control, 1.0);
    dialog.SetBrushInfo(&brush);
    EXPECT_DOUBLE_EQ(brush.control, 1.0);
}

TEST_F(BrushDesignDialog, TheSlidersFollowThePointerAndStoreOnRelease) {
    CBrushInfo brush = Brush(BrushPen);
    dialog.GetBrushInfo(&brush);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect box = dialog.PaintBoxAlpha;
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(box.left() + 30, box.center().y()));
    QTest::mouseMove(&dialog, QPoint(box.left() + 40, box.center().y()));
    EXPECT_EQ(dialog.AlphaTrackBar.Pos(0), 40);
    // During the drag the slider moves but the work brush keeps its opacity; the release stores
    // it. One pixel is one percent, so 40 pixels in give 0.4.
    EXPECT_EQ(dialog.WorkBrush().opacity, 1.0);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(box.left() + 40, box.center().y()));
    EXPECT_DOUBLE_EQ(dialog.WorkBrush().opacity, 0.4);
    EXPECT_EQ(dialog.LabelAlphaValue->text(), "40 %");
    EXPECT_EQ(dialog.MinTrackBar.Pos(0), 0);
}

TEST_F(BrushDesignDialog, TheTypeListChangesOnlyTheSoftEdgeBoxsEnabling) {
    CBrushInfo pen = Brush(BrushPen);
    dialog.GetBrushInfo(&pen);
    EXPECT_FALSE(dialog.CheckBoxSoft->isEnabled());
    dialog.CheckBoxIrinuki->setChecked(true);
    ChooseType(3);
    // CheckBoxIrinuki is enabled according to the brush that was loaded, not the row chosen since:
    // loaded as a pen it stays enabled on the airbrush row, and loaded as an airbrush it stays
    // disabled on the pen row.
    EXPECT_TRUE(dialog.CheckBoxIrinuki->isEnabled());
    ChooseType(2);
    EXPECT_TRUE(dialog.CheckBoxSoft->isEnabled());
    ChooseType(3);
    dialog.SetBrushInfo(&pen);
    EXPECT_EQ(pen.type, BrushAir);
    EXPECT_TRUE(pen.iriNuki);

    CBrushInfo air = Brush(BrushAir);
    air.iriNuki = true;
    dialog.GetBrushInfo(&air);
    ChooseType(0);
    EXPECT_FALSE(dialog.CheckBoxIrinuki->isEnabled());
    dialog.SetBrushInfo(&air);
    EXPECT_EQ(air.type, BrushPen);
    // A disabled box still keeps its tick and writes it back.
    EXPECT_TRUE(air.iriNuki);
}

TEST_F(BrushDesignDialog, AMissingTipIsReportedAndForgottenOnOk) {
    { std::ofstream(bitmaps / "here.png") << "x"; }
    CBrushInfo brush = Brush(BrushBitmap);
    // The file holds no picture, just one letter: for the message it is enough that the name
    // exists in the folder.
    brush.tipFile = L"here.png";
    dialog.GetBrushInfo(&brush);
    EXPECT_EQ(dialog.StatusBar->currentMessage(), "here.png");
    brush.tipFile = L"gone.png";
    dialog.GetBrushInfo(&brush);
    EXPECT_EQ(dialog.StatusBar->currentMessage(), "File not found [gone.png]");
    dialog.SetBrushInfo(&brush);
    // The missing name is dropped on writing back, while the type is kept.
    EXPECT_EQ(brush.tipFile, L"");
    EXPECT_EQ(brush.type, BrushBitmap);
    // A script brush keeps its stored name: the panel reports the missing script when it draws.
    CBrushInfo script = Brush(BrushProgram);
    script.scriptFile = L"gone.bs";
    dialog.GetBrushInfo(&script);
    EXPECT_EQ(dialog.StatusBar->currentMessage(), "File not found [gone.bs]");
    dialog.SetBrushInfo(&script);
    EXPECT_EQ(script.scriptFile, L"gone.bs");
}

TEST_F(BrushDesignDialog, AScriptChosenByFullPathIsCopiedUnderAFreeName) {
    const std::filesystem::path elsewhere = host.folder / "downloads";
    std::filesystem::create_directories(elsewhere);
    { std::ofstream(elsewhere / "wave.bs") << "-- new"; }
    { std::ofstream(scripts / "wave.bs") << "-- kept"; }
    CBrushInfo brush = Brush(BrushProgram);
    // The full path names a file outside the script folder; SetBrushInfo stores the bare name of a
    // copy made inside it. Since wave.bs is taken, the copy becomes wave_2.bs and the older file
    // is left alone.
    brush.scriptFile = PathText(elsewhere / "wave.bs");
    dialog.GetBrushInfo(&brush);
    CBrushInfo made;
    made.SetType(dialog.WorkBrush().type);
    dialog.SetBrushInfo(&made);
    EXPECT_EQ(made.scriptFile, L"wave_2.bs");
    std::ifstream copied(scripts / "wave_2.bs");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "-- new");
    std::ifstream kept(scripts / "wave.bs");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "-- kept");
}

TEST_F(BrushDesignDialog, OkFollowsTheLoadedNameNotTheLastUse) {
    CBrushInfo brush = Brush(BrushPen);
    dialog.GetBrushInfo(&brush);
    dialog.show();
    dialog.EditName->selectAll();
    QTest::keyClick(dialog.EditName, Qt::Key_Delete);
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
    // Closing with OK disabled leaves that state in the reused dialog; loading a brush must work
    // it out again from the name.
    dialog.reject();
    dialog.GetBrushInfo(&brush);
    EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
    ASSERT_EQ(Accept(), QDialog::Accepted);
    CBrushInfo unnamed = Brush(BrushPen);
    unnamed.name.clear();
    dialog.GetBrushInfo(&unnamed);
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
}

TEST_F(BrushDesignDialog, ThePreviewFollowsTheTypedSize) {
    CBrushInfo brush = Brush(BrushPen);
    brush.size = 30;
    dialog.GetBrushInfo(&brush);
    dialog.UpdatePreview();
    const CImage32 thick = dialog.PreviewImage();
    ASSERT_EQ(thick.width, 432);
    ASSERT_EQ(thick.height, 160);
    int inked = 0;
    // The outermost pixels are skipped, so a frame there cannot count as ink. Dark means a value
    // under 128.
    for (int y = 1; y < thick.height - 1; ++y)
        for (int x = 1; x < thick.width - 1; ++x) inked += thick.PixelGetY(x, y) < 128;
    EXPECT_GT(inked, 1000);
    TypeSize("3");
    // No second UpdatePreview call: typing alone must change the image.
    EXPECT_FALSE(dialog.PreviewImage().IsSame(thick));
}

} // namespace
} // namespace kiln
