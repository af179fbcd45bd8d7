/*
 * Chooses a caption table by window name, trying the object name before the class name, and
 * applies it once. The caller's flag is the only state kept between events, so each window needs a
 * flag of its own.
 */
#include "app/i18n/first_activation.h"

#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/i18n/panel_captions.h"

#include <QEvent>
#include <QWidget>

#include <string>

namespace kiln {

namespace {

// A panel table wins over a dialog table of the same name; null means neither set has one.
const TCaptionTable* TableOf(std::string_view form) {
    if (const TCaptionTable* table = PanelCaptions(form)) return table;
    return DialogCaptions(form);
}

} // namespace

void TranslateAtFirstActivation(QWidget& window, const QEvent& event, bool& firstActivate) {
    if (event.type() == QEvent::Show || event.type() == QEvent::WindowActivate)
        TranslateOnce(window, firstActivate);
}

void TranslateOnce(QWidget& window, bool& firstActivate) {
    if (!firstActivate) return;
    // Cleared before the lookup, so a window without a table is not searched for again and an
    // event arriving during translation finds the work already claimed.
    firstActivate = false;
    const std::string name = window.objectName().toStdString();
    const TCaptionTable* table = TableOf(name);
    if (!table) {
        std::string_view form = window.metaObject()->className();
        if (form.starts_with('T')) form.remove_prefix(1);
        table = TableOf(form);
    }
    if (table) Translate(window, *table);
}

} // namespace kiln
