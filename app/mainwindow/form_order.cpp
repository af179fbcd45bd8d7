/*
 * Keeps the fixed order of the forms and runs the steps given for them in that order, whatever
 * order they were added in. Add turns a form's name into its position in the table and stores it
 * with the step; MakeAll sorts by that position and runs the steps until one fails.
 */
#include "app/mainwindow/form_order.h"

#include <algorithm>

namespace kiln {

namespace {

// A name's place here is its sort key, so moving a row changes when its form is made.
constexpr std::string_view kFormOrder[] = {
    "TMainForm",
    "TFormProgress",
    "TFormResource",
    "TAboutBox",
    "TAboutBox2",
    "TAboutBox3",
    "TFormNavi",
    "TFormLayer",
    "TFormObject",
    "TFormColor",
    "TFormPalette",
    "TFormToolbar",
    "TFormAlign",
    "TFormControl",
    "TFormBrush",
    "TFormBrushControl",
    "TFormObjectProperty",
    "TFormLayerProperty",
    "TFormGridSet",
    "TFormBrushDesign",
    "TFormExport",
    "TFormObjectText",
    "TFormObjectImg",
    "TFormNew",
    "TFormRasterizeOption",
    "TFormPrintOut",
    "TFormSelectMode",
    "TFormDither",
    "TFormSelectExtend",
    "TFormRot",
    "TFormPaletteProp",
    "TFormTextureProperty",
    "TFormLayerHalftone",
    "TFormPSDOption",
    "TFormMove",
    "TFormZoom",
    "TFormObjectAdd",
    "TFormObjectAddPolygon",
    "TFormObjectComic",
    "TFormSelectBorder",
    "TFormObject3D",
    "TFormObject3DProperty",
    "TFormEnv",
    "TFormTextureName",
    "TFormTab",
    "TFormFilterHSV",
    "TFormFilterLevel",
    "TFormFilterGauss",
    "TFormFilterMosaic",
    "TFormFilterPoster",
    "TFormFilterBalance",
    "TFormFilterChannel",
    "TFormFilterTonecurve",
    "TFormFilterMotion",
    "TFormFilterRadial",
    "TFormFilterNoise",
    "TFormFilterConcent",
    "TFormFilterRyusen",
    "TFormFilterUni",
    "TFormFilterARGB",
    "TFormFilterChromaticAbe",
    "TFormFilterUnsharp",
    "TFormFilterLens",
    "TFormKomaDiv",
    "TFormCustomLayer",
    "TFormHomo",
    "TFormCanvasReso",
    "TFormCanvasSize",
    "TFormMoveItem",
    "TFormNewProject",
    "TFormProject",
    "TFormPageAdd",
    "TFormProjectWeb",
    "TFormProjectDelete",
    "TFormProjectInsert",
    "TFormProjectExport",
    "TFormNombreAdjust",
    "TFormDevBench",
    "TFormDevTest",
    "TFormBgColor",
    "TFormUndo",
    "TFormShortcut",
    "TFormShortcutInput",
    "TFormName",
    "TFormBrushSizeList",
    "TFormBrushSize",
    "TFormDebugLog",
    "TFormColorManagement",
    "TFormLast",
    "TFormFilterWagara",
    "TFormGradEdit",
};

} // namespace

std::span<const std::string_view> FormOrder() {
    return kFormOrder;
}

bool CFormMakers::Add(std::string_view form, std::function<bool()> step) {
    const auto found = std::ranges::find(kFormOrder, form);
    // An empty function is refused as well, since calling it in MakeAll would throw.
    if (found == std::end(kFormOrder) || !step) return false;
    // A step for TFormLayer (position 7) added before one for TFormNavi (position 6) still runs
    // after it.
    m_steps.push_back({size_t(found - std::begin(kFormOrder)), std::move(step)});
    return true;
}

bool CFormMakers::MakeAll() const {
    // Pointers are sorted rather than the steps, so m_steps keeps its order and no function is
    // copied. A step must not call Add on this object while it runs: a growing vector would move
    // the steps these pointers refer to.
    std::vector<const TStep*> steps;
    for (const TStep& step : m_steps) steps.push_back(&step);
    // Steps of one form keep the order they were added in.
    std::ranges::stable_sort(steps, {}, &TStep::position);
    // Steps already run are not undone when a later one answers false. With no steps added the
    // answer is true.
    for (const TStep* step : steps)
        if (!step->run()) return false;
    return true;
}

} // namespace kiln
