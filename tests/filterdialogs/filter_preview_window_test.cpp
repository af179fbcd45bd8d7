// The filters whose pixels read their neighbours, previewed at 100 % in the middle of a page: the
// window shows the bytes OK then writes there, also where the filter reads far beyond the
// window's edges, on 8-bit layers and with a selection across the window's edge. Each dialog is
// previewed at its first settings, then at the case's, then once more at the same place.
#include "app/filterdialogs/filter_chromatic_dialog.h"
#include "app/filterdialogs/filter_lens_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/filterdialogs/filter_motion_dialog.h"
#include "app/filterdialogs/filter_unsharp_dialog.h"
#include "filter_dialog_fixture.h"
#include "view/page_paint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

class PreviewWindowTest;

struct TPreviewCase {
    std::string name;
    TLayerType type;
    bool selected;
    std::function<TWindowCheck(PreviewWindowTest&)> run;
    // Page pixels the window lies further right and down than usual.
    int scroll = 0;
};

class PreviewWindowTest : public FilterDialogFixture, public ::testing::WithParamInterface<TPreviewCase> {
public:
    // The dialog made on the document, previewed by steps, against what its OK writes.
    template <class Form>
    TWindowCheck PreviewThenOk(void (*execute)(CDocument&, CStatusSink&, QWidget*),
                               const std::function<void(Form&)>& steps) {
        Form form(Doc(), host);
        form.SetClock([this] { return now; });
        return PreviewAgainstOk(
            shown, [&] { steps(form); }, [&] { ExecuteOk(form, execute); });
    }
    // radius and amount are slider positions.
    TWindowCheck Unsharp(int radius, int amount) {
        return PreviewThenOk<TFormFilterUnsharp>(FilterUnsharpMaskExecute, [&](auto& form) {
            form.show();
            form.TrackBarRadius->setValue(radius);
            form.TrackBarApply->setValue(amount);
            Rest([&] { form.TimerUpdateTimer(); });
            form.UpdateChild();
        });
    }
    // The direction is a press on the pad at (padX, padY). With strengths before, those are
    // previewed first, in turn, and the window is compared at the timer's preview of strength.
    TWindowCheck Motion(int strength, int padX, int padY, std::vector<int> before = {}) {
        return PreviewThenOk<TFormFilterMotion>(FilterMotionExecute, [&](auto& form) {
            form.CheckBoxPreview->setChecked(true);
            form.Initialize();
            form.show();
            form.PaintBoxDirMouseDown(padX, padY);
            const bool again = before.empty();
            before.push_back(strength);
            for (int s : before) {
                form.TrackBarStrength->setValue(s);
                Rest([&] { form.TimerTimer(); });
            }
            if (again) form.UpdateChild();
        });
    }
    // radius and bright are slider positions; the preview is ticked until it is whole.
    TWindowCheck Lens(int radius, int bright) {
        return PreviewThenOk<TFormFilterLens>(FilterLensExecute, [&](auto& form) {
            form.show();
            form.TrackBarRadius->setValue(radius);
            form.TrackBarAdjust->setValue(bright);
            Rest([&] { form.TimerUpdateTimer(); });
            while (form.PreviewInProgress()) form.TimerUpdateTimer();
        });
    }
    TWindowCheck Mosaic(int width, int height, int mode) {
        return PreviewThenOk<TFormFilterMosaic>(FilterMosaicExecute, [&](auto& form) {
            form.ComboBoxType->setCurrentIndex(mode);
            form.show();
            form.UpDownX->setValue(width);
            form.UpDownY->setValue(height);
            Rest([&] { form.TimerUpdateTimer(); });
            form.UpdateChild();
        });
    }
    TWindowCheck Chromatic(int x, int y) {
        return PreviewThenOk<TFormFilterChromaticAbe>(FilterChromaticAbeExecute, [&](auto& form) {
            form.show();
            form.TrackBarValueX->setValue(x);
            form.TrackBarValueY->setValue(y);
            Rest([&] { form.TimerUpdateTimer(); });
            form.UpdateChild();
        });
    }

protected:
    void SetUp() override {
        shown = OpenScrolledDocument(GetParam().scroll);
        CMangaLayer* layer = GetParam().type == Layer8bpp ? Add(Layer8bpp) : Page().ActiveLayer();
        PaintBlots(*layer);
        Page().UpdateCopy();
        if (GetParam().selected) test::SelectRect(Page(), NRECT(shown.x + 40, shown.y - 100, 200, 300));
    }

    // Timer ticks 100 ms apart, long enough for every dialog's quiet time.
    void Rest(const std::function<void()>& tick) {
        for (int t = 0; t < 700; t += 100) {
            now += 100;
            tick();
        }
    }
    // The dialog hidden, then its menu command answered with OK.
    template <class Form> void ExecuteOk(Form& form, void (*execute)(CDocument&, CStatusSink&, QWidget*)) {
        form.hide();
        QTimer::singleShot(0, &form, [&form] { form.BitBtnOk->click(); });
        execute(Doc(), host, nullptr);
    }

    NRECT shown;
    uint32_t now = 1000000;
};

TEST_P(PreviewWindowTest, ThePreviewShowsWhatOkWritesInTheWindow) {
    const TWindowCheck check = GetParam().run(*this);
    EXPECT_EQ(check.differing, 0);
    EXPECT_GT(check.changed, shown.width * shown.height / 50) << "filtered";
}

// Positions on the radius sliders: unsharp 30 is 4.1 pixels (the exact blur), 120 is 50 (the
// box blur), 60 is 7.6; lens 14 is 2.575, which OK takes as 2, and 110 is 40.
const TPreviewCase kCases[] = {
    {"UnsharpSmall", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Unsharp(30, 100); }},
    {"UnsharpWideSelected", Layer32bpp, true, [](PreviewWindowTest& t) { return t.Unsharp(120, 150); }},
    {"UnsharpGrey", Layer8bpp, false, [](PreviewWindowTest& t) { return t.Unsharp(60, 200); }},
    {"MotionShort", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Motion(4, 60, 32); }},
    {"MotionLongSlanted", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Motion(64, 60, 50); }},
    {"MotionUpSelected", Layer32bpp, true, [](PreviewWindowTest& t) { return t.Motion(60, 32, 0); }},
    // The window's right edge 10 pixels short of a tile: the short smear writes whole tiles past
    // its range, up to where the wider one reads.
    {"MotionAfterLongerAndShorter", Layer32bpp, false,
     [](PreviewWindowTest& t) {
         return t.Motion(32, 60, 50, {64, 4});
     },
     61},
    {"MotionGrey", Layer8bpp, false, [](PreviewWindowTest& t) { return t.Motion(50, 0, 20); }},
    {"LensHalfPixel", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Lens(14, 0); }},
    {"LensWide", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Lens(110, 50); }},
    {"LensWideSelected", Layer32bpp, true, [](PreviewWindowTest& t) { return t.Lens(110, 0); }},
    {"MosaicSquare", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Mosaic(40, 40, 1); }},
    {"MosaicWideBlendSelected", Layer32bpp, true, [](PreviewWindowTest& t) { return t.Mosaic(255, 100, 0); }},
    {"MosaicCellsSelected", Layer32bpp, true, [](PreviewWindowTest& t) { return t.Mosaic(70, 90, 1); }},
    {"MosaicGrey", Layer8bpp, false, [](PreviewWindowTest& t) { return t.Mosaic(77, 77, 1); }},
    {"Chromatic", Layer32bpp, false, [](PreviewWindowTest& t) { return t.Chromatic(40, -20); }},
};

INSTANTIATE_TEST_SUITE_P(NeighbourFilters, PreviewWindowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TPreviewCase>& info) { return info.param.name; });

} // namespace
} // namespace kiln
