// TFormLayer: the menus, the stack commands and the import of files as layers.
#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_layer_halftone.h"
#include "app/layerpanels/form_layer_property.h"
#include "app/layerpanels/form_object_text.h"
#include "app/layerpanels/layer_menu_table.h"
#include "app/layerpanels/layer_stack_refresh.h"
#include "app/layerpanels/layer_strip.h"
#include "app/layerpanels/opened_short_text.h"
#include "app/layerpanels/wqm_layer_import.h"
#include "core/base/key_state.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_ids.h"
#include "core/commands/layer_add_command.h"
#include "core/commands/layer_stack_commands.h"
#include "core/control/manga_event.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view.h"
#include "platform/qt_paths.h"

#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cwctype>

namespace {

// Returns the extension in lower case with its dot, so "cover.WQM" gives ".wqm" and the caller can
// compare it with one literal. A path without an extension gives an empty string.
std::wstring LowerExtensionOfText(const std::wstring& path) {
    const size_t dot = path.find_last_of(L"./");
    // The search stops at a slash as well as a dot, so a dot in a folder name does not count: for
    // "pages.v2/cover" the last hit is the slash and the result is empty.
    if (dot == std::wstring::npos || path[dot] != L'.') return {};
    std::wstring extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return extension;
}

} // namespace

// Builds the three menus by walking LayerMenuTable row by row. m_commands has to be filled before
// the walk, because each plain item looks up its handler there by name. The walk leaves every
// named row in m_items, which EnableMenu and MenuItem rely on.
void TFormLayer::BuildMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    LayerItem = MainMenu->addMenu(QStringLiteral("レイヤー(&L)"));
    LayerItem->setObjectName(QStringLiteral("LayerItem"));
    EditItem = MainMenu->addMenu(QStringLiteral("編集(&E)"));
    EditItem->setObjectName(QStringLiteral("EditItem"));
    ConvertItem = MainMenu->addMenu(QStringLiteral("変換(&T)"));
    ConvertItem->setObjectName(QStringLiteral("ConvertItem"));
    // Item states are not kept up to date while a menu is closed; each menu works them out as it
    // is about to show.
    connect(LayerItem, &QMenu::aboutToShow, this, [this] { LayerItemClick(); });
    connect(EditItem, &QMenu::aboutToShow, this, [this] { EditItemClick(); });
    connect(ConvertItem, &QMenu::aboutToShow, this, [this] { ConvertItemClick(); });

    // The keys must match the names in the menu table exactly. A row whose name is not here gets
    // no handler, and EnableMenu then keeps it greyed unless it opens a submenu. The lambdas read
    // m_strip and the active document only when the item is triggered, not while the menus are
    // being built.
    m_commands = {
        {"LayerAdd1Item", [this] { AddLayer(1); }},
        {"LayerAdd8Item", [this] { AddLayer(8); }},
        {"LayerAdd32Item", [this] { AddLayer(32); }},
        {"LayerAdd64Item", [this] { AddLayer(64); }},
        {"LayerAddVectorItem", [this] { AddLayer(-1); }},
        {"LayerAddFolderItem", [this] { AddLayer(0); }},
        {"LayerAddMaskItem", [this] { AddLayer(-4); }},
        {"LayerAddStencilItem", [this] { AddLayer(-5); }},
        {"LayerAddFileItem", [this] { LayerAddFileItemClick(); }},
        {"LayerDeleteItem", [this] { OnDelete(); }},
        {"LayerPropertyItem", [this] { OnProp(); }},
        {"LayerCombineFolderItem", [this] { CombineFolder(); }},
        {"EditMergeItem", [this] { OnMergeDown(); }},
        {"EtcDetailViewItem", [this] { EtcDetailViewItemClick(); }},
        {"EditFore2LayerItem", [this] { m_strip->OnFore2Layer(); }},
        {"EditLayer2ForeItem", [this] { m_strip->OnLayer2Fore(); }},
        {"LayerCopyItem", [this] { OnDuplicate(); }},
        {"LayerRasterItem", [this] { OnRasterize(); }},
        {"LayerMaskItem", [this] { OnMask(false); }},
        {"LayerMaskInverseItem", [this] { OnMask(true); }},
        {"EditMergeFolderItem", [this] { OnMergeFolder(); }},
        {"EditRotateMirrorItem", [this] { EditFlip(false); }},
        {"EditRotateUpsideItem", [this] { EditFlip(true); }},
        // The turns are the main window's commands, one per row of both menus.
        {"EditRotateRightItem", [this] { m_host.RunCommand(kiln::kActionLayerRotateRight); }},
        {"EditRotateLeftItem", [this] { m_host.RunCommand(kiln::kActionLayerRotateLeft); }},
        {"EditRotate180Item", [this] { m_host.RunCommand(kiln::kActionLayerRotate180); }},
        {"EditRotateRadItem", [this] { m_host.RunCommand(kiln::kActionLayerRotateRad); }},
        {"EditHomogenItem", [this] { EditHomogenItemClick(); }},
        {"EditStretchItem", [this] { EditStretchItemClick(); }},
        {"EditExpandItem", [this] { EditExtendItemClick(false); }},
        {"EditContractItem", [this] { EditExtendItemClick(true); }},
        {"Convert1bppItem", [this] { Convert(kiln::TLayerConversion::To1bpp); }},
        {"Convert8bppItem", [this] { Convert(kiln::TLayerConversion::To8bpp); }},
        {"Convert32bppItem", [this] { Convert(kiln::TLayerConversion::To32bpp); }},
        {"ConvertHalftoneItem", [this] { Convert(kiln::TLayerConversion::FixHalftone); }},
        {"ConvertAlphaItem", [this] { Convert(kiln::TLayerConversion::Opaque); }},
        {"ConvertBrightItem", [this] { Convert(kiln::TLayerConversion::Lineart); }},
    };

    // Indexed by the numeric value of TLayerMenu, so the order here must follow the order of that
    // enumeration.
    QMenu* menus[] = {LayerItem, EditItem, ConvertItem};
    QMenu* submenu = nullptr;
    QMenu* parent = nullptr;
    const std::span<const kiln::TLayerMenuEntry> table = kiln::LayerMenuTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const kiln::TLayerMenuEntry& entry = table[i];
        QMenu* top = menus[int(entry.menu)];
        // A change of top menu forgets the open submenu; otherwise a level 2 row of the Edit menu
        // could land in the last submenu of the Layer menu.
        if (top != parent) submenu = nullptr;
        parent = top;
        // A separator takes the same route as an item, so a nameless level 2 row divides the
        // submenu and not the menu above it.
        QMenu* into = entry.level == 2 && submenu ? submenu : top;
        if (!entry.name) {
            into->addSeparator();
            continue;
        }
        const QString caption = QString::fromWCharArray(entry.caption);
        QAction* action = nullptr;
        // The table does not mark its submenus: a row opens one when the next row lies deeper. A
        // level 1 row followed by a level 2 row becomes a submenu, while the last row of the table
        // can only be a plain item.
        const bool opensSubmenu = i + 1 < table.size() && table[i + 1].level > entry.level;
        // This submenu is filled from the presets and not from table rows, so the look-ahead above
        // would not recognise it. Its inner items never enter m_items, which is why LayerItemClick
        // sets them separately.
        if (std::string_view(entry.name) == "LayerAddCustomItem") {
            LayerAddCustomMenu = into->addMenu(caption);
            LayerAddCustomMenu->setObjectName(QLatin1String(entry.name));
            // The submenu's own action stands for the row, so enabling or hiding it by name works
            // as it does for a plain item.
            action = LayerAddCustomMenu->menuAction();
            m_presets.BuildMenu(LayerAddCustomMenu, "LayerAddCustom");
            LayerAddCustomMenu->addSeparator();
            QAction* save =
                LayerAddCustomMenu->addAction(QStringLiteral("アクティブレイヤーの設定を保存(&A)..."));
            save->setObjectName(QStringLiteral("LayerAddCustomCurrentItem"));
            connect(save, &QAction::triggered, this,
                    [this] { m_presets.LayerAddCustomCurrentItemClick(this); });
        } else if (opensSubmenu) {
            submenu = into->addMenu(caption);
            submenu->setObjectName(QLatin1String(entry.name));
            action = submenu->menuAction();
        } else {
            action = into->addAction(caption);
            const auto command = m_commands.find(entry.name);
            if (command != m_commands.end()) connect(action, &QAction::triggered, this, command->second);
        }
        action->setObjectName(QLatin1String(entry.name));
        action->setVisible(!entry.hidden);
        // EnableMenu sets a check mark only on actions made checkable here; a new item with a
        // check needs to be added to these tests as well as to the rule that answers
        // LayerItemChecked.
        if (std::string_view(entry.name) == "EtcDetailViewItem") action->setCheckable(true);
        if (std::string_view(entry.name) == "LayerMaskItem" ||
            std::string_view(entry.name) == "LayerMaskInverseItem")
            action->setCheckable(true);
        m_items.emplace(entry.name, action);
    }
}

// Gives nullptr for a name that no table row carries; separators have no name and cannot be found.
QAction* TFormLayer::MenuItem(const char* name) const {
    const auto found = m_items.find(name);
    return found == m_items.end() ? nullptr : found->second;
}

// Builds the row popup once. ShowPopup finds the items again by object name, so a name changed
// here must be changed there too. The colour commands read m_popupLayer when triggered, so one set
// of connections serves whichever row was pressed.
void TFormLayer::BuildPopup() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Each item is enabled as the popup opens.
    const auto add = [this](const char* name, const wchar_t* caption) {
        QAction* action = PopupMenu->addAction(QString::fromWCharArray(caption));
        action->setObjectName(QLatin1String(name));
        action->setEnabled(false);
        return action;
    };
    // The colour commands act on the row the popup was opened over.
    connect(add("PopupFore2Layer", L"前景色をレイヤーカラーに(&L)"), &QAction::triggered, this,
            [this] { m_strip->Fore2Layer(m_popupLayer); });
    connect(add("PopupLayer2Fore", L"レイヤーカラーを前景色に(&F)"), &QAction::triggered, this,
            [this] { m_strip->Layer2Fore(m_popupLayer); });
    PopupMenu->addSeparator();
    // Made without the helper, so it does not start out disabled; ShowPopup sets its state before
    // each opening.
    QAction* combine = PopupMenu->addAction(QStringLiteral("フォルダにまとめる(&C)"));
    combine->setObjectName(QStringLiteral("PopupCombineFolder"));
    connect(combine, &QAction::triggered, this, [this] { CombineFolder(); });
    PopupMenu->addSeparator();
    connect(add("PopupSelectImport", L"選択範囲として取り込む(&S)"), &QAction::triggered, this,
            [this] { ImportAsSelection(false); });
    connect(add("PopupSelectImportAdd", L"選択範囲として取り込む (追加) (&A)"), &QAction::triggered, this,
            [this] { ImportAsSelection(true); });
}

// Sets the state of every command first and opens the menu last. QMenu::popup returns at once, so
// the row has to outlive this call in m_popupLayer for the commands to use it later.
void TFormLayer::ShowPopup(const QPoint& global) {
    kiln::CMangaEngine* page = ActPage();
    QAction* combine = PopupMenu->findChild<QAction*>(QStringLiteral("PopupCombineFolder"));
    // True only with a page that has layers, so the tests below that start with it may use the
    // page pointer without checking it again.
    const bool any = page && page->LayerCount() > 0;
    combine->setEnabled(any && page->CanCombineInFolder() && !TransformOpen());
    // CurrentPos answers with a row of the list, which AbsIndex turns into an index in the layer
    // stack. A negative row becomes -1, and that greys the two colour commands below.
    const int row = m_listView->CurrentPos(ActView());
    m_popupLayer = row >= 0 ? kiln::CMangaViewLayer::AbsIndex(ActView(), row) : -1;
    const kiln::CMangaLayer* active = any ? page->ActiveLayer() : nullptr;
    // Unlike the colour commands, these two work on the active layer and not on the row under the
    // pointer, so the active layer's type decides; a vector layer cannot be imported as a
    // selection.
    for (const char* import : {"PopupSelectImport", "PopupSelectImportAdd"})
        PopupMenu->findChild<QAction*>(QLatin1String(import))
            ->setEnabled(active && active->type != kiln::LayerVector && !TransformOpen());
    for (const char* colour : {"PopupFore2Layer", "PopupLayer2Fore"})
        PopupMenu->findChild<QAction*>(QLatin1String(colour))
            ->setEnabled(m_popupLayer >= 0 && !TransformOpen());
    PopupMenu->popup(global);
}

// The menus as they open ---------------------------------------------------------------------

void TFormLayer::EnableMenu(kiln::TLayerMenu menu) {
    // A layer still being dragged is dropped first, so the state read on the next line describes
    // the stack the chosen command will act on.
    m_host.DocHost().active.EndFloatingLayerMove();
    const kiln::TLayerMenuState state = kiln::LayerMenuState(ActPage(), TransformOpen());
    const bool detail = m_listView && m_listView->detailView;
    for (const kiln::TLayerMenuEntry& entry : kiln::LayerMenuTable()) {
        if (!entry.name || entry.menu != menu) continue;
        // Used without a null test because BuildMenus stored an action for every named row of this
        // same table.
        QAction* action = MenuItem(entry.name);
        // A submenu opens whenever its rule allows; its items say for themselves.
        const bool runs = m_commands.count(entry.name) != 0 || action->menu();
        action->setEnabled(runs && kiln::LayerItemEnabled(entry, state));
        if (action->isCheckable()) action->setChecked(kiln::LayerItemChecked(entry.name, state, detail));
    }
}

void TFormLayer::LayerItemClick() {
    EnableMenu(kiln::TLayerMenu::Layer);
    // The preset items are not table rows, so EnableMenu reaches only the submenu's own entry and
    // not what lies inside it.
    m_presets.LabelMenu(LayerAddCustomMenu, ActPage() && !TransformOpen());
    // Saving a preset reads the active layer's settings, so it needs a page with at least one
    // layer.
    LayerAddCustomMenu->findChild<QAction*>(QStringLiteral("LayerAddCustomCurrentItem"))
        ->setEnabled(ActPage() && ActPage()->LayerCount() > 0 && !TransformOpen());
}

void TFormLayer::EditItemClick() {
    EnableMenu(kiln::TLayerMenu::Edit);
}

void TFormLayer::ConvertItemClick() {
    EnableMenu(kiln::TLayerMenu::Convert);
}

// Flips the flag in the list view alone; the menu's check mark is set from that same flag the next
// time EnableMenu runs.
void TFormLayer::EtcDetailViewItemClick() {
    if (!m_listView) return;
    m_listView->detailView = !m_listView->detailView;
    m_listView->Invalidate();
    FormResize();
}

// Commands ---------------------------------------------------------------------------------

void TFormLayer::OnProp() {
    if (kiln::CDocument* child = m_host.DocHost().active.AC()) PopupProp(child->Page().ActiveIndex());
}

// Text layers go to the shared text dialog and all others to the property dialog. An index without
// a layer does nothing.
void TFormLayer::PopupProp(int index) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child || kiln::IsKeydown(kiln::MK_Ctrl) || kiln::IsKeydown(kiln::MK_Alt)) return;
    kiln::CMangaEngine& page = child->Page();
    const kiln::CMangaLayer* layer = page.LayerAt(index);
    if (!layer || (layer->type == kiln::LayerText && !m_textDialog)) return;
    // The hover preview is taken off the canvas before a dialog opens; otherwise the canvas would
    // go on showing it behind the dialog.
    if (m_preview.Showing()) {
        m_preview.Clear();
        child->UpdateView();
    }
    if (layer->type == kiln::LayerText) {
        const bool edited = kiln::PopupTextLayer(page, child->History(), index, *m_textDialog);
        // The canvas is laid out again whether or not the text was edited; the panel and the undo
        // list follow only after an edit.
        child->FormResize();
        if (!edited) return;
        FormResize();
        m_host.DocHost().status.FormUpdate(kiln::muUndoList);
        return;
    }
    // Created on first use and kept for later calls. The panel is its Qt parent too, but the
    // unique_ptr member is destroyed before the QWidget base deletes its children, so the dialog
    // is deleted only once.
    if (!m_propertyDialog) m_propertyDialog = std::make_unique<TFormLayerProperty>(m_host, m_system, this);
    kiln::CDebugLog& log = m_host.DocHost().status.DebugLog();
    const int bits =
        kiln::PopupLayerProperty(page, child->History(), index, *m_propertyDialog,
                                 [&log](uint32_t ms) { log.PushString(std::to_wstring(ms) + L" [ms]"); });
    // Created only after the dialog has closed, so the wait cursor covers the refresh and not the
    // time the artist spends in the dialog.
    const kiln::CWaitCursor wait;
    if (bits == 0) {
        child->FormResize();
        return;
    }
    UpdateControl();
    UpdateView();
    m_host.DocHost().status.FormUpdate(bits | kiln::muUndoList);
}

// Follows the same course as the property dialog: the bits returned say what to refresh, and zero
// means that only the views which showed the preview need redrawing.
void TFormLayer::PopupHalftone(int index) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    if (!m_halftoneDialog) m_halftoneDialog = std::make_unique<TFormLayerHalftone>(m_host, this);
    const int bits = kiln::PopupLayerHalftone(child->Page(), child->History(), index, *m_halftoneDialog);
    const kiln::CWaitCursor wait;
    if (bits == 0) {
        // The canvas showed the previewed tone; the layer has its own back.
        child->FormResize();
        if (kiln::CObjectPanel* objects = m_host.Panels().FormObject) objects->FormResize();
        return;
    }
    UpdateControl();
    UpdateView();
    m_host.DocHost().status.FormUpdate(bits | kiln::muUndoList);
}

// The drop of a floating layer comes before the guards, so they test the state it leaves. An open
// transform or a page without layers refuses the command; CombineFolder and OnMergeDown keep the
// same order.
void TFormLayer::AddLayer(int kind) {
    m_host.DocHost().active.EndFloatingLayerMove();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child || TransformOpen() || child->Page().LayerCount() == 0) return;
    child->Run(kiln::EventLayerAdd, kind);
    AfterCommand(kiln::kLayerStackChanged);
}

void TFormLayer::RemoveLayer(bool confirm) {
    m_host.DocHost().active.EndFloatingLayerMove();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child || TransformOpen()) return;
    kiln::CMangaEngine& page = child->Page();
    // Tested before the question, so the artist is not asked to confirm a removal that would then
    // be refused.
    if (page.LayerCount() == 0 || !page.CanRemoveLayer()) return;
    if (confirm) {
        std::wstring text = kiln::LayerStr(7);
        // The name is added only when exactly one layer is selected; with three selected, the
        // active layer's name alone would mislead about what goes.
        if (page.layers.selected_count() == 1) text += L"\n\n" + page.ActiveLayer()->prop.name;
        if (kiln::ShowDialog(text, kiln::DT_Information, kiln::DB_OKCancel) != kiln::DA_OK) return;
    }
    child->Run(kiln::EventLayerRemove);
    AfterCommand(kiln::kLayerStackChanged);
}

void TFormLayer::CombineFolder() {
    m_host.DocHost().active.EndFloatingLayerMove();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child || TransformOpen() || child->Page().LayerCount() == 0) return;
    child->Run(kiln::EventLayerCombineInFolder);
    AfterCommand(kiln::kLayerStackChanged);
}

void TFormLayer::OnMergeDown() {
    m_host.DocHost().active.EndFloatingLayerMove();
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child || TransformOpen() || child->Page().LayerCount() == 0) return;
    child->Run(kiln::EventLayerMergeDown);
    AfterCommand(kiln::kLayerStackChanged);
}

bool TFormLayer::AddLayerFile(const std::wstring& path) {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return false;
    // The comparison ignores case, so "PAGE.WQM" takes the layer import too. Every other
    // extension, or none, goes to AddImage, whose result is returned as it is.
    if (LowerExtensionOfText(path) != L".wqm") return child->AddImage(path);
    kiln::CWQDOpenInfo info;
    bool imported = false;
    {
        // The block ends the wait cursor before any message box below can open.
        const kiln::CWaitCursor wait;
        imported =
            kiln::ImportWQMLayers(child->Page(), child->History(), kiln::WidePath(path), nullptr, info);
    }
    kiln::CDebugLog& log = m_host.DocHost().status.DebugLog();
    // Names and times are paired by index, so the shorter list sets the limit: five names with
    // three times give three log lines. They are logged even when the import failed.
    const size_t read = std::min(info.layerTimes.size(), info.layerNames.size());
    for (size_t i = 0; i < read; ++i)
        log.PushString(info.layerNames[i] + L": " + std::to_wstring(info.layerTimes[i]) + L" ms");
    if (!imported) {
        // The page and its history are as they were: only the artist needs to know.
        kiln::ShowDialog(kiln::MainStr(34) + L"\n\n" + path, kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    m_host.DocHost().active.RefreshAll();
    AfterCommand(kiln::kLayerStackChanged);
    // Comes last, once the new layers are in the views and the panel.
    kiln::TellOpenedShort(info, path);
    return true;
}

void TFormLayer::LayerAddFileItemClick() {
    // Tested before the file dialog, so the artist does not pick a file with no document to
    // receive it. AddLayerFile asks for the active document again after the dialog.
    if (!m_host.DocHost().active.AC()) return;
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Tolvex+ (*.wqm)"));
    if (!path.isEmpty()) AddLayerFile(kiln::QtPathText(path));
}
