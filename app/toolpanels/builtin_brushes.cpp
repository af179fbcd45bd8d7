/*
 * Builds the starting brush set from two tables. Engine brushes take their settings straight from
 * a row, while script brushes go through AddBs, which copies an embedded script to the script
 * folder and then loads the brush's parameters from that copy. AddBs appends to the list only
 * after the file is written, so a failure leaves no half-made entry behind.
 */
#include "app/toolpanels/builtin_brushes.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/program_resources.h"
#include "core/base/path_text.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"

#include <QFile>

#include <fstream>

namespace kiln {

namespace {

// One engine brush: the id of its name and the values InitBrush copies into a new entry. The row
// with name id 2 is a pen of size 10 with both pressure flags on, a minimum ratio of 0.3, no soft
// edge and no taper.
struct TEngineBrush {
    int nameId;
    TBrushType type;
    double size;
    bool widthByPressure;
    bool opacityByPressure;
    double minRatio;
    bool softEdge;
    bool taper; // fades in and out at both stroke ends
};

// The kind setters install each kind's own parameters (watercolour mixing 70 and refill 30,
// edge width 25 %, blur amount 40), so the rows give only what differs from a new brush.
constexpr TEngineBrush kEngineBrushes[] = {
    {0, BrushPen, 15, true, false, 0, false, false},     {1, BrushPen, 15, true, false, 0, false, true},
    {2, BrushPen, 10, true, true, 0.3, false, false},    {3, BrushAir, 50, true, true, 0.8, false, false},
    {4, BrushWC, 40, true, true, 0.7, true, false},      {5, BrushEdge, 20, true, false, 0.2, false, false},
    {6, BrushBlur, 40, true, true, 0.7, false, false},   {7, BrushFinger, 50, true, true, 0, false, false},
    {8, BrushErase, 8.5, true, true, 0.6, false, false},
};

// One shipped script: its resource name below ":/brush_script/", the file name it gets in the
// script folder and the id of the brush's name.
struct TScriptBrush {
    const char* resource;
    const wchar_t* file;
    int nameId;
};

constexpr TScriptBrush kScriptBrushes[] = {
    {"WQD_BS_BICHU", L"bichu.bs", 30},      {"WQD_BS_FLUFFY", L"fluffy.bs", 31},
    {"WQD_BS_KAKEAMI", L"kakeami.bs", 32},  {"WQD_BS_MARKER", L"marker.bs", 33},
    {"WQD_BS_OSAGE", L"osage.bs", 34},      {"WQD_BS_POLKADOT", L"polka-dot.bs", 35},
    {"WQD_BS_SYMMROT", L"symm_rot.bs", 37}, {"WQD_BS_SYMMROT2", L"symm_rot2.bs", 38},
    {"WQD_BS_SYMMX", L"symm_x.bs", 39},     {"WQD_BS_THORN", L"thorn.bs", 40},
};

// Replaces the whole file. The stream is closed before it is tested because buffered bytes may
// reach the disk only then, and a write error can first show at that point. A file that could not
// be opened also ends as false, since the stream stays in its failed state.
bool WriteFile(const std::filesystem::path& path, const QByteArray& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    out.close();
    return bool(out);
}

} // namespace

// Neither clears the list nor looks for duplicates: entries already there stay in front, and a
// second call on the same list appends the set again.
void InitBrush(std::vector<CBrushInfo>& list, const std::filesystem::path& scriptFolder) {
    for (const TEngineBrush& row : kEngineBrushes) {
        // The reference is good only until the list grows again, so it is not kept beyond this
        // pass.
        CBrushInfo& brush = list.emplace_back();
        brush.SetStatus(row.size, row.widthByPressure, row.opacityByPressure, row.minRatio);
        brush.SetType(row.type);
        brush.name = BrushStr(row.nameId);
        // Assigned after SetType, so these values stand whatever the kind's setter installs.
        brush.opacity = 1.0;
        brush.softEdge = row.softEdge;
        brush.iriNuki = row.taper;
    }
    // The result is ignored on purpose of the loop: one script that fails does not stop the ones
    // after it.
    for (const TScriptBrush& row : kScriptBrushes)
        AddBs(list, row.resource, scriptFolder, row.file, BrushStr(row.nameId));
}

bool AddBs(std::vector<CBrushInfo>& list, const char* resourceName, const std::filesystem::path& scriptFolder,
           const std::wstring& fileName, const std::wstring& brushName) {
    InitProgramResources();
    QFile resource(QStringLiteral(":/brush_script/") + QString::fromLatin1(resourceName));
    if (!resource.open(QIODevice::ReadOnly)) return false;
    const std::filesystem::path path = scriptFolder / WidePath(fileName);
    if (!WriteFile(path, resource.readAll())) return false;

    CBrushInfo& brush = list.emplace_back();
    brush.pressWidth = true;
    brush.pressTrans = false;
    brush.SetProgram();
    brush.opacity = 1.0;
    brush.name = brushName;
    // Read from the file just written, wherever the script folder of the moment lies; the brush
    // itself names its script by file name alone.
    brush.scriptFile = PathText(path);
    CBrushScript::SetParam(&brush, true);
    brush.scriptFile = fileName;
    return true;
}

} // namespace kiln
