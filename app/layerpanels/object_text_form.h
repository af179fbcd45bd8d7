#pragma once
// The plain half of the text style dialog: what its controls hold for a text layer or a text
// object (face, size and unit, styles, spacings, alignment, colours, edge, rotation, the lines),
// copying a text into them and back, the size arrows, the OK rule, the size warning, the face
// that sets column writing, the recent-font menu, the settings it keeps, and the 500 ms wait
// before a live preview after the last change. Times are milliseconds from the caller's clock.
#include "core/engine/text_balloon.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CConfigFile;
class CFontList;
class CMangaLayer;
class CMangaVector;

struct TObjectTextControls {
    int fontIndex = -1; // the chosen entry of the font list, -1 for none
    std::wstring size = L"10";
    int unitIndex = 0; // 0 points, 1 pixels
    bool bold = false, italic = false, under = false, strike = false;
    bool aa = true;
    bool column = false;
    bool edge = false;
    std::wstring charMargin = L"0";
    std::wstring lineMargin = L"0";
    int alignIndex = 0;
    int rotation = 0;  // whole degrees, -180..180
    int edgeWidth = 1; // 1..64
    bool preview = true;
    bool previewEnabled = true;
    bool memoVisible = true;
    std::vector<std::wstring> memo;
    TBpp32 textColor = Bpp32(0xFF000000);
    TBpp32 edgeColor = Bpp32(0xFFFFFFFF);
};

// One row of the recent-font menu.
struct TRecentFontItem {
    std::wstring caption;
    bool visible = false;
    bool enabled = false;
};

using TRecentFonts = std::array<std::wstring, 10>;

class CObjectTextForm {
public:
    static constexpr uint32_t kPreviewWaitMs = 500;
    static constexpr double kMaxPixels = 512;

    explicit CObjectTextForm(const CFontList& fonts) : m_fonts(fonts) {}
    const CFontList& Fonts() const { return m_fonts; }

    // Chooses the last face used once, the first time the dialog is used.
    void UpdateFontList();
    // The chosen face, empty for none.
    std::wstring FontText() const;

    // The text into the controls; a face that is not installed leaves the choice as it was.
    void GetStyle(const CMangaLayer& layer);
    void GetStyle(const CMangaVector& object);
    // The controls into the text. withText also writes the lines and, from the first, the name;
    // with an empty memo nothing at all is written. A size, then the spacings, stop at the first
    // that is not a number (a size must be above 0).
    void SetStyle(CMangaLayer& layer, bool withText) const;
    void SetStyle(CMangaVector& object, bool withText) const;

    // OK takes input while the memo is hidden or holds a line that is not empty.
    bool OkEnabled() const;
    // The size in pixels at dpi (10 when the text is not a size) is beyond what a text draws.
    bool SizeTooLarge(int dpi) const;
    // The arrows: the size by 0.5, never below 0.5, with one decimal; a spacing by 0.5 without
    // bound. False, the text unchanged, when it is not a number.
    static bool StepSize(std::wstring& text, bool up);
    static bool StepSpacing(std::wstring& text, bool up);
    // Column writing follows a face whose name begins with "@"; true when it changed.
    bool UpdateColumnCheck();
    // The face at index is chosen (the arrows and the list): column, last index.
    bool SelectFont(int index);

    // A change waits for the preview; a touch (a key in the memo) makes a waiting one wait longer.
    void RecordChange(uint32_t now);
    void Touch(uint32_t now) { m_lastChange = now; }
    // At a timer tick: true when the preview is due now, which then no longer waits.
    bool PreviewDue(uint32_t now);
    bool Pending() const { return m_pending; }

    // What the live preview writes into the active layer: 1 a text layer, 2 its text object on a
    // vector layer with at most one object chosen, 0 nothing. Nothing while loading, with the
    // preview off or OK disabled.
    int Preview(CMangaLayer& active) const;

    static bool EnabledRecentFont(const TRecentFonts& recent);
    std::array<TRecentFontItem, 10> RecentMenu(const TRecentFonts& recent) const;
    // Chooses recent face i when it is installed; false (nothing changes) otherwise.
    bool SelectRecentFont(const TRecentFonts& recent, int i);

    // Folder "ObjectTextWindow": the size and the rest only when the width is stored; false
    // when it is not.
    bool LoadConfig(CConfigFile& file, int* clientWidth, int* clientHeight);
    void SaveConfig(CConfigFile& file, int clientWidth, int clientHeight) const;

    TObjectTextControls controls;
    bool loading = false;
    int lastFontIndex = 0;

private:
    void GetStyle(const CTextBalloon& text, bool aa, TBpp32 color);
    void SetStyle(CTextBalloon& text, bool withText) const;

    const CFontList& m_fonts;
    bool m_fontsPending = true;
    bool m_pending = false;
    uint32_t m_lastChange = 0;
};

} // namespace kiln
