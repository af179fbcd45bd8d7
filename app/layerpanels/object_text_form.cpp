/*
 * Holds a text's style as dialog controls and moves it to and from text layers and text objects.
 * For an existing text UpdateFontList must run before GetStyle, so that the text's own face wins
 * over the remembered one; SetStyle writes the controls back. Changes are noted by RecordChange,
 * PreviewDue lets them through once input has rested, and Preview writes the controls into the
 * active layer. The last face and unit are kept between runs by SaveConfig and LoadConfig.
 */
#include "app/layerpanels/object_text_form.h"

#include "app/widgets/number_field.h"
#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

constexpr const char* kFolder = "ObjectTextWindow";

// A character size: a number above 0.
bool ReadSize(const std::wstring& text, double* value) {
    double v = 0;
    // Written as !(v > 0) so that a NaN fails too; on failure the caller's value stays untouched,
    // which SizeTooLarge uses for its default of 10.
    if (!ReadNumber(text, L'.', &v) || !(v > 0)) return false;
    *value = v;
    return true;
}

bool ReadSpacing(const std::wstring& text, double* value) {
    return ReadNumber(text, L'.', value);
}

} // namespace

void CObjectTextForm::UpdateFontList() {
    if (!m_fontsPending) return;
    // A remembered index past the end of the current list is ignored and the present choice stays.
    if (lastFontIndex < m_fonts.FontNum()) controls.fontIndex = lastFontIndex;
    m_fontsPending = false;
}

std::wstring CObjectTextForm::FontText() const {
    return m_fonts.FontName(controls.fontIndex);
}

void CObjectTextForm::GetStyle(const CMangaLayer& layer) {
    GetStyle(layer.text, layer.text.antiAlias, layer.text.textColor);
}

void CObjectTextForm::GetStyle(const CMangaVector& object) {
    GetStyle(object.m_text, object.m_prop.m_aa, object.m_prop.m_color);
}

void CObjectTextForm::GetStyle(const CTextBalloon& text, bool aa, TBpp32 color) {
    // While this is set RecordChange ignores any changes that filling the controls may raise, so
    // loading a text does not start a preview.
    loading = true;
    TObjectTextControls& c = controls;
    c.memo.clear();
    c.bold = text.bold;
    c.italic = text.italic;
    c.under = text.under;
    c.strike = text.strike;
    c.column = text.column;
    c.aa = aa;
    c.unitIndex = text.unit == 1 ? 1 : 0;
    c.size = DoubleToStringN(text.cs, 2);
    c.charMargin = DoubleToStringN(text.cm, 2);
    c.lineMargin = DoubleToStringN(text.lm, 2);
    c.alignIndex = std::clamp(text.align, 0, 2);
    c.textColor = color;
    c.edgeColor = text.edgeColor;
    c.edge = text.edgePixel != 0;
    // A width of 0 means no edge, so the control shows 1 as the starting width and the edge box
    // alone carries the off state.
    c.edgeWidth = std::clamp(text.edgePixel != 0 ? text.edgePixel : 1, 1, 64);
    c.rotation = std::clamp(int(Deg(text.rotRad)), -180, 180);
    int index = -1;
    if (m_fonts.FontExists(text.font, &index)) c.fontIndex = index;
    c.memo = text.textLines;
    m_pending = false;
    loading = false;
}

void CObjectTextForm::SetStyle(CMangaLayer& layer, bool withText) const {
    // The name comes from the first line, so an empty memo must stop here before front() is
    // reached.
    if (withText && controls.memo.empty()) return;
    SetStyle(layer.text, withText);
    layer.text.antiAlias = controls.aa;
    layer.text.textColor = controls.textColor;
    if (withText) layer.prop.name = controls.memo.front();
}

void CObjectTextForm::SetStyle(CMangaVector& object, bool withText) const {
    if (withText && controls.memo.empty()) return;
    SetStyle(object.m_text, withText);
    object.m_prop.m_aa = controls.aa;
    object.m_prop.m_color = controls.textColor;
    if (withText) object.m_prop.m_name = controls.memo.front();
}

void CObjectTextForm::SetStyle(CTextBalloon& text, bool withText) const {
    const TObjectTextControls& c = controls;
    if (withText) text.textLines = c.memo;
    text.bold = c.bold;
    text.italic = c.italic;
    text.strike = c.strike;
    text.under = c.under;
    text.column = c.column;
    text.unit = c.unitIndex;
    text.align = c.alignIndex;
    text.edgeColor = c.edgeColor;
    text.edgePixel = c.edge ? c.edgeWidth : 0;
    text.rotRad = Rad(c.rotation);
    double size = 0, cm = 0, lm = 0;
    // Each number is read only if the one before it was good: size 12 with character spacing "abc"
    // stores the 12 and leaves both spacings alone.
    if (ReadSize(c.size, &size)) {
        text.cs = size;
        if (ReadSpacing(c.charMargin, &cm)) {
            text.cm = cm;
            if (ReadSpacing(c.lineMargin, &lm)) text.lm = lm;
        }
    }
    // Without a chosen face the text keeps its own rather than losing it.
    const std::wstring face = FontText();
    if (!face.empty()) text.SetFont(face, m_fonts.Charset(face));
}

bool CObjectTextForm::OkEnabled() const {
    if (!controls.memoVisible) return true;
    return std::any_of(controls.memo.begin(), controls.memo.end(),
                       [](const std::wstring& l) { return !l.empty(); });
}

bool CObjectTextForm::SizeTooLarge(int dpi) const {
    double size = 10.0;
    ReadSize(controls.size, &size);
    // A point is 1/72 inch: 120 points at 350 dpi are 583.3 pixels and too large, 100 points are
    // 486.1 and fit.
    const double pixels = controls.unitIndex == 0 ? size / 72 * dpi : size;
    return pixels > kMaxPixels;
}

bool CObjectTextForm::StepSize(std::wstring& text, bool up) {
    double v = 0;
    if (!ReadSize(text, &v)) return false;
    // The floor comes after the step, so 0.7 stepped down gives 0.5, not 0.2, and the size stays
    // one that ReadSize accepts.
    text = FixedDecimals(std::max(v + (up ? 0.5 : -0.5), 0.5), 1);
    return true;
}

bool CObjectTextForm::StepSpacing(std::wstring& text, bool up) {
    double v = 0;
    if (!ReadSpacing(text, &v)) return false;
    text = DoubleToStringN(v + (up ? 0.5 : -0.5), 2);
    return true;
}

bool CObjectTextForm::UpdateColumnCheck() {
    const std::wstring face = FontText();
    const bool column = !face.empty() && face.front() == L'@';
    if (column == controls.column) return false;
    controls.column = column;
    return true;
}

bool CObjectTextForm::SelectFont(int index) {
    if (index < 0 || index >= m_fonts.FontNum()) return false;
    controls.fontIndex = index;
    lastFontIndex = index;
    // The result tells whether column writing changed, not whether the face was taken.
    return UpdateColumnCheck();
}

void CObjectTextForm::RecordChange(uint32_t now) {
    if (loading) return;
    m_pending = true;
    m_lastChange = now;
}

bool CObjectTextForm::PreviewDue(uint32_t now) {
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100 is
    // 512 ms. Exactly 500 ms is still too early.
    if (!m_pending || now - m_lastChange <= kPreviewWaitMs) return false;
    m_pending = false;
    return true;
}

// Nothing is recorded here, so whoever opens the dialog must keep a copy of the text and put it
// back afterwards.
int CObjectTextForm::Preview(CMangaLayer& active) const {
    if (loading || !controls.preview || !controls.previewEnabled || !OkEnabled()) return 0;
    if (active.type == LayerText) {
        SetStyle(active, true);
        UpdateText(&active, active.text);
        return 1;
    }
    if (active.type != LayerVector) return 0;
    CMangaVector* object = active.vectors.active_item();
    if (!object || object->m_prop.m_type != VectorText || active.vectors.selected_count() > 1) return 0;
    SetStyle(*object, true);
    UpdateText(object, object->m_text);
    return 2;
}

bool CObjectTextForm::EnabledRecentFont(const TRecentFonts& recent) {
    return std::any_of(recent.begin(), recent.end(), [](const std::wstring& f) { return !f.empty(); });
}

std::array<TRecentFontItem, 10> CObjectTextForm::RecentMenu(const TRecentFonts& recent) const {
    std::array<TRecentFontItem, 10> items;
    const std::wstring chosen = FontText();
    for (size_t i = 0; i < items.size(); ++i) items[i] = {recent[i], !recent[i].empty(), recent[i] != chosen};
    return items;
}

bool CObjectTextForm::SelectRecentFont(const TRecentFonts& recent, int i) {
    int index = -1;
    if (i < 0 || i >= int(recent.size()) || recent[size_t(i)].empty() ||
        !m_fonts.FontExists(recent[size_t(i)], &index))
        return false;
    // The result is dropped because it is false whenever column writing stays as it was, even
    // though the face was chosen.
    SelectFont(index);
    return true;
}

bool CObjectTextForm::LoadConfig(CConfigFile& file, int* clientWidth, int* clientHeight) {
    // The stored width marks that settings exist at all; without it nothing else is read.
    if (!ConfigGetNum(file, kFolder, "ClientWidth", *clientWidth)) return false;
    ConfigGetNum(file, kFolder, "ClientHeight", *clientHeight);
    if (ConfigGetNum(file, kFolder, "LastFontIndex", lastFontIndex))
        lastFontIndex = std::max(lastFontIndex, 0);
    // Read into a local first so that a stored value other than 0 or 1 never reaches the controls.
    int unit = 0;
    if (ConfigGetNum(file, kFolder, "LastUnitIndex", unit) && (unit == 0 || unit == 1))
        controls.unitIndex = unit;
    return true;
}

void CObjectTextForm::SaveConfig(CConfigFile& file, int clientWidth, int clientHeight) const {
    ConfigSetNum(file, kFolder, "ClientWidth", clientWidth);
    ConfigSetNum(file, kFolder, "ClientHeight", clientHeight);
    ConfigSetNum(file, kFolder, "LastFontIndex", lastFontIndex);
    ConfigSetNum(file, kFolder, "LastUnitIndex", controls.unitIndex);
}

} // namespace kiln
