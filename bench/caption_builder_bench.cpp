// The caption builder at a first activation in Chinese, against the same texts set on targets
// found beforehand (the least any translation must do). Between rounds, untimed, the forms go
// back to their English texts, so every text changes.
//  - FakeForms: every panel's and dialog's table on a form holding one plain control per row,
//    the forms found by name among the top-level windows.
//  - FakeFormsKnown: the same forms translated as their first activation does it, form in hand.
//  - RealForms: the main window made whole (its menu, tool windows and layer panel) and the
//    dialogs made as the program makes them; the main menu found among the top-level windows as
//    its first showing does, every other window translated by its own first activation.
#include "app/dialogs/form_color_management.h"
#include "app/dialogs/form_export.h"
#include "app/dialogs/form_new.h"
#include "app/dialogs/form_progress.h"
#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/form_rasterize_option.h"
#include "app/filterdialogs/effect_line_parallel_dialog.h"
#include "app/filterdialogs/effect_line_radial_dialog.h"
#include "app/filterdialogs/effect_line_urchin_dialog.h"
#include "app/filterdialogs/filter_argb_dialog.h"
#include "app/filterdialogs/filter_balance_dialog.h"
#include "app/filterdialogs/filter_channel_dialog.h"
#include "app/filterdialogs/filter_gauss_dialog.h"
#include "app/filterdialogs/filter_hsv_dialog.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog.h"
#include "app/filterdialogs/filter_lens_dialog.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/filterdialogs/filter_motion_dialog.h"
#include "app/filterdialogs/filter_noise_dialog.h"
#include "app/filterdialogs/filter_poster_dialog.h"
#include "app/filterdialogs/filter_radial_dialog.h"
#include "app/filterdialogs/filter_tonecurve_dialog.h"
#include "app/filterdialogs/filter_unsharp_dialog.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/i18n/first_activation.h"
#include "app/i18n/menu_translate.h"
#include "app/i18n/panel_captions.h"
#include "app/layerpanels/form_custom_layer.h"
#include "app/layerpanels/form_homo.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_layer_property.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object3d_property.h"
#include "app/layerpanels/form_object_add.h"
#include "app/layerpanels/form_object_add_polygon.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_img.h"
#include "app/layerpanels/form_object_property.h"
#include "app/layerpanels/form_object_text.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/menus/main_menu_builder.h"
#include "app/projects/form_bg_color.h"
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_canvas_size.h"
#include "app/projects/form_dither.h"
#include "app/projects/form_env.h"
#include "app/projects/form_grid_set.h"
#include "app/projects/form_move_zoom.h"
#include "app/projects/form_name.h"
#include "app/projects/form_new_project.h"
#include "app/projects/form_page_add.h"
#include "app/projects/form_panel_division.h"
#include "app/projects/form_print_out.h"
#include "app/projects/form_project_export.h"
#include "app/projects/form_project_web.h"
#include "app/projects/form_rot.h"
#include "app/projects/form_select_amount.h"
#include "app/projects/form_select_mode.h"
#include "app/projects/project_page_count_dialogs.h"
#include "app/settings/form_shortcut.h"
#include "app/settings/form_shortcut_input.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/toolpanels/form_brush_design.h"
#include "app/toolpanels/form_brush_size_list.h"
#include "app/toolpanels/form_move_item.h"
#include "app/toolpanels/form_palette_prop.h"
#include "app/toolpanels/form_tab.h"
#include "app/toolpanels/form_texture_name.h"
#include "app/toolpanels/form_texture_property.h"
#include "core/base/config_file.h"
#include "core/engine/font_list.h"
#include "core/text/language_index.h"
#include "offscreen_app.h"
#include "peer_ratio.h"
#include "shell_bench_app.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using kiln::TCaptionProperty;
using kiln::TCaptionRow;
using kiln::TCaptionTable;

// Base names shared by two look-ups: PanelCaptions takes the name as it stands, while TRealForms
// puts "T" before it to match a window's class. A name added here needs a caption table, since
// MakeFakeForm dereferences what the look-up returned.
constexpr const char* kPanels[] = {"FormColor",   "FormPalette", "FormToolbar",      "FormNavi",
                                   "FormControl", "FormBrush",   "FormBrushControl", "FormLayer",
                                   "FormObject",  "FormProject"};

// A form and the table its translator puts on it.
struct TTranslated {
    // Neither pointer owns. The form must outlive the vector holding this pair, and the table must
    // stay in place, because both are read again in each round.
    QWidget* form;
    const TCaptionTable* table;
};

// The peer's work for one row: the text set straight on its target, found beforehand.
std::function<void()> PresetSet(QObject* target, const TCaptionRow& row, const QString& text) {
    // Null for a QAction, which is a QObject but no QWidget. The cases that may be handed an
    // action therefore try that cast before they use the widget.
    auto* widget = qobject_cast<QWidget*>(target);
    switch (row.property) {
    // A title row has to name a widget, or the form itself, because the pointer is captured
    // without a test.
    case TCaptionProperty::Title:
        return [widget, text] { widget->setWindowTitle(text); };
    case TCaptionProperty::Hint:
        if (auto* action = qobject_cast<QAction*>(target))
            return [action, text] { action->setToolTip(text); };
        return [widget, text] { widget->setToolTip(text); };
    case TCaptionProperty::Status:
        // Any other kind of target falls through to the empty function at the end, so the row
        // drops out of the peer's work.
        if (auto* bar = qobject_cast<QStatusBar*>(target)) return [bar, text] { bar->showMessage(text); };
        break;
    case TCaptionProperty::Items:
        if (auto* combo = qobject_cast<QComboBox*>(target)) {
            // The split happens here, while the setter is being built, and the setter captures the
            // finished list. "A\nB" becomes the two items A and B before any timing starts.
            const QStringList items = text.split(QLatin1Char('\n'));
            return [combo, items] {
                // addItems appends, so without the clear the list would grow by a full set of
                // items each round.
                combo->clear();
                combo->addItems(items);
                combo->setCurrentIndex(0);
            };
        }
        break;
    case TCaptionProperty::Columns:
        if (auto* tree = qobject_cast<QTreeWidget*>(target)) {
            const QStringList headings = text.split(QLatin1Char('\n'));
            return [tree, headings] { tree->setHeaderLabels(headings); };
        }
        break;
    case TCaptionProperty::Caption:
        if (auto* action = qobject_cast<QAction*>(target)) return [action, text] { action->setText(text); };
        // A menu shows its text through its menuAction, so the setter captures that action and not
        // the menu.
        if (auto* menu = qobject_cast<QMenu*>(target))
            return [action = menu->menuAction(), text] { action->setText(text); };
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            return [button, text] { button->setText(text); };
        if (auto* label = qobject_cast<QLabel*>(target)) return [label, text] { label->setText(text); };
        if (auto* group = qobject_cast<QGroupBox*>(target)) return [group, text] { group->setTitle(text); };
        // Last resort, for a target that is the page of a tab and has no text of its own.
        // QTabWidget keeps its pages in an inner stacked widget, so the walk goes from the page to
        // the stack and then to the tab widget. Without a widget the loop doesn't start.
        for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                // The index is asked for the target and not for the ancestor reached, so the
                // target must be the page itself. It is fixed now, which means tabs must not be
                // moved or removed while the setters are in use.
                const int index = tabs->indexOf(widget);
                return [tabs, index, text] { tabs->setTabText(index, text); };
            }
        }
        break;
    }
    // An empty function tells PresetSets that this target can't take this property.
    return {};
}

// Every Chinese text of the forms as the peer sets it.
std::vector<std::function<void()>> PresetSets(const std::vector<TTranslated>& forms) {
    std::vector<std::function<void()>> sets;
    for (const TTranslated& t : forms) {
        for (const TCaptionRow& row : t.table->rows) {
            // A row without a Chinese text gives the peer nothing to set.
            if (!row.zh) continue;
            // A row without an object name speaks of the form itself, as a window title does.
            // Otherwise findChild searches the whole tree below the form, and this search is the
            // cost the peer is spared during timing.
            QObject* target = row.object ? t.form->findChild<QObject*>(QLatin1String(row.object)) : t.form;
            if (!target) continue;
            // The conversion from wide characters is also done once here, so a timed setter only
            // hands over a ready QString. An empty function tests false and is left out.
            if (auto set = PresetSet(target, row, QString::fromWCharArray(row.zh)))
                sets.push_back(std::move(set));
        }
    }
    return sets;
}

// Shared frame of the three benchmarks: ours is the translation under test, and forms serves both
// to build the peer's setters and to go back to English. The setters hold plain pointers to
// controls, so ours must not delete or rebuild any of them.
void Run(benchmark::State& state, const std::vector<TTranslated>& forms, const std::function<void()>& ours) {
    // The translation calls in ours are given no language, so it is chosen globally, before the
    // first round.
    kiln::SetSLocale(kiln::kLanguageChinese);
    const std::vector<std::function<void()>> sets = PresetSets(forms);
    kiln::bench::OursAgainstPeer(
        state,
        [&] {
            // English is passed explicitly, so the global language stays Chinese for the next
            // timed call. Without this step a setter such as QLabel::setText would find its text
            // unchanged and return early.
            for (const TTranslated& t : forms) kiln::ApplyCaptions(*t.form, *t.table, kiln::kLanguageEnglish);
        },
        ours,
        [&] {
            for (const auto& set : sets) set();
        });
    // Counts the setters built, not the rows of the tables: rows without a Chinese text, a found
    // target or a fitting control are missing from it.
    state.counters["rows"] = double(sets.size());
    // Japanese is what the next benchmark in the process finds, whatever was set before this run.
    kiln::SetSLocale(kiln::kLanguageJapanese);
}

std::vector<const TCaptionTable*> FakeTables() {
    std::vector<const TCaptionTable*> tables;
    for (const char* form : kPanels) tables.push_back(kiln::PanelCaptions(form));
    for (const TCaptionTable* table : kiln::AllDialogCaptions()) tables.push_back(table);
    return tables;
}

// A form holding one control of the row's kind per named row, in English.
std::unique_ptr<QWidget> MakeFakeForm(const TCaptionTable& table) {
    // Made without a parent, so it is a top-level window and can be found among them.
    auto form = std::make_unique<QWidget>();
    // The table's form name becomes the object name, which is the only link between the two when
    // Translate is given just the tables.
    form->setObjectName(QLatin1String(table.form));
    for (const TCaptionRow& row : table.rows) {
        // Such a row is about the form, which exists already.
        if (!row.object) continue;
        QWidget* control = nullptr;
        // The kinds chosen here must suit the casts in PresetSet: an Items row on anything but a
        // combo box, for example, would yield no setter. Two rows naming one object make two
        // controls of that name, and findChild then gives both rows the same one.
        switch (row.property) {
        case TCaptionProperty::Hint:
            control = new QToolButton(form.get());
            break;
        case TCaptionProperty::Items:
            control = new QComboBox(form.get());
            break;
        case TCaptionProperty::Columns:
            control = new QTreeWidget(form.get());
            break;
        case TCaptionProperty::Status:
            control = new QStatusBar(form.get());
            break;
        default:
            // Covers captions and titles alike, since a label takes setText and, being a widget,
            // setWindowTitle.
            control = new QLabel(form.get());
        }
        control->setObjectName(QLatin1String(row.object));
    }
    return form;
}

struct TFakeForms {
    TFakeForms() {
        // Qt needs its application before the first QWidget. The initialiser of tables runs even
        // before this line, so FakeTables must not make widgets.
        kiln::bench::BenchApp();
        for (const TCaptionTable* table : tables) {
            owned.push_back(MakeFakeForm(*table));
            // The raw pointer stays good while owned grows, because the vector moves its
            // unique_ptrs and not the widgets.
            forms.push_back({owned.back().get(), table});
        }
    }
    const std::vector<const TCaptionTable*> tables = FakeTables();
    std::vector<std::unique_ptr<QWidget>> owned;
    std::vector<TTranslated> forms;
};

void BM_FakeForms(benchmark::State& state) {
    TFakeForms fake;
    // Only the tables are passed, so the search for each form is part of our time. The forms die
    // with fake at the end of the function, and a later benchmark doesn't meet a second window of
    // the same name.
    Run(state, fake.forms, [&] { kiln::Translate(fake.tables); });
}
BENCHMARK(BM_FakeForms)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FakeFormsKnown(benchmark::State& state) {
    TFakeForms fake;
    Run(state, fake.forms, [&] {
        for (const TTranslated& t : fake.forms) {
            // Passed as a variable and set anew for each form in each round, so every call sees a
            // first activation.
            bool firstActivate = true;
            kiln::TranslateOnce(*t.form, firstActivate);
        }
    });
}
BENCHMARK(BM_FakeFormsKnown)->UseManualTime()->Unit(benchmark::kMillisecond);

// A Filter menu's form as its command makes it: on the active document, owned by the window.
template <class TForm, class... Given> TForm& FilterForm(TMainForm& main, Given&... given) {
    // Dereferences the active document, so one must have been created before. The extra arguments
    // go to the form's own Form function after the owner; the line effects and the pattern dialog
    // take the drawing control this way.
    return TForm::Form(*main.AC(), main.DocHost().status, &main, given...);
}

// The program's windows: the main window whole, and every dialog with a caption table.
struct TRealForms {
    TRealForms() {
        TMainForm& main = *shell.form;
        // The filter dialogs are made on a document, as their commands make them.
        kiln::TNewDocument page;
        // The page is only there to be active when the filter dialogs are made; no filter is run
        // on it here, so a small one will do.
        page.width = 64;
        page.height = 48;
        main.Workspace().CreateDocument(page);
        // Offscreen, the shell benchmark's window has put its first showing's captions on already;
        // the rounds start from English whatever that language was.
        static const TCaptionTable menu = MainMenuCaptions();
        // Must stay the first entry: BM_RealForms takes the menu's table from the front and starts
        // its loop over the other windows at 1. The table is static because only its address is
        // kept.
        forms.push_back({&main, &menu});
        kiln::CMainDialogs& dialogs = main.Dialogs();
        // The returned form is dropped, as the loop below picks the project window up by its class
        // name; the call therefore has to come before that loop.
        dialogs.FormProject();
        // The tool windows go by their class names, "T" and the table's form.
        for (const char* name : kPanels) {
            // "FormNavi" becomes "TFormNavi". The meta-object gives this name only for a class
            // with Q_OBJECT; without it, the base class would be reported and the window missed. A
            // name that matches no window adds no entry.
            const QString className = QLatin1Char('T') + QLatin1String(name);
            for (QWidget* window : QApplication::topLevelWidgets())
                if (QLatin1String(window->metaObject()->className()) == className)
                    forms.push_back({window, kiln::PanelCaptions(name)});
        }
        // Takes ownership of a dialog made with new and passes the pointer on, so that it can
        // stand inside the list. The dialogs had by reference belong to others and must not go
        // through here, or they would be deleted twice.
        const auto keep = [this](QWidget* dialog) {
            owned.emplace_back(dialog);
            return dialog;
        };
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kiln-caption-bench";
        std::filesystem::create_directories(folder);
        // The element type is spelled out because the pointers are of many classes. A braced list
        // is evaluated from left to right and in full before the loop body runs, so all dialogs
        // exist before the first look-up.
        for (QWidget* dialog : std::initializer_list<QWidget*>{
                 &dialogs.FormNew(),
                 &dialogs.FormProjectWeb(),
                 &dialogs.FormColorManagement(),
                 &dialogs.FormRasterizeOption(),
                 &dialogs.FormCanvasReso(),
                 &dialogs.FormCanvasSize(),
                 &dialogs.FormSelectExtend(),
                 &dialogs.FormSelectBorder(),
                 &dialogs.FormRot(),
                 &dialogs.FormGridSet(),
                 &dialogs.FormEnv(),
                 &dialogs.FormKomaDiv(),
                 &dialogs.FormSelectMode(),
                 &dialogs.FormBgColor(),
                 keep(new TFormBrushDesign),
                 keep(new TFormBrushSizeList),
                 keep(new TFormCustomLayer),
                 keep(new TFormDither),
                 keep(new TFormExport),
                 keep(new TFormHomo),
                 keep(new TFormLayerHalftone(main.PanelHost())),
                 keep(new TFormLayerProperty(main.PanelHost(), main.Drawing().system)),
                 keep(new TFormMove),
                 keep(new TFormMoveItem(nullptr)),
                 keep(new TFormName),
                 keep(new TFormNewProject),
                 keep(new TFormObject3D(
                     nullptr, [] { return nullptr; }, main.Drawing().system)),
                 keep(new TFormObject3DProperty(main.Drawing().system, nullptr)),
                 keep(new TFormObjectAdd(nullptr)),
                 keep(new TFormObjectAddPolygon(main.Drawing().control, nullptr)),
                 keep(new TFormObjectComic(nullptr)),
                 keep(new TFormObjectImg(nullptr)),
                 keep(new TFormObjectProperty(nullptr)),
                 keep(new TFormObjectText(main.PanelHost(), fonts)),
                 keep(new TFormPageAdd(folder)),
                 keep(new TFormPaletteProp(nullptr)),
                 keep(new TFormPrintOut),
                 keep(new TFormProgress(nullptr)),
                 keep(new TFormProjectDelete),
                 keep(new TFormProjectExport(fonts)),
                 keep(new TFormProjectInsert),
                 keep(new TFormPSDOption(config)),
                 keep(new TFormShortcut(shortcuts, &main)),
                 keep(new TFormShortcutInput(shortcuts, &main)),
                 keep(new TFormTab(&main)),
                 keep(new TFormTextureName(&main)),
                 keep(new TFormTextureProperty(&main)),
                 keep(new TFormZoom(&main)),
                 &FilterForm<TFormFilterARGB>(main),
                 &FilterForm<TFormFilterBalance>(main),
                 &FilterForm<TFormFilterChannel>(main),
                 &FilterForm<TFormFilterConcent>(main, main.Drawing().control),
                 &FilterForm<TFormFilterGauss>(main),
                 &FilterForm<TFormFilterHSV>(main),
                 &FilterForm<TFormFilterLevel>(main),
                 &FilterForm<TFormFilterMosaic>(main),
                 &FilterForm<TFormFilterMotion>(main),
                 &FilterForm<TFormFilterNoise>(main),
                 &FilterForm<TFormFilterPoster>(main),
                 &FilterForm<TFormFilterRadial>(main),
                 &FilterForm<TFormFilterRyusen>(main, main.Drawing().control),
                 &FilterForm<TFormFilterTonecurve>(main),
                 &FilterForm<TFormFilterUni>(main, main.Drawing().control),
                 &FilterForm<TFormFilterUnsharp>(main),
                 &FilterForm<TFormFilterLens>(main),
                 &FilterForm<TFormFilterWagara>(main, main.Drawing().control)}) {
            // The object name decides the table. A dialog without one is still made and kept, but
            // takes no part in the rounds.
            if (const TCaptionTable* table = kiln::DialogCaptions(dialog->objectName().toStdString()))
                forms.push_back({dialog, table});
        }
    }
    // The order of these members matters, as they are destroyed from the last to the first. The
    // kept dialogs go before the fonts, settings and shortcuts they were given, and before the
    // main window. A dialog deleted ahead of its parent takes itself off the parent's list, so the
    // window doesn't delete it again.
    kiln::bench::CShellBench shell;
    kiln::CFontList fonts;
    kiln::CConfigFile config;
    kiln::CTolvexShortcut shortcuts;
    std::vector<std::unique_ptr<QWidget>> owned;
    std::vector<TTranslated> forms;
};

void BM_RealForms(benchmark::State& state) {
    TRealForms real;
    Run(state, real.forms, [&] {
        kiln::TolvexMenuTranslate(*real.forms.front().table);
        // Starts at 1 because entry 0 is the main window, whose menu was translated just above
        // through the table alone.
        for (size_t i = 1; i < real.forms.size(); ++i) {
            bool firstActivate = true;
            kiln::TranslateOnce(*real.forms[i].form, firstActivate);
        }
    });
    // Includes the main window, and counts a tool window class once for each window found.
    state.counters["forms"] = double(real.forms.size());
}
BENCHMARK(BM_RealForms)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
