/*
 * Shows Qt's file dialogs for the brush panel and converts between its wide strings and Qt's
 * types. Each request sends its filter through QtNameFilter first, and the chosen names come back
 * as paths through WidePath. Cancel arrives as an empty name or list, or as a result other than
 * Accepted, and becomes an empty answer.
 */
#include "app/toolpanels/brush_file_dialogs.h"

#include "core/base/path_text.h"

#include <QFileDialog>

#include <algorithm>

namespace kiln {

namespace {

class CQtBrushFileDialogs : public CBrushFileDialogs {
public:
    explicit CQtBrushFileDialogs(QWidget* parent) : m_parent(parent) {}

    std::optional<std::filesystem::path> OpenFile(const std::wstring& filter) override {
        const QString file = QFileDialog::getOpenFileName(m_parent, QString(), QString(), Filter(filter));
        if (file.isEmpty()) return std::nullopt;
        return WidePath(file.toStdWString());
    }
    std::vector<std::filesystem::path> OpenFiles(const std::wstring& filter) override {
        std::vector<std::filesystem::path> paths;
        for (const QString& file :
             QFileDialog::getOpenFileNames(m_parent, QString(), QString(), Filter(filter)))
            paths.push_back(WidePath(file.toStdWString()));
        return paths;
    }
    std::optional<std::filesystem::path> SaveFile(const std::wstring& filter, const std::wstring& name,
                                                  const std::wstring& extension) override {
        // A dialog object instead of Qt's static save call, because a default suffix can only be
        // set on an object.
        QFileDialog dialog(m_parent, QString(), QString::fromStdWString(ProposedFileName(name)),
                           Filter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The extension arrives with its dot and the suffix is set without it: ".abc" becomes
        // "abc".
        dialog.setDefaultSuffix(QString::fromStdWString(extension).mid(1));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return WidePath(dialog.selectedFiles().front().toStdWString());
    }

private:
    static QString Filter(const std::wstring& filter) {
        return QString::fromStdWString(QtNameFilter(filter));
    }

    QWidget* m_parent;
};

} // namespace

// The parent is kept as a plain pointer and not owned, so it has to outlive the returned object.
std::unique_ptr<CBrushFileDialogs> MakeBrushFileDialogs(QWidget* parent) {
    return std::make_unique<CQtBrushFileDialogs>(parent);
}

std::wstring ProposedFileName(std::wstring name) {
    std::replace(name.begin(), name.end(), L'/', L'-');
    return name;
}

std::wstring QtNameFilter(const std::wstring& filter) {
    const size_t bar = filter.find(L'|');
    if (bar == std::wstring::npos) return filter;
    std::wstring text = filter.substr(0, bar), patterns = filter.substr(bar + 1);
    std::replace(patterns.begin(), patterns.end(), L';', L' ');
    // Cutting at the last "(" keeps earlier brackets: "Pens (old) (*.a;*.b)|*.a;*.b" is cut to
    // "Pens (old)" and ends as "Pens (old) (*.a *.b)".
    const size_t open = text.rfind(L'(');
    if (open != std::wstring::npos) text.erase(open);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text + L" (" + patterns + L")";
}

} // namespace kiln
