#include "core/panelviews/scroll_bar_fit.h"
#include "platform/scroll_bar_adapter.h"
#include "qt_test_app.h"
#include "view/view_fakes.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ScrollBarAdapterTest, QtBarsShowTheViewsScrollRange) {
    TestApp();
    test::ViewFixture f(1000, 1000, 800, 600);
    QScrollBar horizontal(Qt::Horizontal), vertical(Qt::Vertical);
    auto* h = new CScrollBarAdapter(&horizontal); // children of their bars
    auto* v = new CScrollBarAdapter(&vertical);
    f.view.SetScrollBar(h, v);
    f.view.ResizeScrollBar();
    // The core's maximum 2600 with a page of 800 is Qt's maximum 2600 - 800 + 1.
    EXPECT_EQ(horizontal.minimum(), 0);
    EXPECT_EQ(horizontal.maximum(), 1801);
    EXPECT_EQ(horizontal.pageStep(), 800);
    EXPECT_EQ(horizontal.value(), 900);
    EXPECT_EQ(vertical.maximum(), 2200 - 600 + 1);
    EXPECT_EQ(vertical.value(), 800);
    EXPECT_FALSE(horizontal.isHidden());

    horizontal.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(horizontal.value(), 916);
    horizontal.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(horizontal.value(), 948);
    horizontal.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(horizontal.value(), 916);

    horizontal.setValue(1000);
    f.view.EffectScrollBar();
    EXPECT_EQ(f.view.Info().OfsX(), -100.0);

    // A page larger than the range leaves nothing to scroll.
    h->SetPageSize(5000);
    EXPECT_EQ(horizontal.maximum(), 0);
    EXPECT_EQ(horizontal.value(), 0);
}

TEST(ScrollBarAdapterTest, AListFittedToAQtBarScrollsToItsLastRow) {
    TestApp();
    QScrollBar bar(Qt::Vertical);
    auto* field = new CScrollBarAdapter(&bar);
    FitScrollBar(field, 10, 40, 200); // 400 pixels of rows in 200
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_EQ(field->Maximum(), 400);
    EXPECT_EQ(field->PageSize(), 201);
    // The last position shows the last row's bottom at the area's bottom.
    EXPECT_EQ(bar.maximum(), 400 - 201 + 1);
    ForceSetScrollBar(field, 1000);
    EXPECT_EQ(bar.value(), 199);

    FitScrollBar(field, 5, 40, 200);
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_FALSE(field->Enabled());
    EXPECT_EQ(bar.value(), 0);
    ForceSetScrollBar(field, 50); // a disabled bar is left alone
    EXPECT_EQ(bar.value(), 0);

    // Enabled is the bar's own setting, whatever its parent's.
    QWidget parent;
    QScrollBar child(Qt::Vertical, &parent);
    CScrollBarAdapter childField(&child);
    parent.setEnabled(false);
    EXPECT_TRUE(childField.Enabled());
    childField.SetEnabled(false);
    EXPECT_FALSE(childField.Enabled());
}

} // namespace
} // namespace kiln
