// The sea-urchin lines dialog: the centre slider follows the taper boxes (also after Reset), and
// the spikes lie in the ellipse inscribed in the page, moved only inward by the offset randomness.
#include "app/filterdialogs/effect_line_urchin_dialog.h"
#include "effect_line_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class UrchinLinesDialogTest : public EffectLineFixture {
protected:
    UrchinLinesDialogTest() { OpenDocument(1000, 600); }

    // The inked pixels' distances from the page centre, 1 on the inscribed ellipse: the largest
    // and the mean.
    void EllipseRadii(double* largest, double* mean) {
        const CMangaLayer& layer = *Page().ActiveLayer();
        double sum = 0;
        int n = 0;
        *largest = 0;
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x) {
                if (!Inked(layer, x, y)) continue;
                const double dx = (x + 0.5 - 500) / 500, dy = (y + 0.5 - 300) / 300;
                const double r = std::sqrt(dx * dx + dy * dy);
                *largest = std::max(*largest, r);
                sum += r;
                ++n;
            }
        *mean = n ? sum / n : 0;
    }
};

TEST_F(UrchinLinesDialogTest, TheCentreSliderNeedsBothTaperBoxes) {
    auto form = Make<TFormFilterUni>();
    EXPECT_TRUE(form->TrackBarCenter->isEnabled());
    form->CheckBoxOutside->click();
    EXPECT_FALSE(form->TrackBarCenter->isEnabled());
    form->CheckBoxInside->click();
    form->CheckBoxOutside->click();
    EXPECT_FALSE(form->TrackBarCenter->isEnabled());
    form->show();
    const int before = document->repaints;
    form->ButtonReset->click();
    EXPECT_TRUE(form->CheckBoxOutside->isChecked());
    EXPECT_TRUE(form->CheckBoxInside->isChecked());
    EXPECT_TRUE(form->TrackBarCenter->isEnabled()) << "Reset turns the boxes on from code";
    EXPECT_EQ(document->repaints, before + 1) << "one full preview";
    form->hide();
}

TEST_F(UrchinLinesDialogTest, SpikesLieInTheEllipseInscribedInThePage) {
    auto form = Make<TFormFilterUni>();
    Answer(*form, FilterUniExecute, false);
    EXPECT_EQ(form->CenterX(), 500);
    EXPECT_EQ(form->CenterY(), 300);
    Answer(*form, FilterUniExecute);
    double largest = 0, mean = 0;
    EllipseRadii(&largest, &mean);
    EXPECT_LE(largest, 1.01);
    EXPECT_GT(largest, 0.95);
    // From half the ellipse to the ellipse itself, the length randomness shortening them.
    EXPECT_GT(mean, 0.5);
    document->UndoRedoAct(0);

    form->TrackBarOffsetRandom->setValue(100);
    Answer(*form, FilterUniExecute);
    double largestMoved = 0, meanMoved = 0;
    EllipseRadii(&largestMoved, &meanMoved);
    EXPECT_LE(largestMoved, 1.01) << "never outward";
    EXPECT_LT(meanMoved, mean - 0.1) << "inward";
}

} // namespace
} // namespace kiln
