/*
 * Builds the window title and the panel texts from one state struct, then writes out those that
 * differ from what the window holds. DocCaptionTexts only reads the state, the message tables and
 * the locale and returns strings. UpdateCaption compares each with the window's current text; the
 * info and hint texts go to the status sink on each call without such a comparison.
 */
#include "app/document/doc_caption.h"

#include "app/document/doc_paths.h"
#include "app/document/status_sink.h"
#include "app/i18n/message_tables.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/base/units.h"

#include <charconv>
#include <clocale>

namespace kiln {

namespace {

// Two decimals with the process locale's decimal separator.
std::wstring TwoDecimals(double value) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    std::wstring text = utf8_to_unicode(std::string_view(digits, end - digits));
    const char* point = std::localeconv()->decimal_point;
    // to_chars writes a "." whatever the locale, so the separator is swapped afterwards: 10.5
    // becomes "10.50", then "10,50" under a comma locale. An empty separator leaves the dot.
    if (const size_t dot = text.find(L'.'); dot != std::wstring::npos && point && *point)
        text.replace(dot, 1, utf8_to_unicode(point));
    return text;
}

// A byte of the path that is no text shows as the replacement character.
std::wstring DocumentName(const TDocCaptionState& s) {
    if (s.title == kUntitled) return s.untitledName.empty() ? s.title : s.untitledName;
    const std::wstring title = PathDisplayText(s.title);
    const size_t slash = title.find_last_of(L'/');
    std::wstring name = slash == std::wstring::npos ? title : title.substr(slash + 1);
    // "/a/b.wqm" gives "b.wqm", or "b.wqm - /a/b.wqm" with displayFullPath.
    return s.displayFullPath ? name + L" - " + title : name;
}

// Shown while colour management displays through a transform.
bool ShowsProfile(const TDocCaptionState& s) {
    return s.cmsEnabled && s.canTransformDisp;
}

std::wstring ShownProfile(const TDocCaptionState& s) {
    // Soft proof without a CMYK transform falls back to the RGB profile's name.
    return s.softProof && s.canTransformCMYK ? s.cmykProfileName : s.rgbProfileName;
}

} // namespace

std::wstring ZoomPercentText(double zoom) {
    return std::to_wstring(static_cast<int>(zoom * 100.0));
}

TDocCaptionTexts DocCaptionTexts(const TDocCaptionState& s) {
    TDocCaptionTexts t;
    const std::wstring zoom = ZoomPercentText(s.zoom);
    // At zoom 0.5, b.wqm gives "b.wqm ( 50% )"; the profile follows in brackets only when
    // ShowsProfile allows it.
    t.caption = DocumentName(s) + L" ( " + zoom + L"% )";
    if (ShowsProfile(s)) t.caption += L" [ " + ShownProfile(s) + L" ]";
    t.panels[0] = zoom + L"%" + (s.mirror ? ChildStr(6) : std::wstring());
    t.panels[1] = std::to_wstring(s.width) + L" * " + std::to_wstring(s.height) + L" pixel";
    t.panels[2] =
        TwoDecimals(Pixel2Cm(s.width, s.dpi)) + L" * " + TwoDecimals(Pixel2Cm(s.height, s.dpi)) + L" cm";
    t.panels[3] = std::to_wstring(s.dpi) + L"dpi";
    t.panels[4] = s.pointerCaption;
    return t;
}

void UpdateCaption(const TDocCaptionState& state, CDocCaptionTarget& window, CStatusSink& status) {
    const TDocCaptionTexts texts = DocCaptionTexts(state);
    if (window.Caption() != texts.caption) window.SetCaption(texts.caption);
    for (int i = 0; i < kDocStatusPanelCount; ++i)
        if (window.PanelText(i) != texts.panels[i]) window.SetPanelText(i, texts.panels[i]);
    status.SetInfoStatus(state.info);
    status.SetHintStatus(state.hint);
}

} // namespace kiln
