// Every read-out of an opacity or 8-bit density, and every box that makes one from a percent,
// rounds alike: a layer set to 70 % holds 179, and the layer row, the slider's label, Layer
// Property, the status summary, the object dialogs, the homogenise dialog and the grey density all
// read 70 % back.
#include "app/layerpanels/homo_form.h"
#include "app/layerpanels/layer_property_form.h"
#include "app/layerpanels/object_image_form.h"
#include "app/layerpanels/object_property_form.h"
#include "core/base/opacity_percent.h"
#include "core/panelviews/colour_texts.h"
#include "core/panelviews/layer_blend_list.h"
#include "core/panelviews/layer_preset_codes.h"
#include "core/panelviews/layer_row_text.h"
#include "layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

class OpacityReadoutsTest : public ::testing::Test {
protected:
    test::PlainPage plain;
    CMangaLayer* layer = plain.Add(Layer8bpp);
};

TEST_F(OpacityReadoutsTest, EveryPlaceReadsTheSamePercent) {
    const std::pair<int, const wchar_t*> cases[] = {{0, L"0"},    {1, L"1"},    {2, L"1"},    {128, L"50"},
                                                    {178, L"70"}, {179, L"70"}, {180, L"71"}, {181, L"71"},
                                                    {252, L"99"}, {254, L"99"}, {255, L"100"}};
    CLayerPropertyForm property;
    CObjectImageForm image;
    CObjectPropertyForm object;
    CHomoForm homo;
    const std::pair<const char*, std::function<std::wstring(int)>> places[] = {
        {"layer strip label",
         [](int v) {
             const std::string text = Per(v);
             return std::wstring(text.begin(), text.end());
         }},
        {"layer row",
         [&](int v) {
             layer->prop.alpha = uint8_t(v);
             const std::wstring row = LayerRowName(plain.page, plain.page.ActiveIndex(), true);
             const size_t open = row.find(L" [");
             return open == std::wstring::npos ? L"100%" : row.substr(open + 2, row.size() - open - 3);
         }},
        {"status summary",
         [&](int v) {
             layer->prop.alpha = uint8_t(v);
             const std::wstring summary = LayerPresetSummary(*layer);
             return summary.substr(5, summary.find(L' ', 5) - 5); // past "8bpp "
         }},
        {"Layer Property",
         [&](int v) {
             layer->prop.alpha = uint8_t(v);
             property.Initialize(*layer, plain.page);
             return property.AlphaLabel();
         }},
        {"image object",
         [&](int v) {
             image.controls.alpha = v;
             return image.AlphaLabel();
         }},
        {"object property",
         [&](int v) {
             object.controls.alpha = v;
             return object.AlphaLabel();
         }},
        {"homogenise",
         [&](int v) {
             // From the bar's minimum, so that a typed 0 stays 0.
             homo.EditValueKeyUp(L"1");
             homo.EditValueKeyUp(std::to_wstring(v));
             return homo.Caption();
         }},
        {"grey density",
         [](int v) {
             const auto grey = uint8_t(255 - v);
             const std::wstring label = DensityLabel(TBpp32{grey, grey, grey, 255});
             return label.substr(2, label.size() - 6) + L"%"; // "[ 70 % ]"
         }},
    };
    for (const auto& [place, read] : places)
        for (const auto& [value, percent] : cases)
            EXPECT_EQ(read(value), std::wstring(percent) + L"%") << place << " at " << value;
}

// A percent typed or dragged becomes the value that reads as that percent again; the slider's
// positions between whole values store what their label showed.
TEST_F(OpacityReadoutsTest, PercentsAndSliderPositionsRoundTrip) {
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(OpacityPercent(OpacityFromPercent(percent)), percent) << percent;
    for (const auto& [percent, value] :
         {std::pair{70.0, 179}, {30.0, 77}, {30.7, 78}, {50.0, 128}, {1.0, 3}, {-5.0, 0}, {250.0, 255}})
        EXPECT_EQ(OpacityFromPercent(percent), value) << percent;
    // 70 px along the layer strip's 100 px slider stands at 178.5.
    for (const auto& [position, value] : {std::pair{178.5, 179}, {178.4, 178}, {-1.0, 0}, {255.9, 255}})
        EXPECT_EQ(OpacityAt(position), value) << position;
}

} // namespace
} // namespace kiln
