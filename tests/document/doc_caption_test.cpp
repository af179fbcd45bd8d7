/*
 * Checks the window caption and the five status panels built from a document's state.
 * DocCaptionTexts() turns a TDocCaptionState into texts, and UpdateCaption() passes them on to a
 * window and a host. Most tests start from the same A4 page and change a few fields; the last
 * counts the writes to see that unchanged texts are left alone.
 */
#include "app/document/doc_caption.h"

#include "base/german_locale.h"
#include "core/text/language_index.h"
#include "fake_doc_host.h"

#include <gtest/gtest.h>

#include <array>

namespace kiln {
namespace {

TDocCaptionState A4At300(const std::wstring& title, double zoom) {
    TDocCaptionState s;
    s.title = title;
    s.zoom = zoom;
    s.width = 2480;
    s.height = 3508;
    s.dpi = 300;
    return s;
}

TEST(DocCaptionTest, CaptionNamesTheDocumentAndItsZoom) {
    TDocCaptionState s = A4At300(L"Untitled", 1.0);
    EXPECT_EQ(DocCaptionTexts(s).caption, L"Untitled ( 100% )");
    // A title without a folder is already its own file name, so the full path is not added a
    // second time.
    s.displayFullPath = true;
    EXPECT_EQ(DocCaptionTexts(s).caption, L"Untitled ( 100% )");

    s = A4At300(L"/w/p01.wqm", 0.5);
    EXPECT_EQ(DocCaptionTexts(s).caption, L"p01.wqm ( 50% )");
    s.displayFullPath = true;
    EXPECT_EQ(DocCaptionTexts(s).caption, L"p01.wqm - /w/p01.wqm ( 50% )");

    // 0.125 is 12.5 percent, and the fraction is dropped in the caption and the panel alike.
    s = A4At300(L"/w/原稿 01.wqm", 0.125);
    EXPECT_EQ(DocCaptionTexts(s).caption, L"原稿 01.wqm ( 12% )");
    EXPECT_EQ(DocCaptionTexts(s).panels[0], L"12%");
}

TEST(DocCaptionTest, ThePanelsShowZoomSizeAndResolution) {
    // The word for the mirrored view depends on the language. English is set just while the texts
    // are built, and Japanese is set before the first check.
    SetSLocale(kLanguageEnglish);
    TDocCaptionState s = A4At300(L"Untitled", 1.0);
    s.mirror = true;
    s.pointerCaption = L"(120, 80)";
    const TDocCaptionTexts t = DocCaptionTexts(s);
    SetSLocale(kLanguageJapanese);
    const std::array<std::wstring, 5> expected = {L"100% (Invert)", L"2480 * 3508 pixel", L"21.00 * 29.70 cm",
                                                  L"300dpi", L"(120, 80)"};
    EXPECT_EQ(t.panels, expected);
    // The mirror shows in the panel only.
    EXPECT_EQ(t.caption, L"Untitled ( 100% )");

    TDocCaptionState dot;
    dot.title = L"Untitled";
    dot.width = dot.height = 1;
    // One pixel at 600 dpi is 2.54 / 600, about 0.004 cm, which rounds to 0.00.
    dot.dpi = 600;
    EXPECT_EQ(DocCaptionTexts(dot).panels[1], L"1 * 1 pixel");
    EXPECT_EQ(DocCaptionTexts(dot).panels[2], L"0.00 * 0.00 cm");
}

TEST(DocCaptionTest, CentimetresTakeTheLocalesDecimalSeparator) {
    KILN_UNDER_GERMAN_LOCALE(german);
    EXPECT_EQ(DocCaptionTexts(A4At300(L"Untitled", 1.0)).panels[2], L"21,00 * 29,70 cm");
}

TEST(DocCaptionTest, TheProfileShownIsNamedAfterTheCaption) {
    TDocCaptionState s = A4At300(L"/w/p01.wqm", 0.5);
    s.rgbProfileName = L"sRGB";
    s.cmykProfileName = L"Japan Color 2001";
    // Colour management alone names no profile. Soft proofing without a usable CMYK transform
    // still shows the RGB name; the CMYK name takes over once canTransformCMYK is set too.
    s.cmsEnabled = true;
    EXPECT_EQ(DocCaptionTexts(s).caption, L"p01.wqm ( 50% )");
    s.canTransformDisp = true;
    s.softProof = true;
    EXPECT_EQ(DocCaptionTexts(s).caption, L"p01.wqm ( 50% ) [ sRGB ]");
    s.canTransformCMYK = true;
    EXPECT_EQ(DocCaptionTexts(s).caption, L"p01.wqm ( 50% ) [ Japan Color 2001 ]");
}

// Hands back the texts last set, so an update can compare before it writes, and counts the writes
// so that a needless one shows.
class CCountingWindow : public CDocCaptionTarget {
public:
    std::wstring Caption() const override { return caption; }
    void SetCaption(const std::wstring& text) override {
        caption = text;
        ++writes;
    }
    std::wstring PanelText(int panel) const override { return panels[panel]; }
    void SetPanelText(int panel, const std::wstring& text) override {
        panels[panel] = text;
        ++writes;
    }
    std::wstring caption;
    std::array<std::wstring, 5> panels;
    int writes = 0;
};

TEST(DocCaptionTest, OnlyChangedTextsAreWritten) {
    CFakeDocHost host;
    CCountingWindow window;
    TDocCaptionState s = A4At300(L"Untitled", 1.0);
    s.info = L"Brush";
    s.hint = L"Shift: straight line";
    UpdateCaption(s, window, host);
    EXPECT_EQ(window.writes, 5); // title and panels 0 to 3; the pointer caption is still empty
    EXPECT_EQ(host.info, L"Brush");
    EXPECT_EQ(host.hint, L"Shift: straight line");
    UpdateCaption(s, window, host);
    EXPECT_EQ(window.writes, 5);
    s.pointerCaption = L"(1, 2)";
    UpdateCaption(s, window, host);
    // Only the pointer panel changed, so the count goes from 5 to 6.
    EXPECT_EQ(window.writes, 6);
    EXPECT_EQ(window.panels[4], L"(1, 2)");
}

} // namespace
} // namespace kiln
