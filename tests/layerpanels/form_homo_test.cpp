// The homogenise dialog's widgets follow its rules as the artist types and drags.
#include "app/layerpanels/form_homo.h"

#include "platform/qt_test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(FormHomo, TypingMovesTheBarAndTheBarWritesBackOnlyWhenTheyDisagree) {
    TestApp();
    TFormHomo dialog;
    dialog.Init(Bpp32(0xFF000000));
    dialog.show();
    EXPECT_EQ(dialog.EditValue->text(), QStringLiteral("255"));
    EXPECT_EQ(dialog.LabelValue->text(), QStringLiteral("100%"));

    // The old text is selected first, so the keys replace it. They arrive one at a time: the
    // dialog sees 1 and 12 on the way to 128.
    const auto type = [&](const char* text) {
        dialog.EditValue->selectAll();
        QTest::keyClicks(dialog.EditValue, QString::fromLatin1(text));
    };
    type("128");
    EXPECT_EQ(dialog.TrackBar->value(), 128);
    EXPECT_EQ(dialog.LabelValue->text(), QStringLiteral("50%"));
    // Above the bar's top the typed text stays: 300 remains in the box while the bar and Value()
    // stop at 255.
    type("300");
    EXPECT_EQ(dialog.TrackBar->value(), 255);
    EXPECT_EQ(dialog.EditValue->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog.LabelValue->text(), QStringLiteral("100%"));
    EXPECT_EQ(dialog.Value(), 255);
    // Below the bar's bottom the text is rewritten: 0 becomes 1. One of 255 is about 0.4 percent,
    // yet the label reads 1%, not 0%.
    type("0");
    EXPECT_EQ(dialog.TrackBar->value(), 1);
    EXPECT_EQ(dialog.EditValue->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.LabelValue->text(), QStringLiteral("1%"));

    dialog.TrackBar->setValue(200); // a drag
    EXPECT_EQ(dialog.EditValue->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.Value(), 200);
}

} // namespace
} // namespace kiln
