#include "app/docwindow/save_as_file_dialog.h"

#include "platform/qt_paths.h"

#include <QFileDialog>
#include <QStringList>

#include <memory>

namespace kiln {

namespace {

// Qt takes a file type's patterns from the parentheses that end its text; hiding those shows the
// text alone, so a shown text may hold parentheses of its own ("(*.wqd+.wqdbin)").
QStringList NameFilters() {
    QStringList filters;
    for (const TSaveAsFilter& f : SaveAsFilters())
        filters << QString::fromWCharArray(f.text) + " (" + QString::fromWCharArray(f.pattern) + ")";
    return filters;
}

} // namespace

QFileDialog* NewSaveAsDialog(QWidget* owner, const TSaveAsDialogSetup& setup) {
    auto* dialog = new QFileDialog(owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters();
    dialog->setNameFilters(filters);
    const int index = setup.filterIndex >= 1 && setup.filterIndex <= filters.size() ? setup.filterIndex : 1;
    dialog->selectNameFilter(filters[index - 1]);
    dialog->setDefaultSuffix(QString::fromStdWString(SaveAsFilterSuffix(index)));
    // The dialog names the type picked by its shown text.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& shown) {
        for (int i = 0; i < kSaveAsFilterCount; ++i)
            if (shown == QString::fromWCharArray(SaveAsFilters()[size_t(i)].text))
                dialog->setDefaultSuffix(QString::fromStdWString(SaveAsFilterSuffix(i + 1)));
    });
    if (!setup.folder.empty()) dialog->setDirectory(QtPathString(setup.folder));
    dialog->selectFile(QString::fromStdWString(setup.fileName));
    return dialog;
}

std::wstring ExecSaveAsDialog(QWidget* owner, const TSaveAsDialogSetup& setup) {
    const std::unique_ptr<QFileDialog> dialog(NewSaveAsDialog(owner, setup));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return QtPathText(dialog->selectedFiles().first());
}

} // namespace kiln
