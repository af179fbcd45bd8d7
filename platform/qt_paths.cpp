#include "platform/qt_paths.h"

#include "core/base/path_text.h"

#include <QFile>
#include <QMimeData>

#include <filesystem>
#include <string_view>

namespace kiln {

namespace {

// The entry of folder that Qt shows as name, when exactly one does.
bool MatchShownName(const std::string& folder, const QString& name, std::string* entryName) {
    std::error_code error;
    int matches = 0;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
         !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().native();
        if (QFile::decodeName(QByteArray(entry.data(), qsizetype(entry.size()))) != name) continue;
        *entryName = entry;
        ++matches;
    }
    return matches == 1;
}

} // namespace

std::wstring QtPathText(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter))
        return PathBytesText(QFile::encodeName(path).toStdString());
    std::string bytes;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) bytes += '/';
        std::string part = QFile::encodeName(parts[i]).toStdString();
        std::error_code error;
        if (parts[i].contains(QChar::ReplacementCharacter) &&
            !std::filesystem::exists(std::filesystem::path(bytes + part), error)) {
            std::string entry;
            if (MatchShownName(bytes, parts[i], &entry)) part = entry;
        }
        bytes += part;
    }
    return PathBytesText(bytes);
}

QString QtPathString(const std::wstring& path) {
    const std::string bytes = PathTextBytes(path);
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

std::vector<std::wstring> DroppedPaths(const QMimeData& data) {
    // The list as the drag source wrote it, one URL a line (CR LF between them); "#" begins a
    // comment line. Qt's own reading of it would give names, not bytes.
    std::vector<std::wstring> paths;
    for (const QByteArray& line : data.data(QStringLiteral("text/uri-list")).split('\n')) {
        const QByteArray url = line.trimmed();
        std::string bytes;
        if (!url.isEmpty() && !url.startsWith('#') &&
            FileUrlBytes(std::string_view(url.constData(), size_t(url.size())), &bytes))
            paths.push_back(PathBytesText(bytes));
    }
    return paths;
}

} // namespace kiln
