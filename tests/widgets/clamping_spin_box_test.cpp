#include "app/widgets/clamping_spin_box.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Typed digits as an artist types them, one key at a time, into a box of 1..256.
int Typed(const QString& keys, const QString& suffix = {}) {
    kiln::TestApp();
    TClampingSpinBox box;
    box.setRange(1, 256);
    box.setSuffix(suffix);
    box.selectAll();
    QTest::keyClicks(&box, keys);
    return box.value();
}

TEST(ClampingSpinBox, ATypedValuePastTheMaximumIsTheMaximum) {
    for (const auto& [keys, value] :
         {std::pair{"300", 256}, {"99999", 256}, {"256", 256}, {"25", 25}, {"3", 3}})
        EXPECT_EQ(Typed(keys), value) << keys;
    EXPECT_EQ(Typed("300", " px"), 256);
}

} // namespace
