/*
 * Asks how many pages to insert or delete and, for a deletion, shows which pages the count would
 * take. Each Ask resets the count to 1, centres the dialog and blocks until it closes, turning
 * Cancel into 0. The delete dialog holds the caller's project only while Ask runs, and a change of
 * its spinner rebuilds the label and the list from DeleteTarget. The project itself is not altered
 * here.
 */
#include "app/projects/project_page_count_dialogs.h"

#include "app/i18n/message_tables.h"
#include "app/projects/count_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/project/manga_project_view.h"
#include "core/text/message_parameters.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kiln {

TDeleteTarget DeleteTarget(const CMangaProjectView& project, int n) {
    TDeleteTarget target;
    // Page numbers count from begin: with begin 3 and currentPage 2 the label starts at 5, and n =
    // 3 ends it at 5 + 3 - 1 = 7.
    const int first = project.begin + project.currentPage;
    SParam(0, std::to_wstring(first));
    if (n == 1) {
        target.label = ProjectDeleteStr(0);
    } else {
        SParam(1, std::to_wstring(first + n - 1));
        target.label = ProjectDeleteStr(1);
    }
    for (int i = 0; i < n; ++i) {
        const int index = project.currentPage + i;
        // The label can run past the end of the project but the list cannot: with 2 pages left and
        // n = 5 it holds 2 names.
        if (index < 0 || index >= project.Count()) break;
        const CMangaPage& page = project.pages[size_t(index)];
        target.names.push_back(page.Exists() ? page.filename : ProjectDeleteStr(2));
    }
    return target;
}

} // namespace kiln

namespace {

QSpinBox* PageCountBox(QWidget* parent) {
    return CountBox("UpDown", 1, 999, 1, parent);
}

} // namespace

TFormProjectInsert::TFormProjectInsert(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormProjectInsert"), QStringLiteral("空のページを挿入"), parent),
      UpDown(PageCountBox(this)) {
    auto* row = new QHBoxLayout;
    row->addWidget(UpDown);
    row->addWidget(Named(new QLabel(QStringLiteral("ページ"), this), "LabelPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();
}

int TFormProjectInsert::Ask() {
    UpDown->setValue(1);
    kiln::CentreOnScreen(this);
    return exec() == QDialog::Accepted ? UpDown->value() : 0;
}

void TFormProjectInsert::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // With the number selected at each showing, typing replaces it at once.
    UpDown->setFocus();
    UpDown->selectAll();
}

TFormProjectDelete::TFormProjectDelete(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormProjectDelete"), QStringLiteral("ページの削除"), parent),
      UpDown(PageCountBox(this)), LabelTarget(Named(new QLabel(this), "LabelTarget")),
      ListBox(Named(new QListWidget(this), "ListBox")) {
    ListBox->setEnabled(false);
    ListBox->setFixedHeight(120);
    auto* row = new QHBoxLayout;
    row->addWidget(UpDown);
    row->addWidget(Named(new QLabel(QStringLiteral("ページ"), this), "LabelPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(LabelTarget);
    layout->addWidget(ListBox);
    AddButtonRow(layout);
    FixSize();
    connect(UpDown, &QSpinBox::valueChanged, this, &TFormProjectDelete::UpdateCaption);
}

int TFormProjectDelete::Ask(const kiln::CMangaProjectView& project) {
    // Set before the spinner is reset, because setValue can already run UpdateCaption.
    m_project = &project;
    UpDown->setValue(1);
    // Qt sends no valueChanged when the box already holds 1, so the list is filled for this
    // project by a direct call.
    UpdateCaption();
    kiln::CentreOnScreen(this);
    const int count = exec() == QDialog::Accepted ? UpDown->value() : 0;
    // The project is only borrowed; with the pointer cleared, a later UpdateCaption empties the
    // list and stops.
    m_project = nullptr;
    return count;
}

void TFormProjectDelete::UpdateCaption() {
    ListBox->clear();
    if (!m_project) return;
    const kiln::TDeleteTarget target = kiln::DeleteTarget(*m_project, UpDown->value());
    LabelTarget->setText(QString::fromStdWString(target.label));
    for (const std::wstring& name : target.names) ListBox->addItem(QString::fromStdWString(name));
}

void TFormProjectDelete::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    UpDown->setFocus();
    UpDown->selectAll();
}
