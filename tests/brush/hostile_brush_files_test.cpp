// Brush files from anyone: a script that would crash the matcher, run on through a whole brush
// load or stroke just inside what one call may do, or flood the output, is stopped with a text
// whichever way its brush comes in: the brush list, a .wqb import or the brush panel's preview.
#include "base/test_files.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/brush_preview.h"
#include "core/brush/brush_script.h"
#include "core/brush/script_sandbox.h"
#include "core/brush/wqb_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// About eighteen million instructions: under what one call alone may do.
constexpr const char* kBusy = "local s = 0 for i = 1, 9000000 do s = s + i end\n";

struct THostileScript {
    const char* name;
    std::string text;
    // What the preview answers; empty when it answers nothing.
    const char* previewError;
};

const std::vector<THostileScript> kScripts = {
    {"pattern.bs",
     "function param1() string.find('', string.rep('a*', 300000)) end\n"
     "function main(x, y, p) string.find('', string.rep('a*', 300000)) end\n",
     "pattern.bs:2: "},
    {"busy.bs",
     std::string("function param1() ") + kBusy + " return 'a', 0, 10, 5 end\n" + "function param2() " +
         kBusy + " return 'b', 0, 10, 5 end\n" + "function param3() " + kBusy +
         " return 'c', 0, 10, 5 end\n" + "function default_size() " + kBusy + " return 30, 0 end\n" +
         "function main(x, y, p) " + kBusy + " end\n",
     "script stopped: "},
    {"flood.bs", "function main(x, y, p) print(string.rep('z', 100000)) end\n", nullptr},
};

// A program brush of the script as the brush panel keeps it.
CBrushInfo ScriptBrush(const char* script) {
    CBrushInfo brush;
    brush.SetProgram();
    brush.name = L"hostile";
    brush.SetStatus(20, true, false, 0);
    brush.scriptFile = fs::path(script).wstring();
    return brush;
}

TEST(HostileBrushFiles, ScriptsAreStoppedOnEveryRoadIn) {
    test::TempFolder from, to;
    const fs::path scripts = from / "brush_script", imported = to / "brush_script";
    fs::create_directories(scripts);
    fs::create_directories(imported);
    for (const THostileScript& s : kScripts) {
        test::WriteText(scripts / s.name, s.text);
        CBrushScript::SetRoot(scripts.wstring() + L"/");
        CBrushInfo brush = ScriptBrush(s.name);

        // The brush list reads every script brush's declarations.
        auto start = Clock::now();
        ASSERT_TRUE(SaveBrush(from / "brush.xml", {brush}, {}, 0)) << s.name;
        std::vector<CBrushInfo> list;
        std::vector<CBrushListGroup> groups;
        int active = -1;
        EXPECT_TRUE(OpenBrush(from / "brush.xml", list, groups, &active)) << s.name;
        EXPECT_EQ(list.size(), 1u) << s.name;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(8)) << s.name;

        // A .wqb import restores the script and reads its declarations there.
        ASSERT_TRUE(SaveWQB(from / "hostile.wqb", &brush, L"")) << s.name;
        CBrushScript::SetRoot(imported.wstring() + L"/");
        start = Clock::now();
        CBrushInfo read;
        EXPECT_TRUE(OpenWQB(from / "hostile.wqb", &read, L"")) << s.name;
        EXPECT_EQ(read.type, BrushProgram) << s.name;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(8)) << s.name;

        // The preview draws a stroke with it and answers the script's text.
        start = Clock::now();
        CImage32 image;
        image.Resize(200, 60);
        testing::internal::CaptureStdout();
        const std::string error = BrushPreview(&read, &image, 3, true, 0);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (s.previewError)
            EXPECT_NE(error.find(s.previewError), std::string::npos) << s.name << ": " << error;
        else
            EXPECT_EQ(error, "") << s.name;
        EXPECT_LE(printed.size(), kScriptPrintCap) << s.name;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(8)) << s.name;
    }
    CBrushScript::SetRoot(L"");
}

} // namespace
} // namespace kiln
