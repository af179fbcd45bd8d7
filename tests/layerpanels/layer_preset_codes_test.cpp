// What a custom layer preset keeps of a layer, what it gives the layer it adds, and its keys in
// the settings file.
#include "core/panelviews/layer_preset_codes.h"

#include "core/base/config_file.h"
#include "layerpanels/plain_page.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::PlainPage;

// Saves the active layer and adds a layer back from the preset, the new layer active.
CMangaLayer* RoundTrip(PlainPage& p, TLayerPreset* preset = nullptr) {
    // The preset is read from the active layer before the add makes another layer active. A
    // refused add comes back as null, so a caller can assert on the pointer before using it.
    const TLayerPreset saved = LayerPresetFrom(*p.page.ActiveLayer(), L"Saved");
    if (preset) *preset = saved;
    return AddPresetLayer(p.page, p.undo, saved) ? p.page.ActiveLayer() : nullptr;
}

// The stored kinds 0 to 4 stand for 1bpp, 8bpp, 32bpp, vector and folder. Text and 64bpp layers
// also store 0, so the kind alone does not tell a preset made from one of them from a one-bit
// preset.
TEST(LayerPresetTest, KindAndBlendCodesOfTheSavedLayer) {
    struct Case {
        TLayerType type;
        TLayerMode mode;
        int kind;
        int code;
    };
    for (const Case& c : {Case{Layer1bpp, ModeNormal, 0, 0}, Case{Layer8bpp, ModeMul, 1, 1},
                          Case{Layer32bpp, ModeOverlay, 2, 4}, Case{LayerVector, ModeDiv, 3, 18},
                          Case{LayerFolder, ModeThrough, 4, 6}, Case{LayerFolder, ModeNormal, 4, 0},
                          Case{LayerText, ModeExclusion, 0, 19}, Case{Layer64bpp, ModeScreen, 0, 5}}) {
        PlainPage p;
        CMangaLayer* layer = p.Add(c.type);
        layer->prop.mode = c.mode;
        const TLayerPreset preset = LayerPresetFrom(*layer, L"x");
        // The streamed type and mode name the failing row, because the loop goes on after a failed
        // EXPECT.
        EXPECT_EQ(preset.kind, c.kind) << c.type;
        EXPECT_EQ(preset.mode, c.code) << c.mode;
    }
}

// For a folder, a saved ModeNormal (code 0) and a saved ModeThrough (code 6) both come back as
// ModeThrough, while ModeMul (code 1) is kept.
TEST(LayerPresetTest, AFolderComesBackPassingThroughUnlessANamedModeWasSaved) {
    PlainPage p;
    CMangaLayer* folder = p.Add(LayerFolder);
    folder->prop.mode = ModeNormal;
    CMangaLayer* added = RoundTrip(p);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, LayerFolder);
    EXPECT_EQ(added->prop.mode, ModeThrough);
    // The folder just added is the active layer, so the next round trip saves this one and not the
    // first folder.
    added->prop.mode = ModeThrough;
    EXPECT_EQ(RoundTrip(p)->prop.mode, ModeThrough);
    added->prop.mode = ModeMul;
    // The second round trip left its own new folder active. Without this step the preset would be
    // taken from that pass-through folder and ModeMul would not be saved.
    p.page.SetActive(p.page.layers.index_of(added));
    EXPECT_EQ(RoundTrip(p)->prop.mode, ModeMul);
}

// A text layer is stored as kind 0, and kind 0 creates a Layer1bpp, so the text type is lost on
// the way.
TEST(LayerPresetTest, ATextLayerIsSavedAsAOneBitLayer) {
    PlainPage p;
    p.Add(LayerText);
    CMangaLayer* added = RoundTrip(p);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, Layer1bpp);
}

TEST(LayerPresetTest, AColourLayerRestoresOpacityModeDraftAndMaskButNotTheColour) {
    PlainPage p;
    CMangaLayer* layer = p.Add(Layer32bpp);
    layer->prop.alpha = 77;
    layer->prop.mode = ModeScreen;
    layer->prop.draft = true;
    layer->prop.masking = true;
    layer->prop.maskingType = 1;
    layer->prop.color = Bpp32(0xFF00FF00);
    // The copy of the preset lets the test look at the stored numbers as well as at the layer
    // built from them.
    TLayerPreset preset;
    CMangaLayer* added = RoundTrip(p, &preset);
    ASSERT_NE(added, nullptr);
    // The mask flag and its type share one number: masking on with maskingType 1 is stored as 2,
    // and the add turns it back into both properties.
    EXPECT_EQ(preset.mask, 2);
    EXPECT_EQ(added->type, Layer32bpp);
    EXPECT_EQ(added->prop.name, L"Saved");
    EXPECT_EQ(added->prop.alpha, 77);
    EXPECT_EQ(added->prop.mode, ModeScreen);
    EXPECT_TRUE(added->prop.draft);
    EXPECT_TRUE(added->prop.masking);
    EXPECT_EQ(added->prop.maskingType, 1);
    // The green given to the source does not arrive; the new 32bpp layer holds opaque black.
    EXPECT_EQ(added->prop.color.Word(), 0xFF000000u);
    EXPECT_EQ(p.NewestLabel(), "Layer Add");
}

// Of the halftone only its presence and line count survive: a HalftoneXLine tone at 45 lines
// returns as HalftoneCircle at 45. Unlike the 32bpp layer, this one gets its colour back.
TEST(LayerPresetTest, AGreyLayerKeepsItsColourAndItsToneComesBackAsRoundDots) {
    PlainPage p;
    CMangaLayer* layer = p.Add(Layer8bpp);
    layer->prop.color = Bpp32(0xFF2040C0);
    layer->SetHalftone(HalftoneXLine, 45, true);
    CMangaLayer* added = RoundTrip(p);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, Layer8bpp);
    EXPECT_EQ(added->prop.color.Word(), 0xFF2040C0u);
    EXPECT_EQ(added->prop.halftoneType, HalftoneCircle);
    EXPECT_EQ(added->prop.halftoneLine, 45);
    EXPECT_FALSE(added->prop.masking);
}

TEST(LayerPresetTest, AnUnknownKindAddsNothingAndRecordsNothing) {
    PlainPage p;
    p.Add(Layer32bpp);
    TLayerPreset preset;
    // 9 lies outside the kinds 0 to 4 that the codes use.
    preset.kind = 9;
    EXPECT_FALSE(AddPresetLayer(p.page, p.undo, preset));
    EXPECT_EQ(p.page.LayerCount(), 1);
    // A revision still at 0 shows that the refused add pushed no undo step.
    EXPECT_EQ(p.undo.m_revision, 0u);
}

// A number is cut to its low byte on reading: 300 is 256 + 44, so red becomes 44, while 128 fits
// and stays as it is.
TEST(LayerPresetSettingsTest, KeysAreReadByTheirLowBytesAndOnlyDefinedSlotsAreWritten) {
    CConfigFile file;
    ConfigSetNum(file, "LayerWindow", "CustomLayerColorR0", 300);
    ConfigSetNum(file, "LayerWindow", "CustomLayerAlpha0", 128);
    ConfigSetStrW(file, "LayerWindow", "CustomLayerName0", L"下書き");
    TLayerPresets presets;
    ReadLayerPresets(file, presets);
    EXPECT_EQ(presets[0].color.r, 44);
    // Neither the colour's alpha nor the halftone lines were put into the file, so 255 and 60 are
    // what absent keys give.
    EXPECT_EQ(presets[0].color.a, 255);
    EXPECT_EQ(presets[0].alpha, 128);
    EXPECT_EQ(presets[0].halftoneLine, 60);
    EXPECT_EQ(presets[0].name, L"下書き");
    EXPECT_FALSE(presets[1].Defined());

    // Slot 3 is filled while 1 and 2 stay undefined, so the writer has to skip over a gap and not
    // stop at the first undefined slot.
    presets[3].name = L"Ink";
    presets[3].kind = 1;
    presets[3].halftoneEnabled = true;
    presets[3].halftoneLine = 85;
    presets[3].mask = 2;
    CConfigFile written;
    WriteLayerPresets(written, presets);
    CConfigValue* value = nullptr;
    EXPECT_FALSE(written.GetValue("LayerWindow", "CustomLayerType1", &value));
    TLayerPresets back;
    ReadLayerPresets(written, back);
    EXPECT_EQ(back[0].color.r, 44);
    EXPECT_EQ(back[0].name, L"下書き");
    EXPECT_EQ(back[3].name, L"Ink");
    EXPECT_EQ(back[3].kind, 1);
    EXPECT_TRUE(back[3].halftoneEnabled);
    EXPECT_EQ(back[3].halftoneLine, 85);
    EXPECT_EQ(back[3].mask, 2);
}

// A slot counts as defined once it has a name. Slot 2 reads "&3 Ink" in a menu, counted from one
// with its shortcut digit, but the undefined slot 1 reads "Undefined1", its index counted from
// zero.
TEST(LayerPresetLabelTest, DefinedSlotsCountFromOneUndefinedOnesFromZero) {
    TLayerPresets presets;
    EXPECT_EQ(FirstFreeLayerPreset(presets), 0);
    presets[0].name = L"Sketch";
    presets[2].name = L"Ink";
    EXPECT_EQ(LayerPresetLabel(presets, 2, true), L"&3 Ink");
    EXPECT_EQ(LayerPresetLabel(presets, 2, false), L"Ink");
    EXPECT_EQ(LayerPresetLabel(presets, 1, true), L"Undefined1");
    EXPECT_EQ(FirstFreeLayerPreset(presets), 1);
    for (TLayerPreset& preset : presets) preset.name = L"n";
    // With no slot free the answer is 0 again, so a caller cannot take 0 to mean that slot 0 is
    // empty.
    EXPECT_EQ(FirstFreeLayerPreset(presets), 0);
}

// Opacity is shown as a percentage of 255, so 128 reads 50%. A text layer has no kind word, and
// its summary starts with the percentage.
TEST(LayerPresetLabelTest, TheSummaryNamesKindOpacityAndMode) {
    PlainPage p;
    CMangaLayer* layer = p.Add(Layer32bpp);
    EXPECT_EQ(LayerPresetSummary(*layer), L"32bpp 100% [Normal] ...");
    layer = p.Add(LayerFolder);
    layer->prop.alpha = 128;
    EXPECT_EQ(LayerPresetSummary(*layer), L"Folder 50% [Through] ...");
    EXPECT_EQ(LayerPresetSummary(*p.Add(LayerText)), L"100% [Normal] ...");
}

} // namespace
} // namespace kiln
