// The scripts of the program's built-in script brushes, run by the real script host: what each
// declares in either language, and what the symmetry brushes draw on a page.
#include "brush/script_target.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

std::wstring BuiltInScripts() {
    const std::string folder = TOLVEX_BRUSH_SCRIPTS "/";
    return std::wstring(folder.begin(), folder.end());
}

struct TParam {
    const wchar_t* english;
    const wchar_t* japanese;
    int minimum, maximum, value;
};

struct TScriptCase {
    const wchar_t* file;
    double size, minRatio;
    bool useBase;
    std::vector<TParam> params;
};

const TParam kOpacityByPressure{L"Opacity/Pressure", L"筆圧透明度", 0, 1, 0};
const TParam kColourRandom{L"Color Random", L"色ランダム", 0, 100, 40};
const TParam kLines{L"Number of Lines", L"数", 2, 32, 5};

const std::vector<TScriptCase>& ScriptCases() {
    static const std::vector<TScriptCase> cases = {
        {L"bichu.bs", 50, 1.0, false, {{L"Random", L"ランダム", 0, 100, 5}}},
        {L"fluffy.bs", 20, 0.2, false, {kOpacityByPressure}},
        {L"kakeami.bs", 50, 0.8, false, {}},
        {L"marker.bs", 10, 0, false, {{L"Angle", L"角度", 0, 100, 0}, kOpacityByPressure}},
        {L"osage.bs", 20, 0.5, false, {kColourRandom}},
        {L"polka-dot.bs",
         10,
         0,
         false,
         {{L"Interval", L"間隔", 10, 100, 36}, {L"Num", L"ライン数", 2, 100, 8}}},
        {L"symm_rot.bs", 10, 0, true, {kLines, kOpacityByPressure}},
        {L"symm_rot2.bs", 10, 0, true, {kLines, kOpacityByPressure}},
        {L"symm_x.bs", 10, 0, true, {kOpacityByPressure}},
        {L"thorn.bs",
         50,
         0.5,
         false,
         {{L"Density", L"密度", 5, 100, 20}, kColourRandom, {L"Opacity/Pressure", L"筆圧透明度", 0, 1, 1}}},
    };
    return cases;
}

// A page with one of the built-in script brushes, set up from its script as the brush panel
// makes it.
struct CBuiltInTarget : CScriptTarget {
    CBuiltInTarget(const wchar_t* script, int w, int h) : CScriptTarget(32, w, h, script) {
        CBrushScript::SetRoot(BuiltInScripts());
        CBrushScript::SetLang("en");
        CBrushScript::SetParam(&brush, true);
        info.width = brush.size;
    }
    uint8_t Alpha(double x, double y) { return layer32.PixelGet(int(std::lround(x)), int(std::lround(y))).a; }
};

TEST(BuiltInBrushScripts, CompileAndDeclareTheirSettingsInEitherLanguage) {
    for (const TScriptCase& c : ScriptCases()) {
        SCOPED_TRACE(testing::Message() << std::string(c.file, c.file + wcslen(c.file)));
        for (const char* lang : {"en", "ja"}) {
            CBuiltInTarget t(c.file, 64, 64);
            CBrushScript::SetLang(lang);
            EXPECT_EQ(CBrushScript::SetParam(&t.brush, true), "");
            const CBrushProperty& p = t.brush.property;
            ASSERT_EQ(p.count, int(c.params.size()));
            for (size_t i = 0; i < c.params.size(); ++i) {
                const TParam& want = c.params[i];
                EXPECT_EQ(p.names[i], std::string(lang) == "ja" ? want.japanese : want.english);
                EXPECT_EQ(p.minimums[i], want.minimum);
                EXPECT_EQ(p.maximums[i], want.maximum);
                EXPECT_EQ(p.values[i], want.value);
            }
            EXPECT_EQ(t.brush.size, c.size);
            EXPECT_EQ(t.brush.registeredSize, c.size);
            EXPECT_EQ(t.brush.minRatio, c.minRatio);
            EXPECT_EQ(t.brush.useBase, c.useBase);
            t.Bind();
            EXPECT_TRUE(t.renderer.CheckProgram(&t.stroke)) << t.renderer.ErrorText();
        }
    }
}

TEST(BuiltInBrushScripts, EachDrawsAShortStrokeWithinTheBudget) {
    for (const TScriptCase& c : ScriptCases()) {
        SCOPED_TRACE(testing::Message() << std::string(c.file, c.file + wcslen(c.file)));
        CBuiltInTarget t(c.file, 256, 256);
        // A quick diagonal flick at full pressure, then a slow tail at half pressure.
        std::vector<CVector2<double>> points;
        for (int i = 0; i < 30; ++i) points.push_back({60.0 + 4 * i, 60.0 + 2 * i});
        t.Draw(points);
        t.Draw(DabsAlongLine(20, 200), 0.5);
        t.Finish();
        EXPECT_EQ(t.renderer.ErrorText(), "");
        EXPECT_FALSE(t.renderer.ScriptFailed());
        int inked = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) inked += t.layer32.PixelGet(x, y).a > 0;
        EXPECT_GT(inked, 20);
    }
}

TEST(BuiltInBrushScripts, SymmetryMirrorsAcrossTheBasePoint) {
    CBuiltInTarget t(L"symm_x.bs", 200, 100);
    t.renderer.SetProgMark(100, 50);
    t.Draw({{60, 50}, {60.5, 50}, {61, 50}});
    t.Finish();
    EXPECT_EQ(t.Alpha(60, 50), 255);
    EXPECT_EQ(t.Alpha(140, 50), 255);
    EXPECT_EQ(t.Alpha(100, 50), 0);
    // The ink on either side balances about x 100, at the same height.
    double weight[2] = {}, sumX[2] = {}, sumY[2] = {};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const double a = t.layer32.PixelGet(x, y).a;
            const int side = x < 100;
            weight[side] += a, sumX[side] += a * (x + 0.5), sumY[side] += a * (y + 0.5);
        }
    ASSERT_GT(weight[0], 0);
    EXPECT_NEAR(weight[0], weight[1], weight[1] * 0.02);
    EXPECT_NEAR(sumX[0] / weight[0] + sumX[1] / weight[1], 200, 1.0);
    EXPECT_NEAR(sumY[0] / weight[0], sumY[1] / weight[1], 0.5);

    // Without a base point the stroke's first point is the axis: nothing lands elsewhere.
    CBuiltInTarget u(L"symm_x.bs", 200, 100);
    u.renderer.SetProgMark(-1, -1);
    u.Draw({{60, 50}, {60.5, 50}, {61, 50}});
    u.Finish();
    EXPECT_EQ(u.Alpha(60, 50), 255);
    EXPECT_EQ(u.Alpha(140, 50), 0);
}

TEST(BuiltInBrushScripts, SymmetryRotTurnsEachDabAboutTheBasePoint) {
    CBuiltInTarget t(L"symm_rot.bs", 200, 200);
    ASSERT_EQ(t.brush.property.values[0], 5);
    t.renderer.SetProgMark(100, 100);
    t.Draw({{100, 40}, {100.5, 40}, {101, 40}});
    t.Finish();
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The copies 72 degrees apart on the circle of radius 60, and nothing halfway between.
        const double a = -pi / 2 + 2 * pi * i / 5, b = a + pi / 5;
        EXPECT_EQ(t.Alpha(100 + 60 * std::cos(a), 100 + 60 * std::sin(a)), 255);
        EXPECT_EQ(t.Alpha(100 + 60 * std::cos(b), 100 + 60 * std::sin(b)), 0);
    }
    EXPECT_EQ(t.Alpha(100, 100), 0);
}

TEST(BuiltInBrushScripts, SymmetryRot2MirrorsEachTurn) {
    CBuiltInTarget t(L"symm_rot2.bs", 200, 200);
    t.renderer.SetProgMark(100, 100);
    // 30 degrees to the right of straight up, 60 from the centre.
    const double pi = std::acos(-1.0), at = -pi / 2 + pi / 6;
    t.Draw({{100 + 60 * std::cos(at), 100 + 60 * std::sin(at)},
            {100.2 + 60 * std::cos(at), 100 + 60 * std::sin(at)},
            {100.4 + 60 * std::cos(at), 100 + 60 * std::sin(at)}});
    t.Finish();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Each turn holds the dab and its mirror image across the turned vertical.
        const double turn = 2 * pi * i / 5;
        for (double a : {at + turn, -pi - at + turn})
            EXPECT_EQ(t.Alpha(100 + 60 * std::cos(a), 100 + 60 * std::sin(a)), 255) << a;
    }
    // Straight up lies between the dab and its mirror image, 60 degrees apart.
    EXPECT_EQ(t.Alpha(100, 40), 0);
}

} // namespace
} // namespace kiln
