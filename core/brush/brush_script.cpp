#include "core/brush/brush_script.h"

#include "core/base/path_text.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"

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
    CMangaBrush query;
    // Every query loads and runs the script anew; once it failed to load or was stopped (its
    // error text says so), the next query would only fail the same way again.
    auto failed = [&query] { return !query.ErrorText().empty(); };
    for (int i = 0; i < CBrushProperty::kMax && !failed(); ++i) {
        std::wstring name;
        int minimum = 0, maximum = 0, value = 0;
        if (query.GetProgramParam(&stroke, i, name, &minimum, &maximum, &value)) {
            property.names[i] = name;
            property.Init(i, minimum, maximum, withDefaults ? value : property.values[i]);
            ++property.count;
        }
    }
    property.ForceValue();
    brush->useBase = false;
    bool useBase = false;
    if (!failed() && query.GetProgramMark(&stroke, &useBase)) brush->useBase = useBase;
    if (withDefaults) {
        double size = 10.0, ratio = 0.0;
        if (!failed()) query.GetProgramDefault(&stroke, &size, &ratio);
        brush->size = brush->registeredSize = size;
        brush->minRatio = ratio;
    }
    return query.ErrorText();
}

} // namespace kiln
