// The test window offscreen: its layout, each picture shown below the buttons as drawn (and again
// when the window is uncovered), the timed stroke painted through the private page's view, and
// the captions of the measurements.
#include "app/devtools/form_dev_test.h"

#include "app/devtools/test_pictures.h"
#include "core/base/parallel.h"
#include "core/control/manga_tool.h"
#include "platform/qt_test_app.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class DevTestWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void Click(const char* name) { QTest::mouseClick(form.Button(name), Qt::LeftButton); }
    // What the window shows now, painted afresh.
    QImage Shown() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QApplication& app = TestApp();
    TFormDevTest form{nullptr};
};

// The window's pixels right of and below the picture origin are the picture's, opaque.
void ExpectPictureShown(const QImage& shown, const CImage32& picture) {
    const int width = std::min(shown.width() - TFormDevTest::kPictureX, picture.width);
    const int height = std::min(shown.height() - TFormDevTest::kPictureY, picture.height);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(shown.pixel(TFormDevTest::kPictureX + x, TFormDevTest::kPictureY + y),
                      picture.PixelGet(x, y).Word() | 0xFF000000u)
                << "(" << x << ", " << y << ")";
}

TEST_F(DevTestWindow, HoldsTenButtonsAboveAnEightHundredPixelSquare) {
    EXPECT_EQ(form.windowTitle(), "Dev Test");
    EXPECT_EQ(form.size(), QSize(800, 800));
    const struct {
        const char* name;
        const char* caption;
        QRect place;
    } cases[] = {
        {"ButtonLine", "Line", {8, 8, 49, 25}},
        {"ButtonCircle", "Circle", {63, 8, 50, 25}},
        {"ButtonStroke", "Stroke", {119, 8, 74, 25}},
        {"ButtonLeakPossible", "Leak (Possible)", {8, 39, 89, 25}},
        {"ButtonLeakRough", "Leak (Rough)", {103, 39, 90, 25}},
        {"ButtonLine2", "Line 2", {199, 8, 58, 25}},
        {"ButtonTexmap", "Texmap", {199, 39, 66, 25}},
        {"ButtonTexmap2", "Texmap2", {268, 39, 75, 25}},
        {"ButtonMipmap", "Mipmap", {263, 8, 75, 25}},
        {"ButtonRot", "Rot", {8, 70, 75, 25}},
    };
    ASSERT_EQ(form.findChildren<QPushButton*>().size(), qsizetype(std::size(cases)));
    const QWidget* inTabOrder = form.Button("ButtonLine");
    for (const auto& c : cases) {
        const QPushButton* button = form.Button(c.name);
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), c.caption) << c.name;
        EXPECT_EQ(button->geometry(), c.place) << c.name;
        EXPECT_TRUE(button->isEnabled()) << c.name;
        EXPECT_EQ(inTabOrder, button) << c.name;
        inTabOrder = inTabOrder->nextInFocusChain();
    }
    // Nothing drawn yet: the window's own background under the buttons.
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixel(400, 400), shown.pixel(790, 790));
}

TEST_F(DevTestWindow, EachPictureShowsAtItsOriginAndAgainWhenUncovered) {
    CImage32 line(800, 800);
    DrawLinePicture(line);
    Click("ButtonLine");
    ExpectPictureShown(Shown(), line);
    EXPECT_TRUE(form.Bitmap().IsSame(line));
    // Covered and uncovered: painted again from what was drawn.
    form.hide();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ExpectPictureShown(Shown(), line);

    for (const char* name :
         {"ButtonCircle", "ButtonLine2", "ButtonTexmap", "ButtonTexmap2", "ButtonMipmap", "ButtonRot"}) {
        SCOPED_TRACE(name);
        Click(name);
        EXPECT_FALSE(form.Bitmap().IsSame(line)) << "the picture was replaced";
        ExpectPictureShown(Shown(), form.Bitmap());
    }
}

TEST_F(DevTestWindow, AfterAResizeLineDrawsAtTheNewClientSize) {
    form.resize(300, 420);
    QApplication::processEvents();
    Click("ButtonLine");
    ASSERT_EQ(form.Bitmap().width, 300);
    ASSERT_EQ(form.Bitmap().height, 420);
    CImage32 line(300, 420);
    DrawLinePicture(line);
    EXPECT_TRUE(form.Bitmap().IsSame(line));
    ExpectPictureShown(Shown(), line);
}

TEST_F(DevTestWindow, StrokeDrawsThroughThePageViewAndPutsItsMillisecondsInTheCaption) {
    MangaTool()->SetBrushNormal();
    NSetMultiThread(false);
    TDevTestStrokeSizes sizes;
    sizes.brushSize = 80.0;
    sizes.points = 60;
    form.SetStrokeSizes(sizes);
    Click("ButtonStroke");
    EXPECT_TRUE(QRegularExpression("^-?\\d+ ms$").match(form.windowTitle()).hasMatch())
        << form.windowTitle().toStdString();
    EXPECT_TRUE(NMultiThread());
    // The page at a quarter, centred on the 750-pixel view: the arc starts 300 pixels below the
    // centre, the centre itself stays paper.
    const QImage shown = Shown();
    EXPECT_LT(qGray(shown.pixel(375, 675)), 128);
    EXPECT_EQ(shown.pixel(375, 375), qRgb(255, 255, 255));
    // The next picture replaces the stroke.
    Click("ButtonRot");
    ExpectPictureShown(Shown(), form.Bitmap());
}

TEST_F(DevTestWindow, LeakPutsTheMegabytesThatFitInTheCaption) {
    form.SetLeakLimit([] { return uint64_t(25'500'000); });
    Click("ButtonLeakRough");
    EXPECT_EQ(form.windowTitle(), "20 MB");
    Click("ButtonLeakPossible");
    EXPECT_EQ(form.windowTitle(), "25 MB");
}

} // namespace
} // namespace kiln
