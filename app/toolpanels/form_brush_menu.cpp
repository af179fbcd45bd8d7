// The brush panel's menu bar (Brush, View and the pattern menus) and its group menu: captions in
// the interface language, entries enabled as a menu opens, and the client area below the bar.
#include "app/toolpanels/brush_list_commands.h"
#include "app/toolpanels/brush_panel_rules.h"
#include "app/toolpanels/form_brush.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The layout captions, by id; the caption table puts on the interface language's. The rows marked
// "ours" are our own, after the pattern menus'.
constexpr const wchar_t* kCaptions[] = {
    L"ブラシ(&B)", // ours
    L"追加(&A)...",
    L"素材ブラシの追加(&B)...",
    L"ブラシスクリプトの追加(&S)...",
    L"グループの追加(&G)...",
    L"複製(&C)",
    L"削除(&D)...",
    L"ファイルに書き出す(&E)...",
    L"ファイルから読み込む(&I)...",
    L"前のブラシを選択",
    L"次のブラシを選択",
    L"直径を大きくする",
    L"直径を小さくする",
    L"直径候補の編集(&L)...",
    L"プロパティ(&P)...",
    L"パターン(&P)",
    L"表示(&V)",           // ours
    L"プレビュー表示(&P)", // ours
    L"表示(&H)",
    L"グループ名の変更(&R)...",
    L"グループの削除(&D)",
    L"グループを上に移動(&U)",
    L"グループを下に移動(&L)",
};

// The id is a plain index without a range check: it must lie between 0 and 22, and a row inserted
// in the table shifts the numbers used in BuildMenu.
QString MenuCaption(int id) {
    return QString::fromWCharArray(kCaptions[id]);
}

// Adds a menu to the bar, which owns it. The menu and its action get the same object name, so
// either can be looked up by it.
QMenu* SubMenu(QMenuBar* bar, const char* name, int caption) {
    QMenu* menu = bar->addMenu(MenuCaption(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Must run before the other methods here, as they use the bar and the actions without a null test.
// Qt parents own everything made here; the members are plain pointers.
void TFormBrush::BuildMenu() {
    MainMenuBrush = new QMenuBar(this);
    MainMenuBrush->setObjectName(QStringLiteral("MainMenuBrush"));
    // The list is drawn below the bar at a fixed offset: the bar stays in the window.
    MainMenuBrush->setNativeMenuBar(false);

    BrushItem = SubMenu(MainMenuBrush, "BrushItem", 0);
    // The signal comes just before the menu appears, so the enabled states are worked out afresh
    // at each opening and need no upkeep when the list changes.
    connect(BrushItem, &QMenu::aboutToShow, this, &TFormBrush::BrushItemClick);
    // The handler type takes no arguments, so the checked flag sent by triggered is dropped.
    const auto item = [this](QMenu* menu, const char* name, int caption, void (TFormBrush::*run)()) {
        QAction* action = menu->addAction(MenuCaption(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    BrushAddItem = item(BrushItem, "BrushAddItem", 1, &TFormBrush::BrushAddItemClick);
    // AddBrushBitmap is overloaded; the parameter type of the helper picks the version without
    // arguments, which asks for the file itself.
    BrushAddBtiampItem = item(BrushItem, "BrushAddBtiampItem", 2, &TFormBrush::AddBrushBitmap);
    BrushAddScriptItem = item(BrushItem, "BrushAddScriptItem", 3, &TFormBrush::AddBrushScript);
    BrushAddGroupItem = item(BrushItem, "BrushAddGroupItem", 4, &TFormBrush::BrushAddGroupItemClick);
    BrushItem->addSeparator();
    BrushCopyItem = item(BrushItem, "BrushCopyItem", 5, &TFormBrush::BrushCopyItemClick);
    BrushDeleteItem = item(BrushItem, "BrushDeleteItem", 6, &TFormBrush::BrushDeleteItemClick);
    BrushItem->addSeparator();
    BrushExportItem = item(BrushItem, "BrushExportItem", 7, &TFormBrush::BrushExportItemClick);
    BrushImportItem = item(BrushItem, "BrushImportItem", 8, &TFormBrush::BrushImportItemClick);
    BrushItem->addSeparator();
    BrushPrevItem = item(BrushItem, "BrushPrevItem", 9, &TFormBrush::OnPrevBrush);
    BrushNextItem = item(BrushItem, "BrushNextItem", 10, &TFormBrush::OnNextBrush);
    BrushLargeItem = item(BrushItem, "BrushLargeItem", 11, &TFormBrush::OnLargeSize);
    BrushSmallItem = item(BrushItem, "BrushSmallItem", 12, &TFormBrush::OnSmallSize);
    BrushSizeListItem = item(BrushItem, "BrushSizeListItem", 13, &TFormBrush::BrushSizeListItemClick);
    BrushItem->addSeparator();
    BrushPropertyItem = item(BrushItem, "BrushPropertyItem", 14, &TFormBrush::BrushPropertyItemClick);

    PatternItem = SubMenu(MainMenuBrush, "PatternItem", 15);
    ViewBrushItem = SubMenu(MainMenuBrush, "ViewBrushItem", 16);
    connect(ViewBrushItem, &QMenu::aboutToShow, this, &TFormBrush::ViewBrushItemClick);
    ViewBrushPreviewItem =
        item(ViewBrushItem, "ViewBrushPreviewItem", 17, &TFormBrush::ViewBrushPreviewItemClick);
    // Qt flips the check mark by itself on a click; ViewBrushItemClick sets it from the real state
    // whenever the menu opens.
    ViewBrushPreviewItem->setCheckable(true);
    ViewPatternItem = SubMenu(MainMenuBrush, "ViewPatternItem", 18);
    BuildPatternMenus();

    // Not part of the bar: this menu belongs to the panel and is opened at a point by
    // OpenGroupMenu.
    PopupMenuBrush = new QMenu(this);
    PopupMenuBrush->setObjectName(QStringLiteral("PopupMenuBrush"));
    RenameGroupItem = item(PopupMenuBrush, "RenameGroupItem", 19, &TFormBrush::RenameGroupItemClick);
    DeleteGroupItem = item(PopupMenuBrush, "DeleteGroupItem", 20, &TFormBrush::DeleteGroupItemClick);
    UpperGroupItem = item(PopupMenuBrush, "UpperGroupItem", 21, &TFormBrush::UpperGroupItemClick);
    LowerGroupItem = item(PopupMenuBrush, "LowerGroupItem", 22, &TFormBrush::LowerGroupItemClick);

    // The mode is applied before the bar is measured, so the size hint is taken with the menus
    // that will actually show.
    ShowModeMenus();
    // The height given here is what ClientTop reports, and so decides where the client area
    // starts.
    MainMenuBrush->setGeometry(0, 0, width(), MainMenuBrush->sizeHint().height());
}

// Shows one pair of menus and hides the other. Visibility is set on the menu's action because that
// is the entry in the bar; hiding the QMenu would only close its popup.
void TFormBrush::ShowModeMenus() {
    const bool brushes = m_mode == kiln::kBrushModeBrushes;
    BrushItem->menuAction()->setVisible(brushes);
    ViewBrushItem->menuAction()->setVisible(brushes);
    PatternItem->menuAction()->setVisible(!brushes);
    ViewPatternItem->menuAction()->setVisible(!brushes);
}

int TFormBrush::ClientTop() const {
    return MainMenuBrush->height();
}

int TFormBrush::ClientHeight() const {
    // Never negative: a panel 15 high under a bar of 22 gives 0, not -7.
    return std::max(0, height() - ClientTop());
}

// Rounds to whole pixels, then takes off the bar: with a bar of 22, (10.4, 50.6) becomes (10, 29).
// A point over the bar gets a negative y.
QPoint TFormBrush::ClientPos(const QPointF& widgetPos) const {
    return widgetPos.toPoint() - QPoint(0, ClientTop());
}

void TFormBrush::BrushItemClick() {
    const kiln::CMangaBrushListView& view = *m_listView;
    // The rules see only indexes, the brush count and whether dialogs are available. Import and
    // the larger and smaller size entries are not set here, so this opening leaves them as they
    // are.
    const kiln::TBrushMenuState state = kiln::BrushMenuState(
        view.ActiveIndex(), int(m_brushes.size()), view.PrevIndex(), view.NextIndex(), m_dialogs != nullptr);
    BrushAddItem->setEnabled(state.add);
    // Scripts and pictures become brushes through the new-brush dialog; export needs a brush.
    BrushAddScriptItem->setEnabled(state.add);
    BrushAddBtiampItem->setEnabled(state.add);
    // Tests the same condition as the export handler, so an enabled entry has a brush to write.
    BrushExportItem->setEnabled(CurrentBrush() != nullptr);
    BrushAddGroupItem->setEnabled(state.addGroup);
    BrushCopyItem->setEnabled(state.duplicate);
    BrushDeleteItem->setEnabled(state.remove);
    BrushPrevItem->setEnabled(state.prev);
    BrushNextItem->setEnabled(state.next);
    BrushSizeListItem->setEnabled(state.sizeList);
    BrushPropertyItem->setEnabled(state.property);
}

void TFormBrush::ViewBrushItemClick() {
    ViewBrushPreviewItem->setChecked(m_brushPreview);
}

void TFormBrush::ViewBrushPreviewItemClick() {
    // Toggles from the panel's own flag, not from the check mark, which Qt has already flipped by
    // now.
    ApplyBrushPreview(!m_brushPreview);
}

// The point is in screen coordinates, as popup expects, not in those of the client area.
void TFormBrush::OpenGroupMenu(int group, const QPoint& global) {
    const kiln::TGroupMenuState state =
        kiln::GroupMenuState(m_brushes, int(m_listView->groups.size()), group, m_dialogs != nullptr);
    RenameGroupItem->setEnabled(state.rename);
    DeleteGroupItem->setEnabled(state.remove);
    UpperGroupItem->setEnabled(state.upper);
    LowerGroupItem->setEnabled(state.lower);
    // Stored before the menu opens: popup returns at once, and the entries' handlers take no
    // argument that could name the group. The value is the one the rules give back, not the
    // parameter.
    m_popupGroup = state.group;
    PopupMenuBrush->popup(global);
}
