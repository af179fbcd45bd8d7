#pragma once
// The document window's title and its five status panels, built from the page, the view and the
// input dispatcher, and the main window's info and hint texts. It runs after every pointer move,
// so a text is handed to the window only when it differs from the one shown.
#include <array>
#include <string>

namespace kiln {

class CStatusSink;

// What the caption and the status panels show.
struct TDocCaptionState {
    // The page's title: the document's path, or "Untitled" for a page never saved, which shows
    // under its numbered name ("Untitled 2") when it has one.
    std::wstring title;
    std::wstring untitledName;
    double zoom = 1.0;
    bool mirror = false;
    int width = 0;
    int height = 0;
    int dpi = 600;
    // The colour profile that the view shows the page through: the RGB profile's name while
    // colour management shows through a display transform, the CMYK profile's instead while
    // the soft proof is on and a CMYK transform exists.
    bool cmsEnabled = false;
    bool canTransformDisp = false;
    bool softProof = false;
    bool canTransformCMYK = false;
    std::wstring rgbProfileName;
    std::wstring cmykProfileName;
    // The input dispatcher's pointer caption, info and hint texts.
    std::wstring pointerCaption;
    std::wstring info;
    std::wstring hint;
    bool displayFullPath = false;
};

constexpr int kDocStatusPanelCount = 5;
// Widths of the panels in pixels.
constexpr std::array<int, kDocStatusPanelCount> kDocStatusPanelWidths = {80, 110, 110, 60, 50};

struct TDocCaptionTexts {
    std::wstring caption;
    std::array<std::wstring, kDocStatusPanelCount> panels;
};

// The zoom in whole percent, truncated: 0.125 gives "12".
std::wstring ZoomPercentText(double zoom);
// The texts for the state, in the current language and the process locale's decimal point.
TDocCaptionTexts DocCaptionTexts(const TDocCaptionState& state);

// The window whose title and panels the caption update writes.
class CDocCaptionTarget {
public:
    virtual ~CDocCaptionTarget() = default;
    virtual std::wstring Caption() const = 0;
    virtual void SetCaption(const std::wstring& text) = 0;
    virtual std::wstring PanelText(int panel) const = 0;
    virtual void SetPanelText(int panel, const std::wstring& text) = 0;
};

// Writes the title and the panels that changed, then the main window's info and hint texts.
void UpdateCaption(const TDocCaptionState& state, CDocCaptionTarget& window, CStatusSink& status);

} // namespace kiln
