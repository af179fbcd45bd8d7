// Each window asks its own message table through Str and NStr: the same text as the table gives,
// in every language, with the markers filled only where the window's questions name a thing.
#include "app/dialogs/form_color_management.h"
#include "app/dialogs/form_new.h"
#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/form_rasterize_option.h"
#include "app/docwindow/mdi_child.h"
#include "app/filterdialogs/filter_balance_dialog.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/i18n/message_owner.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_layer_property.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_text.h"
#include "app/mainwindow/main_form.h"
#include "app/projects/form_dither.h"
#include "app/projects/form_env.h"
#include "app/projects/form_new_project.h"
#include "app/projects/form_print_out.h"
#include "app/projects/form_project.h"
#include "app/projects/form_project_export.h"
#include "app/projects/form_project_web.h"
#include "app/projects/form_select_amount.h"
#include "app/projects/project_page_count_dialogs.h"
#include "app/settings/form_shortcut.h"
#include "app/settings/form_shortcut_input.h"
#include "app/toolpanels/form_align.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_brush_control.h"
#include "app/toolpanels/form_brush_design.h"
#include "app/toolpanels/form_control.h"
#include "app/toolpanels/form_palette.h"
#include "app/toolpanels/form_texture_name.h"
#include "app/toolpanels/form_toolbar.h"
#include "core/text/language_index.h"
#include "core/text/message_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace kiln {
namespace {

// One window class and the table it should answer from. The functions are held as plain pointers,
// so Str and NStr have to be static members of the window.
struct TWindowTable {
    const char* window;
    std::wstring (*str)(int);
    QString (*nstr)(int);
    MessageTable table;
    bool fillsMarkers;
};

// The class name is also kept as text, so that a failure names the window.
#define WINDOW_TABLE(Class, Table, fills)                                                                    \
    { #Class, &Class::Str, &Class::NStr, &Table, fills }

// A window is tested only if it has a row here, so a new window with its own table needs one
// added. The last value says whether NStr fills the markers; Str keeps them in every window.
const TWindowTable kWindowTables[] = {
    WINDOW_TABLE(TMainForm, MainStr, false),
    WINDOW_TABLE(TMDIChild, ChildStr, false),
    WINDOW_TABLE(TFormLayer, LayerStr, true),
    WINDOW_TABLE(TFormControl, ControlStr, false),
    WINDOW_TABLE(TFormToolbar, ToolbarStr, false),
    WINDOW_TABLE(TFormPalette, PaletteStr, false),
    WINDOW_TABLE(TFormObject, ObjectStr, false),
    WINDOW_TABLE(TFormObject3D, Object3DStr, false),
    WINDOW_TABLE(TFormObjectComic, ObjectComicStr, false),
    WINDOW_TABLE(TFormAlign, AlignStr, false),
    WINDOW_TABLE(TFormBrush, BrushStr, false),
    WINDOW_TABLE(TFormBrushControl, BrushControlStr, false),
    WINDOW_TABLE(TFormBrushDesign, BrushDesignStr, false),
    WINDOW_TABLE(TFormEnv, EnvStr, false),
    WINDOW_TABLE(TFormFilterBalance, FilterBalanceStr, false),
    WINDOW_TABLE(TFormFilterLevel, FilterLevelStr, false),
    WINDOW_TABLE(TFormFilterMosaic, FilterMosaicStr, false),
    WINDOW_TABLE(TFormPrintOut, PrintOutStr, false),
    WINDOW_TABLE(TFormProject, ProjectStr, false),
    WINDOW_TABLE(TFormNew, NewStr, false),
    WINDOW_TABLE(TFormNewProject, NewProjectStr, false),
    WINDOW_TABLE(TFormObjectText, ObjectTextStr, false),
    WINDOW_TABLE(TFormDither, DitherStr, false),
    WINDOW_TABLE(TFormLayerHalftone, LayerHalftoneStr, false),
    WINDOW_TABLE(TFormLayerProperty, LayerPropertyStr, false),
    WINDOW_TABLE(TFormRasterizeOption, RasterizeOptionStr, false),
    WINDOW_TABLE(TFormProjectDelete, ProjectDeleteStr, false),
    WINDOW_TABLE(TFormProjectExport, ProjectExportStr, false),
    WINDOW_TABLE(TFormProjectWeb, ProjectWebStr, false),
    WINDOW_TABLE(TFormPSDOption, PSDOptionStr, false),
    WINDOW_TABLE(TFormSelectBorder, SelectBorderStr, false),
    WINDOW_TABLE(TFormShortcut, ShortcutStr, false),
    WINDOW_TABLE(TFormShortcutInput, ShortcutInputStr, false),
    WINDOW_TABLE(TFormTextureName, TextureNameStr, true),
    WINDOW_TABLE(TFormColorManagement, ColorManagementStr, false),
};

#undef WINDOW_TABLE

// The pattern name dialog's texts hold no marker yet, so only its type shows that it fills them.
static_assert(std::is_base_of_v<MessageTableOwner<TextureNameStr, MarkerFill::Fill>, TFormTextureName>);

class WindowMessageTablesTest : public ::testing::Test {
protected:
    // The language and the parameters are global and outlive the test. They are put back to
    // Japanese and to empty texts in slots 0 to 2, the ones used here, so that no later test sees
    // them.
    ~WindowMessageTablesTest() override {
        SetSLocale(kLanguageJapanese);
        for (int n = 0; n < 3; ++n) SParam(n, L"");
    }
};

// Every id a table could hold, the gaps and one below included, in each language: a window wired
// to another window's table, or filling markers it should keep, differs somewhere.
TEST_F(WindowMessageTablesTest, EachWindowAnswersItsOwnTable) {
    // Three different texts, so a marker filled from the wrong slot changes the result.
    SParam(0, L"Ink");
    SParam(1, L"12");
    SParam(2, L"34");
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        SetSLocale(language);
        for (const TWindowTable& w : kWindowTables) {
            // Two empty texts compare equal, so a table that gave nothing for any id would pass
            // the loop below. This flag makes sure that at least one id had text in this language.
            bool anyText = false;
            for (int id = -1; id <= 70; ++id) {
                // Not const, because SReplace fills the markers in place.
                std::wstring expected = w.table(id);
                EXPECT_EQ(w.str(id), expected) << w.window << " Str(" << id << ") in " << language;
                // Must come after the Str check, which expects the markers still in the text. From
                // here on the expected text is what NStr should give: filled for the windows that
                // fill, unchanged for the others.
                if (w.fillsMarkers) SReplace(expected);
                EXPECT_EQ(w.nstr(id).toStdWString(), expected)
                    << w.window << " NStr(" << id << ") in " << language;
                anyText = anyText || !expected.empty();
            }
            EXPECT_TRUE(anyText) << w.window << " in " << language;
        }
        // The shortcut window has a second table, for its menu, reached through MS. It has no
        // column in the rows above, so it is compared here over its own smaller range of ids.
        for (int id = -1; id <= 10; ++id)
            EXPECT_EQ(TFormShortcut::MS(id).toStdWString(), ShortcutMenuStr(id)) << id << " in " << language;
    }
}

// The layer panel names the active layer stored as parameter 0; what it shows through Str, and
// what any window that keeps markers shows, still holds "%0".
TEST_F(WindowMessageTablesTest, LayerPanelFillsTheLayerNameOthersKeepTheMarker) {
    SetSLocale(kLanguageEnglish);
    // The name is stored once and put in when a text is asked for, so it also serves the Japanese
    // question further down.
    SParam(0, L"Background");
    EXPECT_EQ(TFormLayer::NStr(0), QStringLiteral("Convert Background to 1bpp layer?"));
    // The same id through Str: the stored name must not reach it.
    EXPECT_EQ(TFormLayer::Str(0), L"Convert %0 to 1bpp layer?");
    // The same table through an owner with no fill argument, which keeps the marker. The filling
    // therefore comes from how the layer panel is declared and not from the table.
    EXPECT_EQ((MessageTableOwner<LayerStr>::NStr(0)), QStringLiteral("Convert %0 to 1bpp layer?"));
    SetSLocale(kLanguageJapanese);
    // Here the name opens the sentence, while in the English question above it stands in the
    // middle: the marker's place in each text decides where it goes.
    EXPECT_EQ(TFormLayer::NStr(6), QString::fromUtf8("Background のハーフトーンを定着させますか？"));
}

} // namespace
} // namespace kiln
