/*
 * Checks panel widths and texts on real widgets. Setting a text takes effect at once for
 * PanelText, but the width changes later, so the tests run processEvents before they measure.
 */
#include "app/widgets/status_panels.h"

#include "app/document/doc_caption.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(StatusPanelsTest, TheDocumentWindowsPanelsKeepTheirWidths) {
    TestApp();
    QWidget window;
    window.resize(900, 100);
    // The window owns the bar as its Qt parent and deletes it, hence the plain new.
    auto* bar = new CStatusPanels(kDocStatusPanelWidths, &window);
    bar->setGeometry(0, 70, 900, 30);
    window.show();
    QCoreApplication::processEvents();
    // Asserted first, so the loops below never ask for a panel that does not exist.
    ASSERT_EQ(bar->PanelCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->Panel(i)->width(), kDocStatusPanelWidths[i]) << i;
    // Left to right, in order.
    for (int i = 1; i < 5; ++i) EXPECT_GT(bar->Panel(i)->x(), bar->Panel(i - 1)->x());
}

TEST(StatusPanelsTest, AnUnchangedTextIsNotSetAgain) {
    TestApp();
    const int widths[] = {250, 200};
    CStatusPanels bar(widths);
    EXPECT_TRUE(bar.SetPanelText(1, QStringLiteral("ペン")));
    // The return value tells whether the text changed, so the equal second call gives false.
    EXPECT_FALSE(bar.SetPanelText(1, QStringLiteral("ペン")));
    EXPECT_EQ(bar.PanelText(1), QStringLiteral("ペン"));
    EXPECT_TRUE(bar.PanelText(0).isEmpty());
}

// The width follows once the event that set the text is handled.
TEST(StatusPanelsTest, APanelWidensToShowItsWholeTextAndNeverNarrows) {
    TestApp();
    const int widths[] = {50, 60};
    CStatusPanels bar(widths);
    const QString longText = QStringLiteral("Draw a straight line by holding down the Shift key");
    bar.SetPanelText(1, longText);
    EXPECT_EQ(bar.PanelText(1), longText);
    QCoreApplication::processEvents();
    QLabel* panel = bar.Panel(1);
    // contentsRect leaves out the frame, so this compares the room for text itself with the text's
    // width.
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(longText));
    const int widened = panel->width();
    bar.SetPanelText(1, QStringLiteral("1, 2"));
    // A short text keeps the given width; two panels changed in one event both follow.
    bar.SetPanelText(0, QStringLiteral("1"));
    QCoreApplication::processEvents();
    // Panel 1 began at 60 and grew for the long text; "1, 2" must leave it at the grown width.
    EXPECT_EQ(panel->width(), widened);
    EXPECT_EQ(bar.Panel(0)->width(), 50);
    bar.SetPanelText(0, longText);
    // Doubled because panel 1 already has room for longText, so only a longer text makes it grow
    // again.
    bar.SetPanelText(1, longText + longText);
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(bar.Panel(i)->contentsRect().width(),
                  panel->fontMetrics().horizontalAdvance(i ? longText + longText : longText))
            << i;
}

} // namespace
} // namespace kiln
