#include "app/i18n/caption_dump.h"

#include <QFile>

#include <memory>

namespace kiln {

namespace {

std::unique_ptr<QFile>& DumpFile() {
    static std::unique_ptr<QFile> file;
    return file;
}

} // namespace

void OpenCaptionDumpFromEnvironment() {
    const QString path = qEnvironmentVariable("TOLVEX_CAPTION_DUMP");
    if (path.isEmpty()) return;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("caption dump: cannot open %s", qPrintable(path));
        return;
    }
    DumpFile() = std::move(file);
}

bool CaptionDumpOpen() {
    return DumpFile() != nullptr;
}

void DumpCaption(const QString& target, const QString& text) {
    QFile* file = DumpFile().get();
    if (!file) return;
    QString line = target + QLatin1Char('\t') + text;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    file->write((line + QLatin1Char('\n')).toUtf8());
    // A scenario reads the file while the program runs.
    file->flush();
}

} // namespace kiln
