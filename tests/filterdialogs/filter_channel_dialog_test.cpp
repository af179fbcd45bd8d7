// The channel amplification dialog over a real document window: the percent sliders and their
// reset buttons preview at every change, OK multiplies the channels as one undo step on 32-bit
// layers only, and each opening starts at 100 / 100 / 100.
#include "app/filterdialogs/filter_channel_dialog.h"

#include "filter_dialog_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

class ChannelDialogTest : public FilterDialogFixture {
protected:
    ChannelDialogTest() {
        OpenDocument(300, 200);
        form = std::make_unique<TFormFilterChannel>(Doc(), host);
    }
    ~ChannelDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // Filter > Channel amplification; set runs in the open dialog, then OK.
    void ExecuteOk(std::function<void()> set) {
        QTimer::singleShot(0, form.get(), [this, set] {
            set();
            form->BitBtnOk->click();
        });
        FilterChannelExecute(Doc(), host, nullptr);
    }

    std::unique_ptr<TFormFilterChannel> form;
};

TEST_F(ChannelDialogTest, ChangesAndResetButtonsPreview) {
    form->show();
    EXPECT_EQ(Previews(), 1);
    form->TrackBarG->setValue(250);
    EXPECT_EQ(form->LabelG->text(), QStringLiteral("250 %"));
    EXPECT_EQ(Previews(), 2);
    form->ButtonG->click();
    EXPECT_EQ(form->TrackBarG->value(), 100);
    EXPECT_EQ(form->LabelG->text(), QStringLiteral("100 %"));
    EXPECT_EQ(Previews(), 3);
    form->hide();
}

// 0 % red removes red; 300 % green takes every value from 85 up to 255; each opening starts at
// 100 again, without a preview for the placing.
TEST_F(ChannelDialogTest, OkMultipliesAsOneStepAndReopensAtHundred) {
    CMangaLayer& layer = *Page().ActiveLayer();
    for (int g = 0; g < 256; ++g) layer.img32.PixelSet(g, 10, TBpp32{30, uint8_t(g), 200, 255});
    layer.OnUpdate();
    ExecuteOk([this] {
        form->TrackBarR->setValue(0);
        form->TrackBarG->setValue(300);
    });
    EXPECT_EQ(NewestLabel(), "Filter (Channel)");
    for (int g = 0; g < 256; ++g) {
        const TBpp32 p = layer.img32.PixelGet(g, 10);
        ASSERT_EQ(p.r, 0);
        ASSERT_EQ(p.b, 30);
        ASSERT_EQ(p.g, g >= 85 ? 255 : g * 3) << g;
    }
    int sliders[3] = {};
    ExecuteOk([this, &sliders] {
        sliders[0] = form->TrackBarR->value(), sliders[1] = form->TrackBarG->value();
        sliders[2] = form->TrackBarB->value();
    });
    EXPECT_EQ(sliders[0], 100);
    EXPECT_EQ(sliders[1], 100);
    EXPECT_EQ(sliders[2], 100);
}

TEST_F(ChannelDialogTest, OtherDepthsRecordNothing) {
    for (TLayerType type : {Layer8bpp, Layer1bpp}) {
        SCOPED_TRACE(int(type));
        Add(type);
        const TUndoData* newest = History().NextUndo();
        ExecuteOk([this] { form->TrackBarR->setValue(0); });
        EXPECT_EQ(History().NextUndo(), newest);
    }
}

} // namespace
} // namespace kiln
