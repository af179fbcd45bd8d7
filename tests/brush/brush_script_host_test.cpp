// The script host: declarations read into a brush, errors kept for the brush panel, scripts
// that fail or run away stopped without stopping the stroke, and the script file rules.
#include "base/test_files.h"
#include "brush/script_target.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cwchar>

namespace kiln {
namespace {

TEST(BrushScriptHost, FixtureScriptsAreValidLua) {
    // Checked by Lua's own compiler, so a failure in these tests is never a typo in a script.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TOLVEX_TEST_DATA "/brush_scripts")) {
        test::RunCommand("luac5.1 -p '" + entry.path().string() + "'");
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(BrushScriptHost, DeclarationsFillTheBrush) {
    CBrushScript::SetRoot(FixtureScripts());
    CBrushInfo brush;
    brush.SetProgram();
    brush.scriptFile = L"declarations.bs";
    EXPECT_EQ(CBrushScript::SetParam(&brush, true), "");
    const CBrushProperty& p = brush.property;
    ASSERT_EQ(p.count, 3);
    EXPECT_EQ(p.names[0], L"太さ");
    EXPECT_EQ(p.values[0], 30);
    // 80, 20, 50 are put in order; -5, 150 are cut to 0..100.
    EXPECT_EQ(p.names[1], L"spread");
    EXPECT_EQ(p.minimums[1], 20);
    EXPECT_EQ(p.maximums[1], 80);
    EXPECT_EQ(p.values[1], 50);
    EXPECT_EQ(p.minimums[2], 0);
    EXPECT_EQ(p.maximums[2], 100);
    EXPECT_EQ(p.values[2], 7);
    EXPECT_TRUE(brush.useBase);
    // "default_size" gives 5000 and 2.
    EXPECT_EQ(brush.size, 2000.0);
    EXPECT_EQ(brush.registeredSize, 2000.0);
    EXPECT_EQ(brush.minRatio, 1.0);

    // Without defaults the values stay, brought into the declared ranges.
    brush.property.values[1] = 99;
    brush.property.values[0] = 12;
    brush.size = 33;
    EXPECT_EQ(CBrushScript::SetParam(&brush, false), "");
    EXPECT_EQ(brush.property.values[1], 80);
    EXPECT_EQ(brush.property.values[0], 12);
    EXPECT_EQ(brush.size, 33.0);

    // A script without "default_size" or "use_base" gives size 10, ratio 0 and no base point.
    brush.scriptFile = L"polygon_dab.bs";
    EXPECT_EQ(CBrushScript::SetParam(&brush, true), "");
    EXPECT_EQ(brush.property.count, 1);
    EXPECT_EQ(brush.size, 10.0);
    EXPECT_EQ(brush.minRatio, 0.0);
    EXPECT_FALSE(brush.useBase);
    CBrushScript::SetRoot(L"");
}

TEST(BrushScriptHost, TopLevelErrorDrawsNothingAndLoadsOncePerStroke) {
    CScriptTarget t(32, 64, 64, L"top_error.bs");
    const NRECT drawn = t.Draw(DabsAlongLine(12));
    EXPECT_EQ(t.renderer.ErrorText(), "top_error.bs:8: broken at the top");
    EXPECT_TRUE(drawn.IsNull());
    EXPECT_TRUE(t.renderer.ScriptFailed());
    // Each load marks the next pixel of row 0: ten dabs, one load.
    EXPECT_EQ(t.layer32.PixelGet(0, 0).a, 255);
    EXPECT_EQ(t.layer32.PixelGet(1, 0).a, 0);
    EXPECT_EQ(t.layer32.PixelGet(25, 20).a, 0);
    // A new stroke tries again.
    t.stroke.points.clear();
    t.Draw(DabsAlongLine(4));
    EXPECT_EQ(t.layer32.PixelGet(1, 0).a, 255);
    EXPECT_EQ(t.layer32.PixelGet(2, 0).a, 0);
}

TEST(BrushScriptHost, ErrorInMainIsKeptAndMainCalledAgain) {
    CScriptTarget t(32, 64, 64, L"main_error.bs");
    t.Draw(DabsAlongLine(5));
    EXPECT_EQ(t.renderer.ErrorText(), "main_error.bs:6: main failed 3");
    EXPECT_TRUE(t.renderer.LuaReady());
    EXPECT_FALSE(t.renderer.CheckProgram(&t.stroke));
    EXPECT_EQ(t.renderer.ErrorText(), "main_error.bs:6: main failed 1");
    t.brush.scriptFile = L"polygon_dab.bs";
    EXPECT_TRUE(t.renderer.CheckProgram(&t.stroke));
    EXPECT_EQ(t.renderer.ErrorText(), "");
}

TEST(BrushScriptHost, RunawayScriptsStopAndTheStrokeGoesOn) {
    struct Case {
        const wchar_t* script;
        const char* error;
    } const cases[] = {
        {L"endless_main.bs", "endless_main.bs:8: script stopped: "},
        {L"endless_pcall.bs", "script stopped: "},
        {L"endless_coroutine.bs", "script stopped: "},
        {L"memory_hog.bs", "script stopped: it needed more than 32 MiB of memory"},
        {L"endless_top.bs", "endless_top.bs:2: script stopped: "},
    };
    for (const Case& c : cases) {
        CScriptTarget t(32, 64, 64, c.script);
        t.Draw(DabsAlongLine(6));
        EXPECT_NE(t.renderer.ErrorText().find(c.error), std::string::npos) << t.renderer.ErrorText();
        EXPECT_FALSE(t.renderer.LuaReady());
        t.Finish();
    }
    // The script that stopped in its second call is never called a third time.
    CScriptTarget t(32, 64, 64, L"endless_main.bs");
    t.Draw(DabsAlongLine(6));
    EXPECT_EQ(t.layer32.PixelGet(1, 0).a, 255);
    EXPECT_EQ(t.layer32.PixelGet(2, 0).a, 255);
    EXPECT_EQ(t.layer32.PixelGet(3, 0).a, 0);
}

// A main that stays under what one call alone may do still has one budget for the whole
// stroke: the stroke stops the script with the "stopped" text instead of running on for every
// dab.
TEST(BrushScriptHost, OneBudgetPerStroke) {
    const auto start = std::chrono::steady_clock::now();
    CScriptTarget t(32, 300, 64, L"busy_main.bs");
    t.Draw(DabsAlongLine(202));
    EXPECT_NE(t.renderer.ErrorText().find("busy_main.bs:"), std::string::npos) << t.renderer.ErrorText();
    EXPECT_NE(t.renderer.ErrorText().find("script stopped: "), std::string::npos) << t.renderer.ErrorText();
    EXPECT_FALSE(t.renderer.LuaReady());
    EXPECT_EQ(t.layer32.PixelGet(1, 0).a, 255);
    EXPECT_EQ(t.layer32.PixelGet(100, 0).a, 0) << "main was not called for every dab";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // The next stroke has a budget of its own.
    t.stroke.points.clear();
    t.layer32.Clear();
    t.Sync();
    t.Draw(DabsAlongLine(4));
    EXPECT_EQ(t.layer32.PixelGet(1, 0).a, 255);
}

// Filling costs the budget by the pixels filled, so a loop of large fills, cheap in
// instructions, stops within the budget too: counted as instructions, it stops long before the
// time runs out.
TEST(BrushScriptHost, FillsCountAgainstTheBudget) {
    const auto start = std::chrono::steady_clock::now();
    CScriptTarget t(32, 4000, 4000, L"filling_main.bs");
    t.Draw(DabsAlongLine(3));
    EXPECT_NE(t.renderer.ErrorText().find("filling_main.bs:4: script stopped: "), std::string::npos)
        << t.renderer.ErrorText();
    EXPECT_EQ(t.layer32.PixelGet(3999, 3999), Bpp32(0xffff0000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    t.Attach();
    EXPECT_FALSE(t.Run("while true do bs_rect(0, 0, 4000, 4000, 0, 0, 255, 255) end"));
    EXPECT_NE(t.error.find("script stopped: more than 300000000 instructions"), std::string::npos) << t.error;
}

TEST(BrushScriptHost, RunawayLastAndDeclarationsStopWithAText) {
    CScriptTarget t(32, 64, 64, L"endless_last.bs");
    t.Draw(DabsAlongLine(4));
    EXPECT_EQ(t.renderer.ErrorText(), "");
    t.Finish();
    EXPECT_NE(t.renderer.ErrorText().find("endless_last.bs:7: script stopped"), std::string::npos)
        << t.renderer.ErrorText();

    CBrushScript::SetRoot(FixtureScripts());
    CBrushInfo brush;
    brush.SetProgram();
    brush.scriptFile = L"endless_param.bs";
    const std::string text = CBrushScript::SetParam(&brush, true);
    EXPECT_NE(text.find("endless_param.bs:3: script stopped"), std::string::npos) << text;
    // Nothing more is asked of it: param2 would have answered.
    EXPECT_EQ(brush.property.count, 0);
    EXPECT_EQ(brush.size, 10.0);
    CBrushScript::SetRoot(L"");
}

// The declarations before a failing one are kept, each seeing those before it. A Lua error
// skips just that one, without a text; a stop ends the asking, with its text.
TEST(BrushScriptHost, DeclarationsBeforeAFailingOneAreKept) {
    struct Case {
        const wchar_t* script;
        const char* error; // what the text starts with
        bool useBase;
        double size, minRatio;
    } const cases[] = {
        {L"failing_param3.bs", "", true, 25.0, 0.5},
        {L"endless_param3.bs", "endless_param3.bs:11: script stopped", false, 10.0, 0.0},
    };
    CBrushScript::SetRoot(FixtureScripts());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.script, c.script + wcslen(c.script)));
        CBrushInfo brush;
        brush.SetProgram();
        brush.scriptFile = c.script;
        const std::string text = CBrushScript::SetParam(&brush, true);
        EXPECT_EQ(text.substr(0, std::strlen(c.error)), c.error);
        EXPECT_EQ(text.empty(), !*c.error) << text;
        const CBrushProperty& p = brush.property;
        ASSERT_EQ(p.count, 2);
        EXPECT_EQ(p.names[0], L"first");
        EXPECT_EQ(p.values[0], 40);
        EXPECT_EQ(p.names[1], L"second");
        EXPECT_EQ(p.values[1], 41);
        EXPECT_EQ(brush.useBase, c.useBase);
        EXPECT_EQ(brush.size, c.size);
        EXPECT_EQ(brush.minRatio, c.minRatio);
    }
    CBrushScript::SetRoot(L"");
}

TEST(BrushScriptHost, LastIsCalledOnlyWhenItIsAFunction) {
    CScriptTarget t(32, 64, 64, L"no_last.bs");
    t.Draw(DabsAlongLine(4));
    t.Finish();
    EXPECT_EQ(t.renderer.ErrorText(), "");
    EXPECT_EQ(t.layer32.PixelGet(20, 20).a, 255);
}

TEST(BrushScriptHost, WhatLastDrawsIsBlendedAndKeptInTheStrokeRectangle) {
    for (int mode : {0, 1}) {
        CScriptTarget t(32, 100, 100, L"at_end.bs");
        t.brush.property.values[0] = mode;
        t.Draw(DabsAlongLine(4));
        t.stroke.points.back() = TStrokePoint{80, 80, 1.0};
        t.Finish();
        EXPECT_EQ(t.layer32.PixelGet(80, 80), Bpp32(0xff000000u)) << mode;
        EXPECT_EQ(t.layer32.PixelGet(77, 80).a, 0) << mode;
        // The undo record is cut from this rectangle.
        EXPECT_TRUE(t.stroke.paintedRect.Inside(NRECT(78, 78, 5, 5))) << mode;
    }
}

TEST(BrushScriptHost, ScriptFiles) {
    test::TempFolder folder;
    // Over 1 MiB is refused unread; a name with a separator is used as given, without the root.
    std::string big = "function main() end\n";
    big.resize((1 << 20) + 1, '-');
    test::WriteText(folder / "big.bs", big);
    CScriptTarget t(32, 64, 64);
    t.brush.scriptFile = (folder / "big.bs").wstring();
    EXPECT_FALSE(t.renderer.CheckProgram(&t.stroke));
    EXPECT_EQ(t.renderer.ErrorText(), "big.bs: script files larger than 1 MiB are refused");
    big.resize(1 << 20);
    test::WriteText(folder / "big.bs", big);
    EXPECT_TRUE(t.renderer.CheckProgram(&t.stroke)) << t.renderer.ErrorText();
    // The file itself may not be bytecode.
    test::WriteText(folder / "dumped.bs", "\x1bLuaQ\x00\x01\x04\x08");
    t.brush.scriptFile = (folder / "dumped.bs").wstring();
    EXPECT_FALSE(t.renderer.CheckProgram(&t.stroke));
    EXPECT_EQ(t.renderer.ErrorText(), "dumped.bs: binary chunks are refused");
    // A brush without a script loads nothing and draws nothing, without an error.
    t.brush.scriptFile.clear();
    EXPECT_FALSE(t.renderer.CheckProgram(&t.stroke));
    EXPECT_EQ(t.renderer.ErrorText(), "");
}

} // namespace
} // namespace kiln
