/*
 * Asks SLocale() on each call and caches nothing, so callers must call again after a language
 * change.
 */
#include "app/i18n/aa_str.h"

#include "core/text/language_index.h"

namespace kiln {

QString AAStr() {
    return QString::fromWCharArray(SLocale() == kLanguageChinese ? kAntiAliasingZh : kAntiAliasingEn);
}

} // namespace kiln
