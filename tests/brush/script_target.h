#pragma once
// Script brushes under test: the fixture scripts' folder as the script root, a bound target
// with a script brush, and a sandbox of the test's own whose "bs_" calls act on that target's
// renderer, for checking the library one call at a time.
#include "brush/brush_target.h"
#include "core/brush/brush_script.h"
#include "core/brush/script_sandbox.h"

#include <string>
#include <vector>

namespace kiln {

inline std::wstring FixtureScripts() {
    const std::string folder = TOLVEX_TEST_DATA "/brush_scripts/";
    return std::wstring(folder.begin(), folder.end());
}

// Points one pixel apart along y = 20 from x = 20: with n points a straight stroke draws
// n - 2 dabs of a 10-pixel brush, one at the start of each segment.
inline std::vector<CVector2<double>> DabsAlongLine(int n, double y = 20) {
    std::vector<CVector2<double>> points;
    for (int i = 0; i < n; ++i) points.push_back({20.0 + i, y});
    return points;
}

struct CScriptTarget : CBrushTarget {
    // The test's own sandbox stops on instructions alone, whatever the machine's load.
    CScriptBudget budget{kScriptInstructionBudget, 600000};
    CScriptSandbox lua{&budget};
    std::string error;

    CScriptTarget(int depth, int w, int h, const wchar_t* script = L"") : CBrushTarget(depth, w, h) {
        CBrushScript::SetRoot(FixtureScripts());
        Kind(BrushProgram);
        brush.scriptFile = script;
        density.ClearDensity();
    }
    ~CScriptTarget() { CBrushScript::SetRoot(L""); }

    // Makes the renderer the running script brush without a script of its own, and opens the
    // test's sandbox.
    void Attach() {
        Bind();
        renderer.InitLua(&stroke);
        lua.Open(&CBrushScript::Register, &error);
    }
    // Runs a chunk whose "bs_" calls act on the renderer; its asserts become false.
    bool Run(const std::string& text) {
        error.clear();
        return lua.RunText(text, "case", &error);
    }
    // Ends the stroke as the pipeline does: "last" at the last point.
    void Finish() {
        Bind();
        const TStrokePoint& p = stroke.points.back();
        renderer.LastProgram(&stroke, &info, p.x, p.y, p.pressure);
    }
};

} // namespace kiln
