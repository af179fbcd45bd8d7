/*
 * Keeps the category list, the command list and the buttons in step with m_editor, which holds the
 * chosen category and row and the rows to show. Clicks go to the editor first; when its data has
 * changed, UpdateList rebuilds the command list from it and ends in UpdateButton. A chosen command
 * is known here by its row index, so the command list and Rows() must stay in the same order. Edit
 * runs the capture dialog in between and stores what it hands back.
 */
#include "app/settings/form_shortcut.h"

#include "app/i18n/first_activation.h"
#include "app/settings/form_shortcut_input.h"
#include "app/settings/shortcut_commands.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/widgets/dialog_kit.h"
#include "app/widgets/dialog_placement.h"
#include "core/base/system_dialogs.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

TFormShortcut::TFormShortcut(kiln::CTolvexShortcut& table, QWidget* parent)
    : QDialog(parent), m_table(table), m_editor(table), m_input(new TFormShortcutInput(table, this)) {
    setObjectName(QStringLiteral("FormShortcut"));
    setWindowTitle(QStringLiteral("ショートカット設定"));
    setFixedSize(585, 272);
    m_listBoxMenu = new QListWidget(this);
    m_listBoxMenu->setObjectName(QStringLiteral("ListBoxMenu"));
    m_listBoxMenu->setGeometry(8, 8, 129, 256);
    m_listView = new QTreeWidget(this);
    m_listView->setObjectName(QStringLiteral("ListView"));
    m_listView->setGeometry(143, 8, 325, 256);
    m_listView->setRootIsDecorated(false);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two columns share the list's outer width, a frame wider than its inside: the few
    // pixels of the shortcut column's empty end are cut rather than scrolled to.
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setHeaderLabels({QStringLiteral("アクション"), QStringLiteral("ショートカット")});
    m_buttonEdit = kiln::PlaceButton(this, "ButtonEdit", QStringLiteral("編集"), {474, 8, 103, 25});
    m_buttonClear = kiln::PlaceButton(this, "ButtonClear", QStringLiteral("クリア"), {474, 39, 103, 25});
    m_buttonInit = kiln::PlaceButton(this, "ButtonInit", QStringLiteral("初期化"), {474, 70, 103, 25});
    m_ok = kiln::PlaceButton(this, "BitBtnOk", QStringLiteral("OK"), {474, 239, 103, 25});
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_buttonEdit, &QPushButton::clicked, this, &TFormShortcut::ButtonEditClick);
    connect(m_buttonClear, &QPushButton::clicked, this, &TFormShortcut::ButtonClearClick);
    connect(m_buttonInit, &QPushButton::clicked, this, &TFormShortcut::ButtonInitClick);
    // Runs before the two connections below, so choosing the first category does not call
    // ListBoxMenuClick; the first UpdateList comes with showEvent.
    FormCreate();
    connect(m_listBoxMenu, &QListWidget::currentRowChanged, this, &TFormShortcut::ListBoxMenuClick);
    connect(m_listView, &QTreeWidget::itemSelectionChanged, this, &TFormShortcut::ListViewClick);
}

void TFormShortcut::FormCreate() {
    for (int category = 0; category < kiln::kShortcutCategoryCount; ++category)
        m_listBoxMenu->addItem(MS(category));
    m_listBoxMenu->setCurrentRow(0);
    Translate(m_table);
}

void TFormShortcut::showEvent(QShowEvent* event) {
    kiln::TranslateAtFirstActivation(*this, *event, m_firstActivate);
    QDialog::showEvent(event);
    UpdateList();
    kiln::CentreOnScreen(this);
}

// Every activation sizes the two columns to the list's width, 60 and 40 percent.
void TFormShortcut::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Losing activation raises the same event, so only the gain is handled. With the list 325 wide
    // the columns become 195 and 130.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    const int width = m_listView->width();
    m_listView->setColumnWidth(0, static_cast<int>(width * 0.6));
    m_listView->setColumnWidth(1, static_cast<int>(width * 0.4));
}

void TFormShortcut::ListBoxMenuClick() {
    UpdateList();
}

void TFormShortcut::ListViewClick() {
    const QList<QTreeWidgetItem*> chosen = m_listView->selectedItems();
    // No selection becomes -1, which the Edit and Clear handlers take as nothing to do.
    m_editor.SelectRow(chosen.isEmpty() ? -1 : m_listView->indexOfTopLevelItem(chosen.front()));
    UpdateButton();
}

void TFormShortcut::UpdateList() {
    // A list without a current row reports -1; the first category stands in for it.
    m_editor.SelectCategory(std::max(0, m_listBoxMenu->currentRow()));
    // Replacing the rows must not reach ListViewClick, which would change the editor's chosen row
    // in the middle of the rebuild.
    const QSignalBlocker quiet(m_listView);
    m_listView->clear();
    for (const kiln::CShortcutPattern& row : m_editor.Rows())
        m_listView->addTopLevelItem(
            new QTreeWidgetItem({QString::fromStdWString(row.name), QString::fromStdWString(row.Text())}));
    UpdateButton();
}

void TFormShortcut::UpdateButton() {
    m_buttonEdit->setEnabled(m_editor.RowButtonsEnabled());
    m_buttonClear->setEnabled(m_editor.RowButtonsEnabled());
}

void TFormShortcut::ButtonEditClick() {
    const int row = m_editor.SelectedRow();
    if (row < 0) return;
    // The input dialog copies the command, so its capture works apart from the editor's rows until
    // StoreBinding.
    m_input->SetCommand(m_editor.Rows()[row]);
    // Both OK and Overwrite end as Accepted; after Cancel, or when StoreBinding returns false, the
    // list is not rebuilt.
    if (m_input->exec() == QDialog::Accepted && m_editor.StoreBinding(m_input->Edited())) UpdateList();
}

void TFormShortcut::ButtonClearClick() {
    if (m_editor.SelectedRow() < 0) return;
    m_editor.Clear();
    UpdateList();
}

void TFormShortcut::ButtonInitClick() {
    // Any answer but Yes returns before the editor is touched.
    if (kiln::ShowDialog(Str(0), kiln::DT_Information, kiln::DB_YesNo) != kiln::DA_Yes) return;
    m_editor.Initialize();
    UpdateList();
}
