// The run-time texts the windows put on their own controls (popup items, list items, labels,
// captions and status texts that follow the state, names offered in an edit box) are their
// message table's texts in the interface language chosen at start, read back from the real
// windows. Questions and messages in a box go through the answering services elsewhere.
#include "app/dialogs/form_color_management.h"
#include "app/dialogs/form_new.h"
#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/form_rasterize_option.h"
#include "app/docwindow/canvas_popups.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/i18n/message_tables.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_layer_property.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/form_object3d_property.h"
#include "app/layerpanels/form_object_comic.h"
#include "app/layerpanels/form_object_text.h"
#include "app/projects/form_dither.h"
#include "app/projects/form_env.h"
#include "app/projects/form_move_zoom.h"
#include "app/projects/form_name.h"
#include "app/projects/form_new_project.h"
#include "app/projects/form_print_out.h"
#include "app/projects/form_project_export.h"
#include "app/projects/form_project_web.h"
#include "app/projects/form_select_amount.h"
#include "app/projects/project_page_count_dialogs.h"
#include "app/settings/form_shortcut.h"
#include "app/settings/form_shortcut_input.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_brush_control.h"
#include "app/toolpanels/form_brush_design.h"
#include "app/toolpanels/form_texture_name.h"
#include "app/toolpanels/form_toolbar.h"
#include "app/toolpanels/tool_buttons.h"
#include "app/widgets/status_panels.h"
#include "core/base/config_file.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/engine/manga_engine.h"
#include "core/filters/raster_services.h"
#include "core/panelviews/manga_texture_view.h"
#include "core/project/manga_project_view.h"
#include "core/text/language_index.h"
#include "core/text/message_parameters.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "shown_caption.h"
#include "stepped_clock.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {
namespace {

// The real windows of one start in one language: the main window with its tool windows and one
// document window, and the dialogs made on the way, kept until the start ends.
class CShownForms {
public:
    // Keeps a reference to the main window, so that window must outlive this object. The test
    // class meets this by holding it as a member beside the fixture's form: members of a derived
    // class are destroyed before those of its base.
    explicit CShownForms(TMainForm& main) : form(main) {}

    // Dereferences the active document window without a check, so a document must be open. StartIn
    // makes sure of that before a test runs its first row.
    TMDIChild& Doc() { return *form.ActiveChild(); }
    // The tool window of the class "T" + name.
    template <typename Form = QWidget> Form& Panel(const char* name) {
        // The name is completed to a class name, "FormBrush" to "TFormBrush", and compared with
        // what Qt's meta object reports. That lets a caller reach a tool window as a plain QWidget
        // without naming its type. When a Form is given it must be that class or a base of it,
        // because the static_cast below checks nothing.
        const QString className = QLatin1Char('T') + QLatin1String(name);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (QLatin1String(window->metaObject()->className()) == className)
                return *static_cast<Form*>(window);
        // Throwing stops the row at once with the missing window's name, where a null result would
        // end in a crash at the caller's first use.
        throw std::runtime_error(std::string("no window ") + name);
    }
    // A dialog made on the main window, as its command makes it.
    template <typename Form, typename... Args> Form& Make(Args&&... args) {
        // The caller's arguments go first and the main window last, so a dialog used here must
        // take its owner as its last constructor argument.
        auto* made = new Form(std::forward<Args>(args)..., &form);
        // The vector owns the dialog although the main window is handed to it too. Deleting a
        // widget takes it out of its Qt parent, so this works as long as the dialogs go before the
        // main window. Growth of the vector moves the pointers and not the widgets, so references
        // returned earlier stay valid.
        dialogs.emplace_back(made);
        return *made;
    }
    // The lines a control shows, as a person reads them (a list's items, one per line).
    static QStringList Lines(QWidget& window, const char* object) {
        // An empty caption gives a list holding one empty string and not an empty list, so a
        // control without text still takes one place when it is compared with the row's ids.
        return ShownCaption(window, object).split(QLatin1Char('\n'));
    }
    // What read finds while the window is shown; it is hidden again after.
    template <typename Read> static QStringList WhileShown(QWidget& window, Read read) {
        // Qt delivers the show event before show() returns, so whatever a window fills in on being
        // shown is there when read runs. The result is held by value and does not depend on the
        // window after hide().
        window.show();
        const QStringList shown = read();
        window.hide();
        return shown;
    }
    // A menu item's caption without its shortcut.
    QStringList MenuItem(const char* menu, const char* item) {
        // Sends by hand the signal a QMenu emits just before it opens. Captions that are set at
        // that moment are then up to date without a popup that would wait for input. The first
        // name is that of the menu's own action in the menu bar, the second that of the item
        // inside.
        emit form.menuBar()->findChild<QAction*>(QLatin1String(menu))->menu()->aboutToShow();
        // Cuts at the tab that separates caption and shortcut: "Save\tCtrl+S" gives "Save". A
        // caption without a tab comes back whole.
        return {ShownCaption(form, item).section(QLatin1Char('\t'), 0, 0)};
    }
    // The items of a canvas popup menu as it is about to open under the tool of a button.
    QStringList Popup(int tool, std::initializer_list<const char*> items) {
        // The tool has to be chosen before Prepare, since the menu is prepared for the tool in
        // use. The tool stays chosen afterwards, so a row that depends on a certain tool must
        // choose it itself.
        Panel<TFormToolbar>("FormToolbar").SetActiveTool(tool, false);
        Doc().Popups().Prepare();
        QStringList shown;
        // Texts are collected in the order of the names passed in, so the ids of the row have to
        // follow the same order, also where the numbers do not rise.
        for (const char* item : items) shown << ShownCaption(Doc(), item);
        return shown;
    }

    // The text of the edit box of the name dialog that opens when the action runs; the dialog is
    // cancelled.
    static QStringList NameOffered(QAction* action) {
        // This text stays when no name dialog opens, so the comparison fails with a readable
        // reason and not with an empty string.
        QString offered = QStringLiteral("(no name dialog)");
        // The answer is arranged before the trigger, because a modal dialog keeps control until it
        // is closed and nothing after trigger() could reach it.
        WhenDialogOpens<TFormName>([&offered](TFormName* dialog) {
            offered = dialog->EditName->text();
            dialog->reject();
        });
        action->trigger();
        return {offered};
    }
    // A stroke across the page with the brush.
    void Stroke() {
        // The stroke gives the page something edited, which the rows for a running transform and
        // for auto-save start from. It chooses tool 0 first, so it does not depend on what an
        // earlier row left.
        Panel<TFormToolbar>("FormToolbar").SetActiveTool(0, false);
        TDocCanvas* canvas = Doc().Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(8, 24));
        // Thirteen moves in steps of 4, from x = 8 to x = 56 at half height. On the 64 x 48 page
        // that StartIn makes, the stroke stays 8 pixels inside the left and right edges.
        for (int x = 8; x <= 56; x += 4) QTest::mouseMove(canvas, CanvasPoint(x, 24));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(56, 24));
    }
    // Turns page coordinates into canvas coordinates through the view, so the mouse events land on
    // the same page pixel whatever the zoom or scroll. The fractions are cut off by the conversion
    // to int.
    QPoint CanvasPoint(double x, double y) {
        double cx = 0, cy = 0;
        Doc().View().ImageToClient(x, y, &cx, &cy);
        return QPoint(int(cx), int(cy));
    }
    // The 3D editor after a click on each of its three tools in turn: its status line or title.
    QStringList Object3DTools(bool title) {
        // A new editor for this call, without a parent and destroyed on return, so the tool chosen
        // here does not carry over to another row. It gets the page through a function that asks
        // for the active document when it is called.
        TFormObject3D editor(
            nullptr, [this] { return &Doc().PageRef(); }, form.Drawing().system);
        // A fixed size makes the click positions below predictable, as they are counted from the
        // editor's right edge.
        editor.resize(640, 480);
        editor.show();
        QStringList shown;
        for (int tool = 0; tool < 3; ++tool) {
            // The strip of tools begins at the left edge of the side panel, just under the menu,
            // with buttons kToolWidth wide. For tool 2 in an editor 640 wide, x is 640 -
            // kPanelWidth + 2 * kToolWidth + 5; the 5 pixels in both directions put the click
            // inside the button and not on its border.
            const QPoint at(editor.width() - TFormObject3D::kPanelWidth + tool * CObject3DEditor::kToolWidth +
                                5,
                            editor.MainMenu->height() + 5);
            QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, at);
            // Read directly after each click, before the next one replaces the text. For the title
            // the row expects ids 20, 21, 20, so the first and last tools share a title and the
            // middle one has its own.
            shown << (title ? editor.windowTitle() : editor.StatusBar->text());
        }
        return shown;
    }

    // The 3D editor on a new scene, a box added when asked, the pointer moved over its view (the
    // middle, or from the top rotation track) with the tool of the strip, dragging or not; its
    // status line split at the numbers it writes.
    QStringList Object3DPointer(int tool, bool drag, bool box = false) {
        TFormObject3D editor(
            nullptr, [this] { return &Doc().PageRef(); }, form.Drawing().system);
        editor.resize(640, 480);
        editor.show();
        // The scene is started anew before the box is added, so the box is the one object added by
        // this call and a drag on it is not influenced by earlier content.
        editor.Editor().InitScene();
        if (box) editor.Editor().AddBox();
        const int top = editor.MainMenu->height();
        // Chooses the tool by a click on its button, with the same arithmetic as in Object3DTools,
        // so the editor passes through its real mouse handling.
        QTest::mouseClick(
            &editor, Qt::LeftButton, Qt::NoModifier,
            QPoint(editor.width() - TFormObject3D::kPanelWidth + tool * CObject3DEditor::kToolWidth + 5,
                   top + 5));
        const int viewWidth = editor.width() - TFormObject3D::kPanelWidth;
        // Without a box the pointer starts in the middle of the view, which lies left of the side
        // panel and under the menu. With a box it starts 120 pixels left of the panel and 20 below
        // the menu, on the rotation track. Both points depend on the 640 x 480 size set above.
        const QPoint middle = box ? QPoint(viewWidth - 120, top + 20)
                                  : QPoint(viewWidth / 2, top + (editor.height() - top) / 2);
        if (drag) QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, middle);
        // In Qt a move event reports no button as its cause and lists the held ones separately.
        // The event is therefore built by hand below, with the left button among the held ones
        // when dragging, so that the editor can tell a drag from a plain move.
        const Qt::MouseButtons held = drag ? Qt::LeftButton : Qt::NoButton;
        // Two moves, 1 and 3 pixels right of the start, so a drag has a step from one position to
        // the next. The status line is read after the second.
        for (int dx : {1, 3}) {
            const QPointF at = middle + QPointF(dx, 0);
            QMouseEvent move(QEvent::MouseMove, at, editor.mapToGlobal(at), Qt::NoButton, held,
                             Qt::NoModifier);
            QApplication::sendEvent(&editor, &move);
        }
        QStringList parts;
        // Matches a number with an optional minus sign, then optionally " deg" or " cm", then one
        // optional space. A part reading "A -12 cm B" splits into "A " and "B". What remains is
        // the fixed wording, which must equal the table's texts including their spaces.
        const QRegularExpression number(QStringLiteral("-?[0-9]+( deg| cm)? ?"));
        for (const QString& part : editor.StatusBar->text().split(QStringLiteral(" / ")))
            parts << part.split(number, Qt::SkipEmptyParts);
        // The release comes after the status line has been read, so the text is that of the drag
        // itself. It also ends the drag before the editor is destroyed at the end of the call.
        if (drag) QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, middle + QPoint(3, 0));
        return parts;
    }

    // The names the 3D editor's property dialog shows for the stage of a new scene and for a box,
    // a plane, a camera, a roof and a stairway added in this order, without their numbers.
    QStringList Object3DNames() {
        TFormObject3D editor(
            nullptr, [this] { return &Doc().PageRef(); }, form.Drawing().system);
        editor.resize(640, 480);
        editor.show();
        CObject3DEditor& scene = editor.Editor();
        // The new scene holds the stage at index 0, and the objects added next take the indexes 1
        // to 5 in the order of the calls. Changing that order means changing the row's ids 12 to
        // 17 as well.
        scene.InitScene();
        scene.AddBox();
        scene.AddPlane();
        scene.CameraAdd();
        scene.AddRoof();
        scene.AddStairway();
        QStringList names;
        // Six dialogs are read: the stage and the five objects added above.
        for (int index = 0; index < 6; ++index) {
            WhenDialogOpens<TFormObject3DProperty>([&names](TFormObject3DProperty* dialog) {
                // Strips the digits at the end alone, so "Box12" gives "Box" while digits inside a
                // name stay. text() returns a copy, so the edit box itself is not changed.
                names << dialog->EditName->text().remove(QRegularExpression(QStringLiteral("[0-9]+$")));
                dialog->reject();
            });
            // Opens the property dialog of the object at this index. The answer is arranged anew
            // in each pass, before this call, because the call returns after the dialog has been
            // closed.
            editor.Prop(index);
        }
        return names;
    }

    // The info panel's texts while the edited page is auto-saved (without the timings) and when
    // that is done, the clock stepped.
    QStringList AutoSaveStatus() {
        // Edits the page first, so there is a change for auto-save to write.
        Stroke();
        CSteppedClock clock{1000};
        // One pass of auto-save at a chosen time: sets the clock, lets the main window run its
        // auto-save with that clock in place of the real one, and returns what the info panel then
        // shows. Times must be passed in rising order, as a real clock would give them.
        const auto tick = [&](uint32_t at) {
            clock.Set(at);
            form.AutoSave(&CSteppedClock::Timed);
            return form.StatusPanels()->PanelText(0);
        };
        form.Config().AutoSave = true;
        // Three passes whose texts are dropped. They carry the clock from 1000 over 70000 to
        // 130000, which brings auto-save to the point where its progress text appears in the pass
        // at 130200.
        for (uint32_t at : {1000u, 70000u, 130000u}) tick(at);
        // Set after the first passes, so that the cost in time applies to the passes in which the
        // saving itself is done and not to the wait before it.
        clock.SetStepCost(10);
        // The finished text in the language of this start. It is what ends the loop below, and the
        // same text is expected as the row's second id.
        const QString done = QString::fromStdWString(MainStr(51));
        QStringList shown{
            tick(130200).remove(QRegularExpression(QStringLiteral(" [0-9]+/[0-9]+ \\[ms\\]$")))};
        QString last;
        // Goes on in steps of 200 until the finished text shows, at most 1348 passes (130400 to
        // 399800). When it never shows, the loop still ends and the last text seen is returned, so
        // the row fails with that text in the report and does not hang.
        for (uint32_t at = 130400; at < 400000 && last != done; at += 200) {
            // Lets the event loop run between the passes, so events that are waiting are handled
            // before the next one.
            QTest::qWait(1);
            last = tick(at);
        }
        // Switched off again, since the later rows use the same main window and should not meet a
        // save under way.
        form.Config().AutoSave = false;
        return shown << last;
    }

    TMainForm& form;
    // The fixture's data folder, set by StartIn. Rows put their test files there or name files in
    // it that do not exist.
    std::filesystem::path folder;
    // The object panel's title at start, before any document.
    QString objectTitleAtStart;
    // Shared by the shortcut rows. The FormShortcutInput row fills it with the default keys, and
    // the FormShortcut rows after it work on the same object.
    CTolvexShortcut shortcuts;
    // An empty configuration to make FormPSDOption with, apart from the one StartIn writes to
    // disk.
    CConfigFile config;
    // Declared last so that it is destroyed first: the dialogs go while the shortcuts and the
    // configuration they were made with still exist.
    std::vector<std::unique_ptr<QWidget>> dialogs;
};

// One row per place a table's texts are shown on a control: ids in the order the control shows
// them, where, and how the real window is brought there and read.
struct TShownMessage {
    // The table's name as text, used in failure reports and in the list of rows not built.
    const char* table;
    MessageTable text;
    // An id may occur more than once when a control shows the same text twice, and the ids need
    // not rise. Their number must equal the number of texts the row's function returns.
    std::vector<int> ids;
    // Doubles as the key by which Shown finds a row, so it must be unique in the table and match
    // the literal texts below letter for letter. Rewording it here means rewording it there.
    const char* where;
    // Null: that window or state is not built yet.
    QStringList (*shown)(CShownForms&);
    // The parameter texts the window fills in (page numbers).
    std::vector<std::wstring> parameters = {};
};

using F = CShownForms;

// The rows run from top to bottom on one main window, so what a row changes is still there for the
// next. The raster layer row, for example, stands before the one that adds a vector layer and
// leaves it in the page. Rows therefore put back tool, mirror or brush settings where others could
// be affected. The functions capture nothing, which is what lets them be plain function pointers.
const TShownMessage kShownMessages[] = {
    // Main window.
    {"MainStr",
     MainStr,
     {4},
     "Window menu, WindowTabItem, while the tool windows are shown",
     [](F& f) { return f.MenuItem("WindowItem", "WindowTabItem"); }},
    {"MainStr",
     MainStr,
     {5},
     "Window menu, WindowTabItem, while the tool windows are hidden",
     [](F& f) {
         // The first trigger hides the tool windows, the second brings them back, so the caption
         // is read in between and the later rows find the windows shown as before.
         f.form.findChild<QAction*>("WindowTabItem")->trigger();
         const QStringList shown = f.MenuItem("WindowItem", "WindowTabItem");
         f.form.findChild<QAction*>("WindowTabItem")->trigger();
         return shown;
     }},
    {"MainStr",
     MainStr,
     {26},
     "Select menu, SelectTransformItem, no transform under way",
     [](F& f) { return f.MenuItem("SelectItem", "SelectTransformItem"); }},
    {"MainStr",
     MainStr,
     {48},
     "Select menu, SelectMeshItem, no transform under way",
     [](F& f) { return f.MenuItem("SelectItem", "SelectMeshItem"); }},
    {"MainStr",
     MainStr,
     {27},
     "Select menu, SelectTransformItem, while a transform is under way",
     [](F& f) {
         // A stroke first, so there is something on the page to transform.
         f.Stroke();
         QAction* transform = f.form.findChild<QAction*>("SelectTransformItem");
         // Called for its effect and not its result: it sends the menu's about-to-open signal, so
         // the item is brought up to date before it is triggered, as it would be for a user
         // opening the menu.
         f.MenuItem("SelectItem", "SelectTransformItem");
         transform->trigger();
         const QStringList shown = f.MenuItem("SelectItem", "SelectTransformItem");
         // Triggers the item a second time while the transform is under way, so that the rows
         // after this one do not start in the middle of it.
         transform->trigger();
         return shown;
     }},
    {"MainStr",
     MainStr,
     {35},
     "new-project dialog's title, asked for a new project",
     [](F& f) {
         QString title;
         // Arranged before AskNew, which opens the dialog and returns when it is closed. If no
         // dialog opens, the title stays empty and the comparison shows it.
         WhenDialogOpens<TFormNewProject>([&title](TFormNewProject* dialog) {
             title = dialog->windowTitle();
             dialog->reject();
         });
         f.Make<TFormNewProject>().AskNew();
         return QStringList{title};
     }},
    {"MainStr",
     MainStr,
     {23},
     "status bar at start, no WinTab tablet connected (the Linux tablet input reports no such state yet)",
     nullptr},
    {"MainStr",
     MainStr,
     {24},
     "status bar, pen tablet information without a document (WinTab only, not built)",
     nullptr},
    {"MainStr", MainStr, {25}, "status bar, pen not recognised (WinTab only, not built)", nullptr},
    {"MainStr",
     MainStr,
     {50, 51},
     "status bar's info panel while auto-save runs and when it has finished",
     [](F& f) { return f.AutoSaveStatus(); }},
    {"MainStr",
     MainStr,
     {39},
     "name dialog's edit box when the snap ruler is saved",
     [](F& f) {
         // Saving a snap ruler needs a snap mode that has one, so parallel snapping is set first
         // and the menu brought up to date after that. The mode is put back to none below because
         // the control is shared by the whole program.
         AM()->Align()->SetBrush(AlignBrushPara);
         f.MenuItem("SnapItem", "SnapAddItem");
         const QStringList shown = F::NameOffered(f.form.findChild<QAction*>("SnapAddItem"));
         AM()->Align()->SetBrush(AlignBrushNone);
         return shown;
     }},

    // Document window.
    {"ChildStr",
     ChildStr,
     {6},
     "status panel 0 after the zoom, while the view is mirrored",
     [](F& f) {
         f.Doc().View().Info().SetMirror(-1, 1);
         f.Doc().UpdateCaption();
         const QString panel = QString::fromStdWString(f.Doc().PanelText(0));
         f.Doc().View().Info().SetMirror(1, 1);
         // Keeps what follows the percent sign, so the zoom figure does not matter: "100% (翻转)"
         // gives " (翻转)" with its leading space. Without a percent sign indexOf gives -1 and the
         // whole text is returned.
         return QStringList{panel.mid(panel.indexOf(QLatin1Char('%')) + 1)};
     }},
    {"ChildStr",
     ChildStr,
     {10, 11, 12, 13, 14, 15, 16, 17, 19, 18, 24, 25, 26, 27, 28, 29},
     "PopupMenuBrush's items, the brush tool's menu about to open",
     [](F& f) {
         // ItemSnapCenter shows id 19 and ItemSnapWay id 18, which is why these two stand in
         // reverse in the row's ids. The last three items repeat texts 27 to 29 of the other two
         // popups; their object names differ by the digit at the end.
         return f.Popup(0, {"ItemSnapNone", "ItemSnapPara", "ItemSnapXY", "ItemSnapFour", "ItemSnapRad",
                            "ItemSnapCircle", "ItemSnapCurve", "ItemSnap3D", "ItemSnapCenter", "ItemSnapWay",
                            "ItemCurveSnapCenter", "ItemCurveSnapCenterEnd", "ItemCurveSnapFixed",
                            "RowDivItem2", "ColumnDivItem2", "KomaDivItem2"});
     }},
    {"ChildStr",
     ChildStr,
     {20, 21, 22, 23, 27, 28, 29},
     "PopupMenuShape's items, the fill rectangle's menu",
     [](F& f) {
         return f.Popup(4, {"ItemShapeNone", "ItemShapeGrid", "ItemShapeRuler", "ItemShapeRuler2",
                            "RowDivItem", "ColumnDivItem", "KomaDivItem"});
     }},
    {"ChildStr",
     ChildStr,
     {27, 28, 29},
     "PopupMenuDiv's items, the frame division tool's menu",
     [](F& f) {
         return f.Popup(11, {"RowDivItem3", "ColumnDivItem3", "KomaDivItem3"});
     }},
    {"ChildStr",
     ChildStr,
     {30, 31, 33, 34, 35, 36, 37, 41, 42},
     "transform bar PanelTransform: label, check box, buttons, interpolation and anchor lists",
     [](F& f) {
         // Makes the bars without starting a transform, so their controls can be read at once.
         f.Doc().MakeTransformPanels();
         QStringList shown;
         for (const char* c : {"LabelTransform", "CheckBoxPersp", "BitBtnOk", "BitBtnCancel"})
             shown << ShownCaption(*f.Doc().PanelTransform, c);
         // The four captions come first, then three interpolation items (35, 36, 37), then two
         // anchor items (41, 42). The first anchor item is thus at position 7 counted from 0, the
         // place a literal text below relies on.
         return shown + F::Lines(*f.Doc().PanelTransform, "ComboBoxFilter") +
                F::Lines(*f.Doc().PanelTransform, "ComboBoxAnchor");
     }},
    {"ChildStr",
     ChildStr,
     {38, 39, 40, 33, 34, 35, 36, 37},
     "mesh transform bar PanelMesh: labels, check box, buttons and interpolation list",
     [](F& f) {
         f.Doc().MakeTransformPanels();
         QStringList shown;
         for (const char* c : {"LabelMeshX", "LabelMeshY", "CheckBoxLock", "BitBtnOk2", "BitBtnCancel2"})
             shown << ShownCaption(*f.Doc().PanelMesh, c);
         // The five captions come before the interpolation list, which uses the same three texts
         // as the one on the transform bar.
         return shown + F::Lines(*f.Doc().PanelMesh, "ComboBoxFilter2");
     }},

    // Tool options, tool window, palette, object panel, snap window, brushes.
    {"ControlStr",
     ControlStr,
     {0, 1},
     "FormControl, ComboBoxStampMode by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxStampMode"); }},
    {"ControlStr",
     ControlStr,
     {2, 3, 4},
     "FormControl, ComboBoxStampType by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxStampType"); }},
    {"ControlStr",
     ControlStr,
     {5, 6},
     "FormControl, ComboBoxBucketType by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxBucketType"); }},
    {"ControlStr",
     ControlStr,
     {5, 6},
     "FormControl, ComboBoxWandType by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxWandType"); }},
    {"ControlStr",
     ControlStr,
     {7, 8},
     "FormControl, ComboBoxGradType by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxGradType"); }},
    {"ControlStr",
     ControlStr,
     {10, 11, 12},
     "FormControl, ComboBoxGradWrap by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxGradWrap"); }},
    {"ControlStr",
     ControlStr,
     {13, 14, 15, 16},
     "FormControl, ComboBoxGradColor by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxGradColor"); }},
    {"ControlStr",
     ControlStr,
     {20, 21, 22, 23, 24, 25, 26},
     "FormControl, ComboBoxBrushType by position",
     [](F& f) { return F::Lines(f.Panel("FormControl"), "ComboBoxBrushType"); }},
    {"ToolbarStr",
     ToolbarStr,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
     "FormControl, LabelTool, with each tool's button chosen in turn",
     [](F& f) {
         QStringList shown;
         // The row lists 26 ids, so a new tool needs a new id here and in the shortcut row that
         // shows the same names. The loop leaves the last tool chosen; the brush rows further down
         // choose theirs themselves.
         for (int tool = 0; tool < kToolCount; ++tool) {
             f.Panel<TFormToolbar>("FormToolbar").SetActiveTool(tool, false);
             shown << ShownCaption(f.Panel("FormControl"), "LabelTool");
         }
         return shown;
     }},
    {"PaletteStr",
     PaletteStr,
     {0},
     "FormPalette's title, no swatch under the pointer",
     [](F& f) { return QStringList{f.Panel("FormPalette").windowTitle()}; }},
    {"ObjectStr",
     ObjectStr,
     {0},
     "FormObject's title at start, before any document",
     [](F& f) { return QStringList{f.objectTitleAtStart}; }},
    {"ObjectStr",
     ObjectStr,
     {1},
     "FormObject's title, a raster layer active",
     [](F& f) {
         auto& panel = f.Panel<TFormObject>("FormObject");
         panel.show();
         // Asks for the update directly, so the title is that of the layer active now and does not
         // wait for a refresh to come by itself.
         panel.UpdateView();
         return QStringList{panel.windowTitle()};
     }},
    {"ObjectStr",
     ObjectStr,
     {2, 3, 4},
     "FormObject's title with a vector layer active, then FormZoom's title from Stretch and Stretch (fixed)",
     [](F& f) {
         auto& panel = f.Panel<TFormObject>("FormObject");
         CMangaEngine& page = f.Doc().PageRef();
         int index = 0;
         // The new vector layer stays in the page after this row. A row that needs the raster
         // layer active has to stand before it.
         page.AddLayerVector(&index, false);
         panel.UpdateView();
         QStringList shown{panel.windowTitle()};
         // The plain stretch comes first and gives id 3, the fixed one second and gives id 4. Each
         // opens a dialog of its own, so the answer is arranged in each pass.
         for (bool fixed : {false, true}) {
             WhenDialogOpens<TFormZoom>([&shown](TFormZoom* dialog) {
                 shown << dialog->windowTitle();
                 dialog->reject();
             });
             panel.Zoom(fixed);
         }
         return shown;
     }},
    {"AlignStr",
     AlignStr,
     {0},
     "FormAlign's title, before the snap mode's name",
     [](F& f) { return QStringList{f.Panel("FormAlign").windowTitle().section(QLatin1Char(' '), 0, 0)}; }},
    {"BrushStr",
     BrushStr,
     {17},
     "FormBrush's title, a brush tool chosen",
     [](F& f) {
         f.Panel<TFormToolbar>("FormToolbar").SetActiveTool(0, false);
         return QStringList{f.Panel("FormBrush").windowTitle()};
     }},
    {"BrushStr",
     BrushStr,
     {18},
     "FormBrush's title, the stamp tool chosen",
     [](F& f) {
         f.Panel<TFormToolbar>("FormToolbar").SetActiveTool(3, false);
         const QStringList shown{f.Panel("FormBrush").windowTitle()};
         // Goes back to the brush, so the rows after this one do not find the stamp tool chosen.
         f.Panel<TFormToolbar>("FormToolbar").SetActiveTool(0, false);
         return shown;
     }},
    {"BrushStr",
     BrushStr,
     {23},
     "name dialog's edit box for a new brush group",
     [](F& f) { return F::NameOffered(f.Panel("FormBrush").findChild<QAction*>("BrushAddGroupItem")); }},
    {"BrushControlStr",
     BrushControlStr,
     {2, 3, 4},
     "FormBrushControl's status bar, each row's value",
     [](F& f) {
         auto& panel = f.Panel<TFormBrushControl>("FormBrushControl");
         QStringList shown;
         for (int row : {0, 1, 2}) {
             panel.UpdateCaption(row);
             // The status text is a name, a colon and a value. Cutting at the colon leaves the
             // name, so "Size:12" gives "Size" and the brush's present values do not matter.
             shown << panel.StatusBar->currentMessage().section(QLatin1Char(':'), 0, 0);
         }
         return shown;
     }},
    {"BrushControlStr",
     BrushControlStr,
     {5, 1, 0},
     "FormBrushControl's status bar, pointer on the size preview: at the saved size, at another, after a "
     "click",
     [](F& f) {
         auto& panel = f.Panel<TFormBrushControl>("FormBrushControl");
         // A reference to the brush in use and not a copy. The changes below act on the live
         // brush, which is why its size is kept first and put back at the end.
         CBrushInfo& brush = *AM()->Control()->stroke.Info();
         const double size = brush.size;
         // First case: the size equals the saved one, which gives id 5.
         brush.size = brush.registeredSize;
         // Moves the last reset far into the past, so that a recent one does not decide what the
         // status bar shows.
         panel.ResetTick = NTick() - 100000;
         QStringList shown;
         panel.FormMouseMove(2, 2);
         shown << panel.StatusBar->currentMessage();
         // Second case: with a size 5 above the saved one the pointer gives id 1. The press that
         // follows, at the same point, gives id 0.
         brush.size = brush.registeredSize + 5;
         panel.FormMouseMove(3, 3);
         shown << panel.StatusBar->currentMessage();
         panel.FormMouseDown(Qt::LeftButton, 3, 3);
         shown << panel.StatusBar->currentMessage();
         // Ends the press, so the panel is not left in a drag when the next row uses it.
         panel.FormMouseUp(3, 3);
         brush.size = size;
         return shown;
     }},
    {"BrushDesignStr",
     BrushDesignStr,
     {0, 1, 2, 3, 4, 4, 5, 6},
     "FormBrushDesign, ComboBoxType, a pen",
     [](F& f) {
         auto& d = f.Make<TFormBrushDesign>();
         // Fills the list for the kind of brush given. A pen, a brush script and a bitmap brush
         // get different lists, which is why this table has a row for each.
         d.UpdateBrushTypeCombo(TBrushType(0));
         // The second edge pen (in pixels) is told apart from the first by a "2" after their name.
         QStringList shown = F::Lines(d, "ComboBoxType");
         // The row expects id 4 at positions 4 and 5, so the added digit is taken off the second.
         // The size is checked first, as indexing past the end is not allowed; a list that is too
         // short then fails in the comparison.
         if (shown.size() > 5 && shown[5].endsWith(QLatin1Char('2'))) shown[5].chop(1);
         return shown;
     }},
    {"BrushDesignStr",
     BrushDesignStr,
     {11},
     "FormBrushDesign's status bar, a bitmap brush whose picture is missing",
     [](F& f) {
         auto& d = f.Make<TFormBrushDesign>();
         CBrushInfo brush;
         brush.type = TBrushType(9);
         // Names a file that is never created, so loading the brush's picture has to fail and the
         // status bar has to say so.
         brush.tipFile = (f.folder / "missing.png").wstring();
         d.GetBrushInfo(&brush);
         // Drops the part from " [" on, which varies with the file: "Not found [x.png]" would give
         // "Not found".
         return QStringList{d.StatusBar->currentMessage().section(QStringLiteral(" ["), 0, 0)};
     }},
    {"BrushDesignStr",
     BrushDesignStr,
     {7},
     "FormBrushDesign, ComboBoxType, a brush script",
     [](F& f) {
         auto& d = f.Make<TFormBrushDesign>();
         d.UpdateBrushTypeCombo(TBrushType(8));
         return F::Lines(d, "ComboBoxType");
     }},
    {"BrushDesignStr",
     BrushDesignStr,
     {8, 12, 9, 10, 13, 14},
     "FormBrushDesign, ComboBoxType, a bitmap brush",
     [](F& f) {
         auto& d = f.Make<TFormBrushDesign>();
         // The list is not in the order of the ids. Its last item, position 5, is id 14, which the
         // English literal text "Roller (Ribbon)" checks as well.
         d.UpdateBrushTypeCombo(TBrushType(9));
         return F::Lines(d, "ComboBoxType");
     }},

    // Dialogs.
    {"ObjectComicStr",
     ObjectComicStr,
     {0, 1, 2, 3},
     "FormObjectComic, ComboBoxTemplate by position",
     [](F& f) { return F::Lines(f.Make<TFormObjectComic>(), "ComboBoxTemplate"); }},
    {"ObjectComicStr",
     ObjectComicStr,
     {0, 1, 2, 3},
     "FormObjectComic, EditName after each template is chosen",
     [](F& f) {
         auto& d = f.Make<TFormObjectComic>();
         QStringList shown;
         for (int i = 0; i < 4; ++i) {
             d.ComboBoxTemplate->setCurrentIndex(i);
             // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
             // user. The signal is sent by hand so that the dialog fills in the name as it does
             // after a real choice.
             emit d.ComboBoxTemplate->activated(i);
             shown << d.EditName->text();
         }
         return shown;
     }},
    {"EnvStr",
     EnvStr,
     {3, 4},
     "FormEnv, ComboBoxTail by position",
     [](F& f) { return F::Lines(f.Make<TFormEnv>(), "ComboBoxTail"); }},
    {"EnvStr",
     EnvStr,
     {5, 6},
     "FormEnv, ComboBoxDragType by position",
     [](F& f) { return F::Lines(f.Make<TFormEnv>(), "ComboBoxDragType"); }},
    {"EnvStr",
     EnvStr,
     {7, 8},
     "FormEnv, ComboBoxDragDir by position",
     [](F& f) { return F::Lines(f.Make<TFormEnv>(), "ComboBoxDragDir"); }},
    {"EnvStr",
     EnvStr,
     {1, 2, 0},
     "FormEnv's status bar: thumbnail folder turned on, off, then a bad folder name typed",
     [](F& f) {
         auto& d = f.Make<TFormEnv>();
         QStringList shown;
         // The thumbnails are switched on before the folder box is used, because click() does
         // nothing on a disabled box.
         if (!d.CheckBoxThumb->isChecked()) d.CheckBoxThumb->click();
         // Gives the folder box a known start whatever the setting was. From there the first click
         // turns it on (id 1) and the second turns it off (id 2).
         d.CheckBoxThumbFolder->setChecked(false);
         d.CheckBoxThumbFolder->click();
         shown << d.StatusBar->currentMessage();
         d.CheckBoxThumbFolder->click();
         shown << d.StatusBar->currentMessage();
         // Turned on once more before a name is typed. The name is entered key by key, so the edit
         // box reports the change as it does for a user, and the asterisk makes it a bad folder
         // name (id 0).
         d.CheckBoxThumbFolder->click();
         d.EditFolderThumb->clear();
         QTest::keyClicks(d.EditFolderThumb, QStringLiteral("a*b"));
         shown << d.StatusBar->currentMessage();
         return shown;
     }},
    {"FilterLevelStr",
     FilterLevelStr,
     {0, 1},
     "FormFilterLevel, ComboBoxHist by position",
     [](F& f) { return F::Lines(FilterForm<TFormFilterLevel>(f.form), "ComboBoxHist"); }},
    {"FilterLevelStr",
     FilterLevelStr,
     {2},
     "FormFilterLevel, LabelGamma before the gamma",
     [](F& f) {
         return QStringList{
             ShownCaption(FilterForm<TFormFilterLevel>(f.form), "LabelGamma").section(':', 0, 0)};
     }},
    {"FilterMosaicStr",
     FilterMosaicStr,
     {0, 1},
     "FormFilterMosaic, ComboBoxType by position",
     [](F& f) { return F::Lines(FilterForm<TFormFilterMosaic>(f.form), "ComboBoxType"); }},
    {"PrintOutStr",
     PrintOutStr,
     {1, 2},
     "FormPrintOut, ComboBoxPos by position",
     [](F& f) { return F::Lines(f.Make<TFormPrintOut>(), "ComboBoxPos"); }},
    {"ProjectStr",
     ProjectStr,
     {3},
     "FormNewProject's title, opened for a project's settings",
     [](F& f) {
         CMangaProjectView project;
         project.InitProject();
         // The project exists for this row alone and needs no file. It lives until the function
         // returns, so it outlasts the dialog that AskProperties shows.
         project.SetPageNum(2);
         QString title;
         auto& d = f.Make<TFormNewProject>();
         WhenDialogOpens<TFormNewProject>([&title](TFormNewProject* dialog) {
             title = dialog->windowTitle();
             dialog->reject();
         });
         d.AskProperties(project);
         return QStringList{title};
     }},
    {"NewStr",
     NewStr,
     {0, 1, 2, 3},
     "FormNew, ComboBoxLayer by position",
     [](F& f) { return F::Lines(f.form.Dialogs().FormNew(), "ComboBoxLayer"); }},
    {"NewStr",
     NewStr,
     {4, 5},
     "FormNew, ComboBoxAlpha by position",
     [](F& f) { return F::Lines(f.form.Dialogs().FormNew(), "ComboBoxAlpha"); }},
    {"NewStr",
     NewStr,
     {10, 11, 12, 13, 14},
     "FormNew, ComboBoxType, the first five items",
     [](F& f) { return F::Lines(f.form.Dialogs().FormNew(), "ComboBoxType").mid(0, 5); }},
    {"NewStr",
     NewStr,
     {20, 20},
     "FormNew, second item of ComboBoxProfileRGB and ComboBoxProfileCMYK",
     [](F& f) {
         TFormNew& d = f.form.Dialogs().FormNew();
         return F::WhileShown(d, [&] {
             // value(1) gives an empty string when a list has fewer than two items, so a short
             // list shows as a failed comparison and not as a crash. Both lists have the same
             // second text, hence id 20 twice. Their first items come from another table and are
             // read in the row for ColorManagementStr.
             return QStringList{F::Lines(d, "ComboBoxProfileRGB").value(1),
                                F::Lines(d, "ComboBoxProfileCMYK").value(1)};
         });
     }},
    {"NewStr",
     NewStr,
     {6},
     "FormNew's status bar, the template page active",
     [](F& f) {
         TFormNew& d = f.form.Dialogs().FormNew();
         return F::WhileShown(d, [&] {
             d.PageControl->setCurrentIndex(1);
             const QStringList shown{ShownCaption(d, "StatusBar")};
             // Back to the first page, since this dialog is reached through the main window's
             // dialogs and not made new for the row.
             d.PageControl->setCurrentIndex(0);
             return shown;
         });
     }},
    {"ColorManagementStr",
     ColorManagementStr,
     {10, 11},
     "FormNew, first item of ComboBoxProfileRGB and ComboBoxProfileCMYK",
     [](F& f) {
         TFormNew& d = f.form.Dialogs().FormNew();
         return F::WhileShown(d, [&] {
             return QStringList{F::Lines(d, "ComboBoxProfileRGB").value(0),
                                F::Lines(d, "ComboBoxProfileCMYK").value(0)};
         });
     }},
    {"ColorManagementStr",
     ColorManagementStr,
     {0, 1, 2, 3},
     "FormColorManagement, ComboBoxIntent by position",
     [](F& f) { return F::Lines(f.form.Dialogs().FormColorManagement(), "ComboBoxIntent"); }},
    {"ColorManagementStr",
     ColorManagementStr,
     {10, 12, 11, 12},
     "FormColorManagement, the first two items of ComboBoxRGB and of ComboBoxCMYK, for the active page",
     [](F& f) {
         TFormColorManagement& d = f.form.Dialogs().FormColorManagement();
         // The lists are read for the colour settings of the active page. The pointer is borrowed
         // from the page, which stays the owner, so it is good for as long as the page is open.
         d.SetControl(f.Doc().PageRef().cmsPart.get());
         return F::Lines(d, "ComboBoxRGB").mid(0, 2) + F::Lines(d, "ComboBoxCMYK").mid(0, 2);
     }},
    {"NewProjectStr",
     NewProjectStr,
     {0, 1},
     "FormNewProject, ComboBoxFeed by position",
     [](F& f) { return F::Lines(f.Make<TFormNewProject>(), "ComboBoxFeed"); }},
    {"NewProjectStr",
     NewProjectStr,
     {2, 3},
     "FormNewProject, ComboBoxType by position",
     [](F& f) { return F::Lines(f.Make<TFormNewProject>(), "ComboBoxType"); }},
    {"NewProjectStr",
     NewProjectStr,
     {4, 5, 6, 7},
     "FormNewProject, ComboBoxLayer by position",
     [](F& f) { return F::Lines(f.Make<TFormNewProject>(), "ComboBoxLayer"); }},
    {"ObjectTextStr",
     ObjectTextStr,
     {0, 1, 2},
     "FormObjectText, ComboBoxAlign by position",
     [](F& f) { return F::Lines(*f.form.findChild<TFormObjectText*>(), "ComboBoxAlign"); }},
    {"DitherStr",
     DitherStr,
     {0, 1, 2, 3, 4},
     "FormDither, ComboBoxStyle by position",
     [](F& f) { return F::Lines(f.Make<TFormDither>(), "ComboBoxStyle"); }},
    {"LayerHalftoneStr",
     LayerHalftoneStr,
     {0, 1, 2},
     "FormLayerHalftone, ComboBoxHalftoneType by position",
     [](F& f) { return F::Lines(f.Make<TFormLayerHalftone>(f.form.PanelHost()), "ComboBoxHalftoneType"); }},
    {"LayerPropertyStr",
     LayerPropertyStr,
     {0, 1, 2},
     "FormLayerProperty, ComboBoxHalftoneType by position",
     [](F& f) {
         return F::Lines(f.Make<TFormLayerProperty>(f.form.PanelHost(), f.form.Drawing().system),
                         "ComboBoxHalftoneType");
     }},
    {"LayerPropertyStr",
     LayerPropertyStr,
     {3, 4, 5},
     "FormLayerProperty, ComboBoxEffect by position",
     [](F& f) {
         return F::Lines(f.Make<TFormLayerProperty>(f.form.PanelHost(), f.form.Drawing().system),
                         "ComboBoxEffect");
     }},
    {"RasterizeOptionStr",
     RasterizeOptionStr,
     {0, 1},
     "FormRasterizeOption, ComboBoxBpp by position",
     [](F& f) { return F::Lines(f.form.Dialogs().FormRasterizeOption(), "ComboBoxBpp"); }},
    {"ProjectWebStr",
     ProjectWebStr,
     {0, 1},
     "FormProjectWeb, ComboBoxBpp by position",
     [](F& f) { return F::Lines(f.form.Dialogs().FormProjectWeb(), "ComboBoxBpp"); }},
    {"PSDOptionStr",
     PSDOptionStr,
     {0, 1},
     "FormPSDOption, ComboBoxBpp by position",
     [](F& f) { return F::Lines(f.Make<TFormPSDOption>(f.config), "ComboBoxBpp"); }},
    {"ProjectDeleteStr",
     ProjectDeleteStr,
     {0, 2},
     "FormProjectDelete, LabelTarget and ListBox, one page unmade",
     [](F& f) {
         CMangaProjectView project;
         project.InitProject();
         // Three pages, so deleting one or two still leaves a page in the project.
         project.SetPageNum(3);
         QStringList shown;
         auto& d = f.Make<TFormProjectDelete>();
         WhenDialogOpens<TFormProjectDelete>([&shown](TFormProjectDelete* dialog) {
             // The label comes first and the list lines after it. With one page to delete there is
             // one line, which gives ids 0 and 2 with the page number "1" as parameter.
             shown = QStringList{dialog->LabelTarget->text()} + F::Lines(*dialog, "ListBox");
             dialog->reject();
         });
         d.Ask(project);
         return shown;
     },
     {L"1"}},
    {"ProjectDeleteStr",
     ProjectDeleteStr,
     {1, 2, 2},
     "FormProjectDelete, LabelTarget and ListBox, two pages",
     [](F& f) {
         CMangaProjectView project;
         project.InitProject();
         project.SetPageNum(3);
         QStringList shown;
         auto& d = f.Make<TFormProjectDelete>();
         WhenDialogOpens<TFormProjectDelete>([&shown](TFormProjectDelete* dialog) {
             // Changing the count makes the dialog rewrite its label and list before setValue
             // returns, so both can be read directly after. With 2 the label names pages 1 and 2
             // and the list has two lines, hence ids 1, 2, 2.
             dialog->UpDown->setValue(2);
             shown = QStringList{dialog->LabelTarget->text()} + F::Lines(*dialog, "ListBox");
             dialog->reject();
         });
         d.Ask(project);
         return shown;
     },
     {L"1", L"2"}},
    {"ProjectExportStr",
     ProjectExportStr,
     {0, 1, 2, 3},
     "FormProjectExport, ComboBoxAlign by position",
     [](F& f) { return F::Lines(f.Make<TFormProjectExport>(f.form.FontList()), "ComboBoxAlign"); }},
    {"SelectBorderStr",
     SelectBorderStr,
     {0, 1, 2},
     "FormSelectBorder, ComboBox by position",
     [](F& f) { return F::Lines(f.form.Dialogs().FormSelectBorder(), "ComboBox"); }},
    {"ShortcutInputStr",
     ShortcutInputStr,
     {0},
     "FormShortcutInput, Label2, a key bound already pressed",
     [](F& f) {
         // The default keys must be there first: Find needs the command to be present, as its
         // result is dereferenced, and Ctrl+S must already belong to another command for the
         // message to appear.
         f.shortcuts.SetDefault();
         auto& d = f.Make<TFormShortcutInput>(f.shortcuts);
         d.SetCommand(*f.shortcuts.Find(L"FileSaveAs"));
         // Modal as when the editor opens it, so the main window's Ctrl+S stays behind it.
         d.setWindowModality(Qt::ApplicationModal);
         return F::WhileShown(d, [&] {
             QTest::keyPress(&d, Qt::Key_S, Qt::ControlModifier);
             return QStringList{ShownCaption(d, "Label2")};
         });
     }},
    {"TextureNameStr",
     TextureNameStr,
     {0, 1},
     "FormTextureName's status bar: a name that is no file name, then that of another pattern",
     [](F& f) {
         // Both files must exist, as the second typed name is refused because b.png is taken.
         // Their content is not a picture; it is the names that matter here.
         for (const char* name : {"a.png", "b.png"}) std::ofstream(f.folder / name) << "x";
         CTextureInfo pattern;
         pattern.fileName = L"a.png";
         pattern.path = (f.folder / "a.png").wstring();
         auto& d = f.Make<TFormTextureName>();
         d.Prepare(pattern);
         QStringList shown;
         for (const char* typed : {"a*", "b"}) {
             // keyClicks adds to what the box holds, so it is emptied before each name. "a*"
             // cannot be a file name and gives id 0, "b" collides with the other pattern and gives
             // id 1.
             d.EditName->clear();
             QTest::keyClicks(d.EditName, QLatin1String(typed));
             shown << ShownCaption(d, "StatusBar");
         }
         return shown;
     }},
    {"WagaraStr",
     WagaraStr,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     "FormFilterWagara, ComboBoxType by position",
     [](F& f) {
         return F::Lines(FilterForm<TFormFilterWagara>(f.form, f.form.Drawing().control), "ComboBoxType");
     }},
    {"ShortcutMenuStr",
     ShortcutMenuStr,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     "FormShortcut, ListBoxMenu by position",
     [](F& f) { return F::Lines(f.Make<TFormShortcut>(f.shortcuts), "ListBoxMenu"); }},
    {"ToolbarStr",
     ToolbarStr,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
     "FormShortcut, the command names of ListView with the Tool category chosen",
     [](F& f) {
         auto& d = f.Make<TFormShortcut>(f.shortcuts);
         // Row 7 counted from 0 is the Tool category. Choosing it refills the list of commands, so
         // it has to come before the list is read.
         d.findChild<QListWidget*>("ListBoxMenu")->setCurrentRow(7);
         auto* list = d.findChild<QTreeWidget*>("ListView");
         QStringList shown;
         // Column 0 holds the command's name. The tree has one top-level item for each tool, in
         // the order of ToolbarStr, so the ids are the same as for LabelTool.
         for (int i = 0; i < list->topLevelItemCount(); ++i) shown << list->topLevelItem(i)->text(0);
         return shown;
     }},
    {"Object3DStr",
     Object3DStr,
     {0, 1, 2},
     "FormObject3D's status line after each tool of its strip is chosen",
     [](F& f) { return f.Object3DTools(false); }},
    {"Object3DStr",
     Object3DStr,
     {20, 21, 20},
     "FormObject3D's title after each tool of its strip is chosen",
     [](F& f) { return f.Object3DTools(true); }},
    {"Object3DStr",
     Object3DStr,
     {12, 13, 14, 15, 16, 17},
     "FormObject3DProperty, EditName of the new scene's stage and of each kind of object added",
     [](F& f) { return f.Object3DNames(); }},
    {"Object3DStr",
     Object3DStr,
     {10, 11},
     "FormObject3D's status line, camera readout, select tool over the view",
     [](F& f) { return f.Object3DPointer(0, false); }},
    {"Object3DStr",
     Object3DStr,
     {9},
     "FormObject3D's status line, the stage dragged with the move tool",
     [](F& f) { return f.Object3DPointer(1, true); }},
    {"Object3DStr",
     Object3DStr,
     {4, 5, 6, 7},
     "FormObject3D's status line, a box turned on the top rotation track",
     [](F& f) { return f.Object3DPointer(2, true, true); }},
};

// Between the texts of one row in a failure's report.
const QString kSeparator = QStringLiteral(" | ");

// Builds what a row should show from the table itself, in the language now set. Parameters go in
// first, because the table's text is completed with them when it is fetched: with "1" and "2" the
// English title becomes "Delete Pages (From p.1 to p.2)". They go to slots 0 and 1 and stay set
// afterwards; the fixture's destructor clears them.
QStringList Expected(const TShownMessage& row) {
    for (size_t n = 0; n < row.parameters.size(); ++n) SParam(int(n), row.parameters[n]);
    QStringList texts;
    for (int id : row.ids) texts << QString::fromStdWString(row.text(id));
    return texts;
}

// One instance is one start of the program in the language given as the test's parameter. The
// constructor prepares what the whole program shares, StartIn opens the window and a page, and the
// rows then work through the member forms.
class MessageTextsShownTest : public MainFormFixture, public ::testing::WithParamInterface<int> {
protected:
    MessageTextsShownTest() {
        // The services are installed before StartIn creates the main window and opens a document,
        // so both find them in place.
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
    }
    ~MessageTextsShownTest() override {
        // The brush tool and the message parameters belong to the program and not to this object,
        // so they would otherwise reach the next test. Three slots are cleared, more than the two
        // that a row here fills.
        MangaTool()->SetBrushNormal();
        for (int n = 0; n < 3; ++n) SParam(n, {});
    }
    // The program started in the language, the layout's Japanese when it is 0, with one page open.
    void StartIn(int language) {
        const std::filesystem::path settings = data.path() / "Tolvex++";
        std::filesystem::create_directories(settings);
        CConfigFile config;
        // The setting counts from 1 while the languages count from 0, so language 0 is written as
        // 1 and language 2 as 3. The file has to be saved before FormCreate, which picks the
        // language from it.
        ConfigSetNum(config, "MainWindow", "LangIndex", language + 1);
        config.Save(settings / "config.xml");
        // The program starts in Japanese; the start-up choice only ever sets English or Chinese.
        SetSLocale(kLanguageJapanese);
        ASSERT_TRUE(form.FormCreate());
        ShowActive();
        // Stops here when the setting was not taken over; otherwise nearly every row would be
        // compared in the wrong language.
        ASSERT_EQ(SLocale(), language);
        forms.folder = data.path();
        // Must be read now, since the title follows the active layer once a document is open and
        // the row that checks it runs later.
        forms.objectTitleAtStart = forms.Panel("FormObject").windowTitle();
        // Set before CreateDocument, which needs it to make the real document window.
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        TNewDocument page;
        // Stroke counts on this size: its points run from 8 to 56 across and lie at 24, half the
        // height.
        page.width = 64;
        page.height = 48;
        form.Workspace().CreateDocument(page);
        ASSERT_NE(form.ActiveChild(), nullptr);
    }
    // What the row of the table, found by its place, shows.
    QStringList Shown(const char* where) {
        // Runs the row's function again on each call, so the text is read fresh from the window.
        // Rows without a function must not be asked for here, as the pointer is called unchecked.
        for (const TShownMessage& row : kShownMessages)
            if (std::string_view(row.where) == where) return row.shown(forms);
        // Reports a mistyped place without ending the test. The empty list returned then gives an
        // empty string for any line asked of it.
        ADD_FAILURE() << "no row " << where;
        return {};
    }

    // Built on the base fixture's form, which is constructed earlier and destroyed later, so the
    // dialogs kept in here are gone before the main window is.
    CShownForms forms{form};
};

TEST_P(MessageTextsShownTest, EachControlShowsItsTablesTextInTheLanguage) {
    // An ASSERT inside StartIn leaves only that function. This wrapper ends the test as well, so
    // no row runs without a window or a document.
    ASSERT_NO_FATAL_FAILURE(StartIn(GetParam()));
    std::vector<std::string> notBuilt;
    for (const TShownMessage& row : kShownMessages) {
        // A row without a function is noted and passed over, so it does not fail but does not go
        // unnoticed either.
        if (!row.shown) {
            notBuilt.push_back(std::string(row.table) + ": " + row.where);
            continue;
        }
        // Compares a row as one joined string, so a missing, extra or moved text shows in its
        // context. A row that differs does not stop the rows after it.
        EXPECT_EQ(row.shown(forms).join(kSeparator).toStdString(),
                  Expected(row).join(kSeparator).toStdString())
            << row.table << ": " << row.where;
    }
    // The list is the same in each language, so it is printed in one of the three runs.
    if (GetParam() == kLanguageJapanese) {
        std::string list;
        for (const std::string& row : notBuilt) list += "\n  " + row;
        std::printf("Shown message texts not built yet:%s\n", list.c_str());
    }
}

// Each test runs once per language, each time with a fixture and a main window of its own.
INSTANTIATE_TEST_SUITE_P(Languages, MessageTextsShownTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish, kLanguageChinese));

// A few texts as written, so that a table holding the wrong language or a shifted list fails too:
// the same English text translated two ways, Chinese lists that keep English texts, the English
// paper names without their sizes.
struct TLiteralText {
    int language;
    const char* where;
    // Position counted from 0 among the texts the row shows, which is not the id in the message
    // table.
    int line;
    const wchar_t* text;
};

// These are written out and not fetched from a table, because the test above takes both sides from
// the program and would agree with itself if a table were wrong. Inserting a text into a row above
// shifts the positions used here.
constexpr TLiteralText kLiteralTexts[] = {
    {kLanguageEnglish, "PopupMenuShape's items, the fill rectangle's menu", 0, L"Snap Off"},
    {kLanguageChinese, "PopupMenuShape's items, the fill rectangle's menu", 4, L"横向分割格子"},
    {kLanguageChinese, "mesh transform bar PanelMesh: labels, check box, buttons and interpolation list", 0,
     L"纵分割"},
    {kLanguageChinese,
     "transform bar PanelTransform: label, check box, buttons, interpolation and anchor lists", 7,
     L"Fix Center"},
    {kLanguageChinese, "status panel 0 after the zoom, while the view is mirrored", 0, L" (翻转)"},
    {kLanguageChinese, "FormControl, ComboBoxGradColor by position", 1, L"Fore to Transparent"},
    {kLanguageEnglish, "FormControl, ComboBoxBrushType by position", 6, L"Curve"},
    {kLanguageChinese, "FormControl, LabelTool, with each tool's button chosen in turn", 25, L"抓手(旋转)"},
    {kLanguageEnglish, "FormBrushDesign, ComboBoxType, a bitmap brush", 5, L"Roller (Ribbon)"},
    {kLanguageEnglish, "FormNew, ComboBoxType, the first five items", 0, L"Pro Manga"},
    {kLanguageChinese, "FormNew, ComboBoxType, the first five items", 0, L"投稿漫画 ( 25.8 x 36.4 cm )"},
    {kLanguageEnglish, "FormFilterWagara, ComboBoxType by position", 15, L"Sayagata"},
    {kLanguageEnglish, "FormProjectDelete, LabelTarget and ListBox, two pages", 0,
     L"Delete Pages (From p.1 to p.2)"},
    {kLanguageChinese, "FormProjectDelete, LabelTarget and ListBox, one page unmade", 1, L"未创建"},
    {kLanguageEnglish, "Window menu, WindowTabItem, while the tool windows are hidden", 0,
     L"Restore Hidden Windows"},
    {kLanguageChinese, "Select menu, SelectMeshItem, no transform under way", 0, L"网格变换(&H)"},
    {kLanguageEnglish, "FormObject3D's status line after each tool of its strip is chosen", 1,
     L"[Move Object] Move an active object"},
};

TEST_P(MessageTextsShownTest, AFewTextsAsWritten) {
    ASSERT_NO_FATAL_FAILURE(StartIn(GetParam()));
    for (const TLiteralText& literal : kLiteralTexts) {
        // Passes over the texts of other languages, as one start shows one language.
        if (literal.language != GetParam()) continue;
        // This test calls single rows in its own order, without those before them in the table, so
        // a row named here has to bring the window to the needed state by itself. A position past
        // the end gives an empty string and fails in the comparison.
        EXPECT_EQ(Shown(literal.where).value(literal.line).toStdString(),
                  QString::fromWCharArray(literal.text).toStdString())
            << literal.where;
    }
}

} // namespace
} // namespace kiln
