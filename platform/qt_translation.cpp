/*
 * Swaps the one translator that carries Qt's own texts whenever the interface language changes.
 */
#include "platform/qt_translation.h"

#include "core/text/language_index.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kiln {

void UseToolkitLanguage(int language) {
    // Static because Qt keeps only a pointer to an installed translator.
    static QTranslator translator;
    // Removed before the choice, so that a language without a name here falls back to English.
    QCoreApplication::removeTranslator(&translator);
    const char* name = language == kLanguageJapanese  ? "qtbase_ja"
                       : language == kLanguageChinese ? "qtbase_zh_CN"
                                                      : nullptr;
    // A machine without the translations keeps Qt's English words.
    if (name && translator.load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

} // namespace kiln
