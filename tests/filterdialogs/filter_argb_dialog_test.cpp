// The ARGB channel operation dialog over a real document window: Reset enabled exactly off the
// identity, a preview at every choice, the last choice kept for the next opening, and OK as one
// undo step on 32-bit layers only.
#include "app/filterdialogs/filter_argb_dialog.h"

#include "core/filters/channel_op.h"
#include "filter_dialog_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class ArgbDialogTest : public FilterDialogFixture {
protected:
    ArgbDialogTest() {
        OpenDocument(300, 200);
        form = std::make_unique<TFormFilterARGB>(Doc(), host);
    }
    ~ArgbDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    void Execute(bool ok) {
        QTimer::singleShot(0, form.get(),
                           [this, ok] { (ok ? form->BitBtnOk : form->BitBtnCancel)->click(); });
        FilterARGBExecute(Doc(), host, nullptr);
    }

    std::unique_ptr<TFormFilterARGB> form;
};

TEST_F(ArgbDialogTest, ResetIsEnabledExactlyOffTheIdentity) {
    EXPECT_TRUE(form->IsIdentity());
    EXPECT_FALSE(form->ButtonReset->isEnabled());
    EXPECT_EQ(form->ComboBoxR->count(), 12);
    EXPECT_EQ(form->ComboBoxR->itemText(11), QStringLiteral("255 - (R + G + B) / 3"));
    form->ComboBoxG->setCurrentIndex(ChannelB);
    EXPECT_TRUE(form->ButtonReset->isEnabled());
    EXPECT_EQ(Previews(), 1);
    form->ComboBoxG->setCurrentIndex(ChannelG);
    EXPECT_FALSE(form->ButtonReset->isEnabled()) << "back at the identity by hand";
    form->ComboBoxA->setCurrentIndex(ChannelFull);
    EXPECT_EQ(Previews(), 3);
    form->ButtonReset->click();
    EXPECT_TRUE(form->IsIdentity());
    EXPECT_FALSE(form->ButtonReset->isEnabled());
    EXPECT_EQ(Previews(), 4) << "one preview for the reset, none for its four choices";
}

// R from B and B from R swaps the layer's red and blue as one undo step; the dialog reopens
// with that choice and previews it at once.
TEST_F(ArgbDialogTest, OkSwapsRedAndBlueAndTheChoiceStays) {
    CMangaLayer& layer = *Page().ActiveLayer();
    layer.img32.PixelSet(40, 30, TBpp32{10, 20, 200, 255});
    layer.OnUpdate();
    form->ComboBoxR->setCurrentIndex(ChannelB);
    form->ComboBoxB->setCurrentIndex(ChannelR);
    Execute(true);
    EXPECT_EQ(layer.img32.PixelGet(40, 30), (TBpp32{200, 20, 10, 255}));
    EXPECT_EQ(NewestLabel(), "Filter (ARGB)");
    EXPECT_EQ(LogLines(L"ChannelOp 32: "), 1);
    const int previews = Previews();
    Execute(false);
    EXPECT_EQ(Previews(), previews + 1);
    EXPECT_EQ(form->ComboBoxR->currentIndex(), ChannelB);
    EXPECT_EQ(form->ComboBoxB->currentIndex(), ChannelR);
    EXPECT_TRUE(form->ButtonReset->isEnabled());
}

TEST_F(ArgbDialogTest, OtherDepthsRecordNothing) {
    form->ComboBoxA->setCurrentIndex(ChannelFull);
    for (TLayerType type : {Layer8bpp, Layer1bpp}) {
        SCOPED_TRACE(int(type));
        Add(type);
        const TUndoData* newest = History().NextUndo();
        Execute(true);
        EXPECT_EQ(History().NextUndo(), newest);
    }
}

} // namespace
} // namespace kiln
