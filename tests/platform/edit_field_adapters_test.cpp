/*
 * Lets the unit size manager work on real Qt line edits and combo boxes through their adapters:
 * values set in it appear in the widgets, and widget changes reach it when its handlers are
 * called.
 */
#include "core/base/unit_size_manager.h"
#include "platform/edit_field_adapters.h"
#include "qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(EditFieldAdaptersTest, UnitSizeManagerDrivesQtWidgets) {
    TestApp();
    QLineEdit widthEdit, heightEdit;
    QComboBox widthUnit, heightUnit;
    // The items stand in the order of the manager's unit constants, which serve as combo box
    // indexes.
    for (QComboBox* box : {&widthUnit, &heightUnit}) box->addItems({"px", "cm", "inch", "%"});
    CLineEditField widthField(&widthEdit), heightField(&heightEdit);
    CComboBoxField widthChoice(&widthUnit), heightChoice(&heightUnit);
    CUnitSizeManager sizes;
    sizes.Init(&widthField, &widthChoice, &heightField, &heightChoice);
    sizes.Set(CUnitSizeManager::UnitPixel, CUnitSizeManager::UnitInch, 1000.0, 2.0, 300);
    EXPECT_EQ(widthEdit.text(), "1000");
    EXPECT_EQ(heightEdit.text(), "2");
    EXPECT_EQ(heightUnit.currentIndex(), CUnitSizeManager::UnitInch);

    widthUnit.setCurrentIndex(CUnitSizeManager::UnitCm);
    sizes.OnSelectUnitX(300);
    // 1000 pixels at 300 per inch are 3.333 inches, or 8.47 cm after rounding.
    EXPECT_EQ(widthEdit.text(), "8.47");
    widthEdit.setText("2.54");
    sizes.OnWidthKeyUp(300);
    // 2.54 cm is one inch, so the width in pixels is 300.
    EXPECT_DOUBLE_EQ(sizes.Width(), 300.0);
}

} // namespace
} // namespace kiln
