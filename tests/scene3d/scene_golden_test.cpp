// Whole pictures of trigonometry-free scenes against kept PNG files, compared by ImageMagick.
// base_scene.png is written by base_scene.py from the scene's description; the others were
// kept from a render once the pixels these tests state had checked. To write them again from
// the current renderer, run the tests with KILN_WRITE_SCENE_GOLDEN=1 and review the pictures.
#include "core/image/png_save.h"

#include "base/test_files.h"
#include "scene3d/scene_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using namespace test;

const fs::path kGoldenDir = fs::path(TOLVEX_TEST_DATA) / "scene3d";

enum class TGolden { FromScript, FromRender };

// No pixel differs between the render and the kept picture, as ImageMagick's compare counts.
void ExpectSameAsGolden(const CImage32& img, const std::string& name, TGolden source = TGolden::FromRender) {
    const fs::path golden = kGoldenDir / name;
    if (source == TGolden::FromRender && std::getenv("KILN_WRITE_SCENE_GOLDEN")) {
        ASSERT_TRUE(SavePng32(golden, &img, nullptr, nullptr));
    }
    TempFolder dir;
    const fs::path rendered = dir / name;
    ASSERT_TRUE(SavePng32(rendered, &img, nullptr, nullptr));
    const std::string out =
        RunCommand("compare -metric AE '" + rendered.string() + "' '" + golden.string() + "' null: 2>&1");
    EXPECT_EQ(out, "0") << name;
}

TEST(SceneGoldenTest, BaseSceneIsItsDescription) {
    TScene s;
    MakeBaseScene(s);
    s.scene.culling = true;
    s.scene.shadowing = false;
    TRender r = Render(s.scene);
    EXPECT_EQ(Count(r.lines, kGreen), 3388);
    EXPECT_EQ(Count(r.lines, kHorizon), 871);
    EXPECT_EQ(Count(r.lines, kWhite), 640 * 480 - 3388 - 871);
    EXPECT_EQ(Count(r.shadow, kShadowKey), 640 * 480);
    ExpectSameAsGolden(r.lines, "base_scene.png", TGolden::FromScript);
}

TEST(SceneGoldenTest, ShadowDarkensTheFootprintOnTheComposedPage) {
    TScene s;
    MakeBaseScene(s);
    TRender r = Render(s.scene);
    // The footprint (220, 290), (420, 290), (520, 340), (120, 340), two columns narrower on
    // each side per row up.
    EXPECT_EQ(Count(r.shadow, 0xff000000), 14900);
    EXPECT_EQ(Count(r.shadow,
                    [](int x, int y, uint32_t c) {
                        const int inset = 2 * (340 - y);
                        return c == 0xff000000 &&
                               (y < 290 || y > 339 || x < 120 + inset - 1 || x > 520 - inset);
                    }),
              0);
    const CImage32 before = r.lines;
    r.Compose();
    EXPECT_EQ(Count(r.lines,
                    [&](int x, int y, uint32_t c) {
                        const bool shaded = At(r.shadow, x, y) == 0xff000000;
                        const uint32_t under = At(before, x, y);
                        return shaded ? (under == kWhite) != (c == 0xffefefef) || c == under : c != under;
                    }),
              0);
    ExpectSameAsGolden(r.lines, "box_shadow.png");
}

TEST(SceneGoldenTest, InactiveObjectsFadeAndTheStageGoesFirst) {
    TScene s;
    MakeBaseScene(s);
    CObject3D* stage = s.list.Add();
    stage->SetPlaneXZ(512, 512, 2, 2); // nearer than the box, yet drawn before it
    stage->stage = true;
    stage->color = CObject3D::ColorStage();
    CObject3D* other = s.list.Add();
    other->SetBox(64, 256, 64);
    other->pos.Set(-192, 0, 128);
    s.list.set_active(0);
    s.scene.fadeInactive = true;
    TRender r = Render(s.scene);
    EXPECT_EQ(Count(r.lines, 0xffff0000), 0);
    EXPECT_GT(Count(r.lines, 0xffffc4c4), 0);
    EXPECT_GT(Count(r.lines, 0xfff4f4f4), 0); // the stage's 0xffd0d0d0
    EXPECT_EQ(Count(r.lines, CObject3D::ColorStage().Word()), 0);
    // The stage's middle grid line lies under the box's near bottom edge.
    EXPECT_EQ(At(r.lines, 320, 340), kGreen);
    EXPECT_EQ(At(r.lines, 110, 340), 0xfff4f4f4u);
    EXPECT_EQ(At(r.shadow, 320, 300), 0xff000000u);
    EXPECT_GT(Count(r.shadow, 0xff808080), 0);
    r.Compose();
    ExpectSameAsGolden(r.lines, "faded_scene.png");
}

} // namespace
} // namespace kiln
