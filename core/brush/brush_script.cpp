#include "core/brush/brush_script.h"

#include "core/base/path_text.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"

#include <algorithm>

namespace kiln {

std::filesystem::path CBrushScript::ScriptPath(const std::wstring& scriptFile) {
    const bool bare = scriptFile.find_first_of(L"\\/") == std::wstring::npos;
    return WidePath(bare ? s_root + scriptFile : scriptFile);
}

std::string CBrushScript::SetParam(CBrushInfo* brush, bool withDefaults) {
    if (!brush || brush->type != BrushProgram) return "";
    CBrushProperty& property = brush->property;
    property.count = 0;
    CBrushStroke stroke;
    stroke.SetInfo(brush);
    // One state, loaded once, answers every declaration. One that failed to load or was stopped
    // (its error text says so) answers none.
    CMangaBrush query;
    query.InitLua(&stroke);
    // A declaration that reads the settings ("bs_param1") sees them as declared so far.
    auto showValues = [&] { std::copy_n(property.values, CBrushProperty::kMax, query.Prog().progParam); };
    for (int i = 0; i < CBrushProperty::kMax; ++i) {
        std::wstring name;
        int minimum = 0, maximum = 0, value = 0;
        if (query.ProgramParam(i, name, &minimum, &maximum, &value)) {
            property.names[i] = name;
            property.Init(i, minimum, maximum, withDefaults ? value : property.values[i]);
            ++property.count;
            showValues();
        }
    }
    property.ForceValue();
    showValues();
    brush->useBase = false;
    bool useBase = false;
    if (query.ProgramMark(&useBase)) brush->useBase = useBase;
    if (withDefaults) {
        double size = 10.0, ratio = 0.0;
        query.ProgramDefault(&size, &ratio);
        brush->size = brush->registeredSize = size;
        brush->minRatio = ratio;
    }
    return query.ErrorText();
}

} // namespace kiln
